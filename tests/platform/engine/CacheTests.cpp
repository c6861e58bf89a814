// Cached world transforms, interface rectangles, layouts and visibility against a fresh
// computation from the local fields, after each kind of change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/PresentationSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiLayout.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

// ---- the reference: world values straight from the local fields, nothing kept ----

struct RefWorld {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    // Measured from the pivot, so x and y are usually negative; for an object without a rect
    // transform it stays empty.
    Rect rect;  // rect transforms
    Vec3 local; // effective local position
};

// Takes a local point to the world by scaling, then rotating, then moving. With position (1, 0,
// 0), scale (2, 2, 1) and no rotation, (0.5, 0.5, 0) becomes (2, 1, 0). Another order would give
// different results under a rotated, scaled parent.
Vec3 Apply(const RefWorld& w, Vec3 p) { return w.position + w.rotation.Rotate(Vec3::Scale(w.scale, p)); }

// Walks the component list itself, so the reference does not lean on the engine's lookup. The
// first canvas wins, and null means there is none.
const Canvas* CanvasOf(const Object& o) {
    for (const auto& c : o.components())
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) return canvas;
    return nullptr;
}

// Finds the first enabled camera on an object tagged MainCamera. The visit can't be stopped early,
// so once found is set the remaining calls return at once. A tagged object whose camera is
// disabled is passed over and the search goes on.
const Camera* MainCameraOf(const Engine& e) {
    const Camera* found = nullptr;
    e.VisitAll([&](Object& o) {
        if (found || o.tag() != "MainCamera") return;
        for (const auto& c : o.components())
            if (auto* cam = dynamic_cast<const Camera*>(c.get()); cam && cam->enabled()) {
                found = cam;
                return;
            }
    }, false);
    return found;
}

// Computes the world values by recursion up to the root and keeps nothing between calls. That
// makes it slow but unable to go stale, which is what the cached values are held against. The main
// camera must not sit below a canvas root, as the two would then ask for each other without end.
RefWorld Reference(const Object& o) {
    const Transform& t = o.transform();
    const RectTransform* rt = o.rectTransform();
    RefWorld w;
    if (!o.parent()) {
        // With no parent, local values are world values; a canvas below replaces the position and,
        // with a camera, the scale.
        w = {t.localPosition(), t.localRotation(), t.localScale(), {}, t.localPosition()};
        if (rt) {
            Vec2 size = rt->sizeDelta();
            if (const Canvas* canvas = CanvasOf(o)) {
                const Engine& e = o.engine();
                // Guards the division: a scaleFactor of zero or less counts as 1 here. With a
                // factor of 2, a 1920 by 1080 screen gives a canvas of 960 by 540 units.
                float f = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
                size = {e.screenWidth() / f, e.screenHeight() / f};
                if (const Camera* cam = MainCameraOf(e)) {
                    Vec3 c = Reference(cam->object()).position;
                    // World units per canvas unit, chosen so that the canvas fills the camera's
                    // height. With orthographicSize 5, screen height 1080 and factor 1, k is 10 /
                    // 1080, and 1080 units times k is 10, the full view height. With factor 2 the
                    // canvas is 540 units high and k doubles, so the height is still 10.
                    float k = 2.0f * cam->orthographicSize / static_cast<float>(e.screenHeight()) * canvas->scaleFactor;
                    w.position = {c.x, c.y, c.z + canvas->planeDistance};
                    w.scale = Vec3::Scale({k, k, k}, t.localScale());
                } else {
                    // Without a main camera the canvas is centred on half its own size and keeps
                    // its local scale.
                    w.position = {size.x / 2, size.y / 2, 0};
                }
            }
            Vec2 p = rt->pivot();
            // A 100 by 50 rectangle with its pivot at (0.5, 0.5) becomes x -50, y -25, width 100,
            // height 50.
            w.rect = {-p.x * size.x, -p.y * size.y, size.x, size.y};
        }
        return w;
    }
    RefWorld pw = Reference(*o.parent());
    w.local = t.localPosition();
    // Stays zero when the parent has no rectangle, so the anchors add nothing below and the size
    // is sizeDelta alone.
    Vec2 parentSize;
    if (rt && o.parent()->rectTransform()) {
        const Rect& pr = pw.rect;
        Vec2 amin = rt->anchorMin(), amax = rt->anchorMax(), pivot = rt->pivot();
        // The two anchor corners in the parent's own space. For a parent rectangle of (-50, -50,
        // 100, 100) and anchors (0, 0) to (1, 0.5), lo is (-50, -50) and hi is (50, 0).
        Vec2 lo{pr.x + amin.x * pr.width, pr.y + amin.y * pr.height};
        Vec2 hi{pr.x + amax.x * pr.width, pr.y + amax.y * pr.height};
        Vec2 a = rt->anchoredPosition();
        // The pivot picks a point between the anchor corners and anchoredPosition shifts it. With
        // the corners above and a central pivot the point is (0, -25) before the shift.
        w.local = {lo.x + (hi.x - lo.x) * pivot.x + a.x, lo.y + (hi.y - lo.y) * pivot.y + a.y, rt->anchoredZ()};
        parentSize = {pr.width, pr.height};
    }
    if (rt) {
        Vec2 amin = rt->anchorMin(), amax = rt->anchorMax(), sd = rt->sizeDelta(), pivot = rt->pivot();
        // The anchor span scales with the parent and sizeDelta is added to it. In a 1000 by 600
        // parent, anchors (0, 0) to (1, 0.5) and a sizeDelta of (-40, -40) give 960 by 260.
        Vec2 size{(amax.x - amin.x) * parentSize.x + sd.x, (amax.y - amin.y) * parentSize.y + sd.y};
        w.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    // Needs the final local position, so it comes after the anchors have been resolved.
    w.position = Apply(pw, w.local);
    w.rotation = pw.rotation * t.localRotation();
    // Multiplied component by component, with rotation left out, to match lossyScale.
    w.scale = Vec3::Scale(pw.scale, t.localScale());
    return w;
}

// Decides visibility from the reference values alone. No usable camera, a disabled renderer, an
// inactive object or an empty sprite name each mean not visible, before any bounds are compared.
bool RefVisible(const SpriteRenderer& r) {
    const Object& o = r.object();
    const Camera* cam = MainCameraOf(o.engine());
    if (!cam || !cam->isActiveAndEnabled() || !r.enabled || !o.activeInHierarchy() || r.sprite.empty()) return false;
    Vec3 c = Reference(cam->object()).position;
    // orthographicSize is half the view height, hence the doubling when the view rectangle is
    // built.
    float h = cam->orthographicSize, wv = h * cam->aspect();
    Rect view{c.x - wv, c.y - h, 2 * wv, 2 * h};
    RefWorld w = Reference(o);
    // The bounds use size and scale but not rotation, so a turned sprite keeps an upright box. The
    // absolute values keep the box positive under a mirrored scale.
    float bw = std::fabs(r.spriteSize.x * w.scale.x), bh = std::fabs(r.spriteSize.y * w.scale.y);
    return Rect{w.position.x - bw / 2, w.position.y - bh / 2, bw, bh}.Overlaps(view);
}

// ---- the scene ----

class Watcher : public Behaviour {
public:
    // Writes into a list owned by the fixture, which must outlive the component. The list gets
    // true for each visible message and false for each invisible one, in order.
    explicit Watcher(std::vector<bool>* seen) : seen_(seen) {}
    void OnBecameVisible() override { seen_->push_back(true); }
    void OnBecameInvisible() override { seen_->push_back(false); }
    std::vector<bool>* seen_;
};

// Leaves room for float rounding along a chain of parents, where the cached and the fresh route
// may multiply in a different order.
constexpr float kTol = 1e-3f;

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.z, b.z, kTol) << what;
}

void ExpectNear(const Rect& a, const Rect& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.width, b.width, kTol) << what;
    EXPECT_NEAR(a.height, b.height, kTol) << what;
}

// A world branch (root, rotated and scaled middle, three sprites) and an interface branch
// (canvas, stretched panel, a row laid out horizontally, a label in each item).
class CacheFixture : public EngineTest {
public:
    using EngineTest::e;
    using EngineTest::Frames;

    // Builds both branches, then runs a frame and reads the results, so that each test starts from
    // filled caches and delivered visibility messages. A change applied to caches that were never
    // filled could not reveal a stale value.
    CacheFixture() {
        cam = MakeCamera(5);
        root = e.CreateObject("Root");
        root->transform().SetPosition({1, 0, 0});
        mid = e.CreateObject("Mid", root);
        mid->transform().SetLocalPosition({0.5f, 0.5f, 0});
        mid->transform().SetLocalEulerAngles({0, 0, 30});
        mid->transform().SetLocalScale({2, 2, 1});
        // The sprites are one local unit apart, which the middle's scale of 2 turns into two world
        // units along its rotated axis.
        for (int i = 0; i < 3; ++i) sprites.push_back(Sprite("Sprite" + std::to_string(i), mid, {i * 1.0f, 0, 0}));
        other = e.CreateObject("Other");
        other->transform().SetPosition({-20, 0, 0});

        canvasObject = e.CreateObject("Canvas");
        canvasObject->MakeRect();
        canvas = canvasObject->AddComponent<Canvas>();
        panel = Rect_("Panel", canvasObject, {100, 100});
        // Spans the full width and the lower half of the canvas, so a change of canvas size must
        // reach the panel.
        panel->rectTransform()->SetAnchors({0, 0}, {1, 0.5f});
        panel->rectTransform()->SetSizeDelta({-40, -40});
        row = Rect_("Row", panel, {600, 120});
        layout = row->AddComponent<HorizontalLayout>();
        layout->spacing = 10;
        layout->padding = {5, 5, 0, 0};
        for (int i = 0; i < 3; ++i) {
            items.push_back(Rect_("Item" + std::to_string(i), row, {80, 80}));
            // A grandchild of the layout, so that moving an item has to carry on down to something
            // the layout does not place itself.
            Rect_("Label", items.back(), {60, 20})->rectTransform()->SetAnchoredPosition({0, -30});
        }
        Frames(1);
        QueryAll(); // warm every cache
    }

    SpriteRenderer* Sprite(const std::string& name, Object* parent, Vec3 local) {
        auto* o = e.CreateObject(name, parent);
        o->transform().SetLocalPosition(local);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = "Face";
        // Indexing the map creates the list if needed. Map entries keep their address as others
        // are added, so the pointer stays good when more sprites arrive.
        o->AddComponent<Watcher>(&seen[r]);
        return r;
    }
    Object* Rect_(const std::string& name, Object* parent, Vec2 size) {
        auto* o = e.CreateObject(name, parent);
        o->MakeRect().SetSizeDelta(size);
        return o;
    }

    // Reads the world values and drops them; the reading itself is the point, since it makes the
    // engine compute and keep them.
    void QueryAll() {
        e.VisitAll([](Object& o) {
            (void)o.transform().position();
            if (auto* rt = o.rectTransform()) (void)rt->worldRect();
        }, true);
    }

    void ExpectAllMatchTheReference(const std::string& when) {
        e.VisitAll([&](Object& o) {
            std::string what = when + ": " + o.name();
            RefWorld ref = Reference(o);
            const Transform& t = o.transform();
            ExpectNear(t.position(), ref.position, what + " position");
            ExpectNear(t.lossyScale(), ref.scale, what + " scale");
            // Three different components, one of them negative, so that swapped axes or a lost
            // sign would show.
            Vec3 probe{0.3f, -0.7f, 0.2f};
            ExpectNear(t.TransformPoint(probe), Apply(ref, probe), what + " TransformPoint");
            // The inverse needs scales other than zero on the whole chain, so a new change in the
            // table must not set one to zero.
            ExpectNear(t.InverseTransformPoint(Apply(ref, probe)), probe, what + " InverseTransformPoint");
            if (auto* rt = o.rectTransform()) {
                ExpectNear(rt->rect(), ref.rect, what + " rect");
                ExpectNear(rt->localPosition(), ref.local, what + " local position");
                // Two opposite corners are enough because the interface branch is not rotated;
                // with a rotation all four would be needed.
                Vec3 a = Apply(ref, {ref.rect.x, ref.rect.y, 0});
                Vec3 b = Apply(ref, {ref.rect.x + ref.rect.width, ref.rect.y + ref.rect.height, 0});
                Rect world{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
                ExpectNear(rt->worldRect(), world, what + " world rect");
            }
        }, true);
    }

    // Runs a frame; then every sprite's visibility is what the reference sees, and an active
    // object was told once if it changed and not at all if not.
    void FrameExpectingTheReferenceVisibility(const std::string& when) {
        auto& sys = PresentationSystem::For(e);
        std::map<const SpriteRenderer*, std::pair<bool, std::size_t>> before;
        // Taken before the frame so that messages can be told apart from those of earlier frames,
        // including any frames the change itself ran.
        for (auto* r : sprites) before[r] = {sys.WasVisible(*r), seen[r].size()};
        Frames(1);
        for (auto* r : sprites) {
            std::string what = when + ": " + r->object().name();
            bool expected = RefVisible(*r);
            EXPECT_EQ(sys.WasVisible(*r), expected) << what;
            // An inactive object still has its visibility flag compared above, but what it was
            // told is not checked.
            if (!r->object().activeInHierarchy()) continue;
            auto [was, count] = before[r];
            // Just the messages added by this frame.
            std::vector<bool> told(seen[r].begin() + static_cast<std::ptrdiff_t>(count), seen[r].end());
            // Comparing whole lists catches a missing, doubled or wrong message alike: going from
            // visible to hidden must give exactly one false, and staying visible must give
            // nothing.
            EXPECT_EQ(told, was == expected ? std::vector<bool>{} : std::vector<bool>{expected}) << what << " told";
        }
    }

    // The layout placed what a fresh rebuild places.
    void ExpectLayoutUpToDate(const std::string& when) {
        std::vector<Vec3> before;
        for (const auto& c : row->children()) before.push_back(c->transform().localPosition());
        // Rebuilding a layout that is already up to date must move nothing, so the positions noted
        // before serve as the expected ones.
        layout->Rebuild();
        for (std::size_t i = 0; i < before.size(); ++i)
            ExpectNear(row->GetChild(static_cast<int>(i))->transform().localPosition(), before[i],
                       when + ": " + row->GetChild(static_cast<int>(i))->name() + " laid out");
    }

    // Must go with the destruction of a renderer, or the next visibility check would read it after
    // it is gone. Its list in seen is kept, as the watcher may still write there.
    void Forget(SpriteRenderer* r) { std::erase(sprites, r); }

    // The members are public because the changes in the table are plain functions that reach into
    // the fixture.
    Camera* cam;
    Object *root, *mid, *other, *canvasObject, *panel, *row;
    Canvas* canvas;
    HorizontalLayout* layout;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Object*> items;
    // Keyed by renderer. Entries are not erased during a test, so the watchers' pointers stay
    // valid.
    std::map<const SpriteRenderer*, std::vector<bool>> seen;
};

struct Change {
    const char* name;
    std::function<void(CacheFixture&)> apply;
    bool freedAtFrameEnd = false; // layouts see the change a frame later, as the object goes then
};

// Names become part of the test name, so each must be unique and made of letters, digits or
// underscores.
std::string CaseName(const testing::TestParamInfo<Change>& info) { return info.param.name; }

// Each entry runs alone on a newly built fixture. A change may run frames of its own to reach a
// starting state, but its last step should be left for the test to check.
const Change kChanges[] = {
    {"MoveRoot", [](CacheFixture& f) { f.root->transform().SetPosition({3.5f, 1, 0}); }},
    {"MoveOutOfView", [](CacheFixture& f) { f.root->transform().SetPosition({30, 0, 0}); }},
    {"MoveChildByWorldPosition", [](CacheFixture& f) { f.sprites[1]->transform().SetPosition({-2, 4, 0}); }},
    {"RotateMiddle", [](CacheFixture& f) { f.mid->transform().SetEulerAngles({0, 0, 120}); }},
    {"ScaleMiddle", [](CacheFixture& f) { f.mid->transform().SetLocalScale({6, 0.5f, 1}); }},
    {"ReparentKeepingWorld", [](CacheFixture& f) { f.sprites[0]->object().SetParent(f.other, true); }},
    {"ReparentKeepingLocal", [](CacheFixture& f) { f.sprites[0]->object().SetParent(f.other, false); }},
    {"ReparentSubtreeToRoot", [](CacheFixture& f) { f.mid->SetParent(nullptr, false); }},
    {"MoveNewParentThenReparent",
     [](CacheFixture& f) {
         f.other->transform().SetPosition({0, 2, 0}); // dirty, never read
         f.mid->SetParent(f.other, false);
     }},
    {"DisableRenderer", [](CacheFixture& f) { f.sprites[2]->enabled = false; }},
    // The visibility check keeps bounds between frames: what they were computed from may
    // change behind its back.
    {"MoveOutOfViewAndReadItBeforeTheFrame",
     [](CacheFixture& f) {
         f.root->transform().SetPosition({30, 0, 0});
         // Reading brings the transforms up to date before the frame, so a visibility check that
         // looked just for transforms still waiting to be computed would miss the move.
         f.QueryAll();
     }},
    {"GrowAnOutOfViewSpriteByField",
     [](CacheFixture& f) {
         f.sprites[2]->transform().SetPosition({-12, 0, 0});
         f.Frames(1);
         // Centred at x -12 with a world scale of 2, the sprite becomes 20 wide and reaches from
         // -22 to -2, into view. The field is written directly, so no setter announces it.
         f.sprites[2]->spriteSize = {10, 10};
     }},
    {"MoveTheCameraWhileARendererIsOff",
     [](CacheFixture& f) {
         f.sprites[1]->enabled = false;
         f.Frames(1);
         f.cam->transform().SetPosition({40, 0, -10});
         f.Frames(1);
         // The camera moved while this renderer was off, so bounds or a result kept from before
         // would be judged against the old view.
         f.sprites[1]->enabled = true;
     }},
    {"MoveTheCameraBackWhileAnObjectIsInactive",
     [](CacheFixture& f) {
         f.cam->transform().SetPosition({40, 0, -10});
         f.Frames(1);
         f.mid->SetActive(false);
         f.cam->transform().SetPosition({0, 0, -10});
         f.Frames(1);
         // The camera has left and come back by now, so the sprites must be found visible again
         // from the present view and not from the last one they were checked in.
         f.mid->SetActive(true);
     }},
    {"DeactivateObject", [](CacheFixture& f) { f.mid->SetActive(false); }},
    {"ReactivateObject",
     [](CacheFixture& f) {
         f.mid->SetActive(false);
         f.Frames(1);
         // Moved while its child branch is inactive, so the new place must be picked up on
         // reactivation.
         f.root->transform().SetPosition({-1, 1, 0});
         f.mid->SetActive(true);
     }},
    {"DestroyObject",
     [](CacheFixture& f) {
         f.e.Destroy(&f.sprites[1]->object());
         f.Forget(f.sprites[1]);
     }},
    {"DestroyRendererOnly",
     [](CacheFixture& f) {
         // The object and its watcher live on, unlike in the case above.
         f.e.Destroy(f.sprites[0]);
         f.Forget(f.sprites[0]);
     }},
    {"AddRenderer",
     [](CacheFixture& f) { f.sprites.push_back(f.Sprite("Late", f.mid, {0.2f, 0.2f, 0})); }},
    {"RemoveSpriteImage", [](CacheFixture& f) { f.sprites[1]->sprite.clear(); }},
    {"ChangeSortingLayer", [](CacheFixture& f) { f.sprites[1]->sortingLayerName = "Front"; }},
    {"InstantiateACopy",
     [](CacheFixture& f) {
         Object* copy = f.e.Instantiate(*f.mid, f.other);
         for (auto* r : copy->GetComponentsInChildren<SpriteRenderer>(true)) {
             f.sprites.push_back(r);
             // Gives the copy's watcher a list of its own; messages for copy and original must not
             // mix, as they are counted per renderer.
             r->GetComponent<Watcher>()->seen_ = &f.seen[r];
         }
     }},
    {"ResizePanel", [](CacheFixture& f) { f.panel->rectTransform()->SetSizeDelta({-300, 40}); }},
    {"ChangePanelAnchors", [](CacheFixture& f) { f.panel->rectTransform()->SetAnchors({0.5f, 0.5f}, {1, 1}); }},
    {"ChangeItemPivot", [](CacheFixture& f) { f.items[1]->rectTransform()->SetPivot({0, 1}); }},
    {"ResizeLayoutChild", [](CacheFixture& f) { f.items[0]->rectTransform()->SetSizeDelta({200, 50}); }},
    {"AddLayoutChild", [](CacheFixture& f) { f.Rect_("Item3", f.row, {40, 40}); }},
    {"DeactivateLayoutChild", [](CacheFixture& f) { f.items[1]->SetActive(false); }},
    {"ReorderLayoutChildren", [](CacheFixture& f) { f.items[2]->SetAsFirstSibling(); }},
    {"DestroyLayoutChild", [](CacheFixture& f) { f.e.Destroy(f.items[0]); }, true},
    {"MoveLayoutChildByHand", [](CacheFixture& f) { f.items[1]->rectTransform()->SetAnchoredPosition({7, 300}); }},
    {"SetLayoutSpacingDirectly", [](CacheFixture& f) { f.layout->spacing = 40; }},
    {"SetLayoutPaddingDirectly", [](CacheFixture& f) { f.layout->padding.left = 30; }},
    {"SetLayoutAlignmentDirectly", [](CacheFixture& f) { f.layout->childAlignment = LayoutAlignment::End; }},
    {"ResizeTheLayout", [](CacheFixture& f) { f.row->rectTransform()->SetSizeDelta({300, 200}); }},
    {"MoveCamera", [](CacheFixture& f) { f.cam->transform().SetPosition({2.5f, -1, -10}); }},
    {"ZoomCameraByField", [](CacheFixture& f) { f.cam->orthographicSize = 9; }},
    {"ChangeScreenSize", [](CacheFixture& f) { f.e.SetScreenSize(1920, 1080); }},
    {"SetCanvasFieldsDirectly",
     [](CacheFixture& f) {
         // Plain fields with no setter, so the cached rectangle and scale have to notice the new
         // values by themselves.
         f.canvas->scaleFactor = 2;
         f.canvas->planeDistance = 3;
     }},
    {"MakeAHolderARectangle",
     [](CacheFixture& f) {
         Object* holder = f.e.CreateObject("Holder", f.panel);
         // Under a plain holder the anchors have no parent size to span, so this is 30 by 30. Once
         // the holder is a 300 by 90 rectangle it must become 330 by 120.
         f.Rect_("Held", holder, {30, 30})->rectTransform()->SetAnchors({0, 0}, {1, 1});
         f.QueryAll();
         holder->MakeRect().SetSizeDelta({300, 90});
     }},
    {"MakeARootACanvas",
     [](CacheFixture& f) {
         Object* holder = f.e.CreateObject("Holder");
         f.Rect_("Held", holder, {30, 30})->rectTransform()->SetAnchors({0, 0}, {1, 1});
         // Keeps the values from when the holder was a plain root, which the canvas then has to
         // displace.
         f.QueryAll();
         holder->MakeRect();
         holder->AddComponent<Canvas>();
     }},
    {"DestroyCanvas", [](CacheFixture& f) { f.e.Destroy(f.canvas); }},
    {"DisableCamera", [](CacheFixture& f) { f.cam->SetEnabled(false); }},
    {"ScaleCanvasRoot", [](CacheFixture& f) { f.canvasObject->transform().SetLocalScale({0.5f, 0.5f, 1}); }},
};

class CacheTest : public CacheFixture, public testing::WithParamInterface<Change> {};

// Checks the values straight after the change, when no frame has refreshed anything, and again
// after the frame, when layouts and visibility have run. The second frame applies no further
// change, so it shows whether a late effect or a repeated message follows.
TEST_P(CacheTest, ResultsMatchAFreshComputationRightAwayAndAfterTheFrame) {
    GetParam().apply(*this);
    ExpectAllMatchTheReference("before the frame");
    FrameExpectingTheReferenceVisibility("after the frame");
    ExpectAllMatchTheReference("after the frame");
    // A destroyed layout child is still there when the layout runs in this frame, so its check
    // waits for the next one.
    if (!GetParam().freedAtFrameEnd) ExpectLayoutUpToDate("after the frame");
    QueryAll();
    FrameExpectingTheReferenceVisibility("a frame later");
    ExpectLayoutUpToDate("a frame later");
}

INSTANTIATE_TEST_SUITE_P(Changes, CacheTest, testing::ValuesIn(kChanges), CaseName);

// A canvas added to a root rectangle after it was read takes the rectangle to the screen.
TEST_F(CacheFixture, ACanvasAddedLaterPlacesItsRoot) {
    Object* loose = Rect_("Loose", nullptr, {50, 50});
    Rect_("Inner", loose, {10, 10});
    // Stores the values without a canvas first, for the rectangle and for its child.
    QueryAll();
    loose->AddComponent<Canvas>();
    // No frame runs in between, so adding the component alone must make both objects' stored
    // values give way.
    ExpectAllMatchTheReference("canvas added");
}

// A renderer told visible, then destroyed with its object still there, is told invisible once.
TEST_F(CacheFixture, ADestroyedRendererLeavesItsObjectInvisibleOnce) {
    SpriteRenderer* r = sprites[0];
    // If the renderer were not visible to begin with, there would be no change to tell and the
    // test would prove nothing.
    ASSERT_TRUE(PresentationSystem::For(e).WasVisible(*r));
    std::vector<bool>& calls = seen[r];
    // Drops the messages from the fixture's first frame. The reference stays good after Forget,
    // which leaves seen alone.
    calls.clear();
    e.Destroy(r);
    Forget(r);
    // More than one frame, so that a message repeated later would show up in the list.
    Frames(3);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

} // namespace
