/*
 * Checks the object tree of an engine: names and sibling order, transforms through parents and
 * canvases, searches by component and tag, camera conversion, and events whose handlers belong to
 * objects. Most tests build a small tree through the fixture's engine and read the result straight
 * after the call. Where an object has to be really gone, a frame is stepped first, because Destroy
 * only marks it. Expected positions are worked out by hand and mostly compared within a small
 * tolerance. The event tests count the copies of a shared pointer held by handlers to see when an
 * entry is dropped, apart from when it stops being counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Objects : public EngineTest {};

TEST_F(Objects, NamesAreNeverParsedAsPaths) {
    auto* root = e.CreateObject("Level5/Teapot");
    auto* child = e.CreateObject("a/b/c", root);
    EXPECT_EQ(root->FindChild("a/b/c"), child);
    // Split at the slash, the child's name would begin with "a"; only the whole name may match.
    EXPECT_EQ(root->FindChild("a"), nullptr);
    EXPECT_EQ(e.FindByName("Level5/Teapot"), root);
}

TEST_F(Objects, SiblingOrderCanBeReadAndChanged) {
    auto* p = e.CreateObject("p");
    auto* a = e.CreateObject("a", p);
    auto* b = e.CreateObject("b", p);
    auto* c = e.CreateObject("c", p);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // The order goes from a, b, c to b, c, a.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), b);
    // An index past the end is brought back to the last place, 2 of three children, while reading
    // past the end below gives null.
    c->SetSiblingIndex(99);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    EXPECT_EQ(p->GetChild(3), nullptr);
}

TEST_F(Objects, WorldTransformsComposeThroughParents) {
    auto* p = e.CreateObject("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 1});
    p->transform().SetEulerAngles({0, 0, 90});
    auto* c = e.CreateObject("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // Scale first, then rotation, then offset: (1, 0) becomes (2, 0), a quarter turn makes it (0,
    // 2), and the parent at (10, 0) gives (10, 2).
    ExpectNear(c->transform().position(), {10, 2, 0});
    ExpectNear(c->transform().lossyScale(), {2, 2, 1});
    EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);
    ExpectNear(p->transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    c->transform().SetPosition({10, -4, 0});
    // The way back: (10, -4) less the parent is (0, -4), turned back by 90 degrees (-4, 0), and
    // divided by the scale of 2 gives (-2, 0).
    ExpectNear(c->transform().localPosition(), {-2, 0, 0});
}

TEST_F(Objects, ReparentingKeepsOrResetsTheWorldPosition) {
    auto* a = e.CreateObject("a");
    a->transform().SetPosition({5, 5, 0});
    auto* b = e.CreateObject("b");
    b->transform().SetPosition({1, 1, 0});
    auto* item = e.CreateObject("item", a);
    item->transform().SetLocalPosition({1, 0, 0});
    // With true the world position (6, 5) stays and the local one is worked out again: less b at
    // (1, 1) it is (5, 4).
    item->SetParent(b, true);
    ExpectNear(item->transform().position(), {6, 5, 0});
    item->SetParent(a, false);
    // The local position (5, 4) from under b is kept under a at (5, 5).
    ExpectNear(item->transform().position(), {10, 9, 0});
    EXPECT_EQ(a->GetChild(0), item);
    EXPECT_EQ(b->childCount(), 0);
}

TEST_F(Objects, ComponentsAreFoundOnSelfAncestorsAndDescendantsInHierarchyOrder) {
    struct Tag : Behaviour {
        int id = 0;
    };
    auto* root = e.CreateObject("root");
    auto* a = e.CreateObject("a", root);
    auto* a1 = e.CreateObject("a1", a);
    auto* b = e.CreateObject("b", root);
    // The ids are given out of tree order, so the expected 3, 1, 2 can come only from walking the
    // tree: a, then a1 below it, then b.
    a1->AddComponent<Tag>()->id = 1;
    b->AddComponent<Tag>()->id = 2;
    a->AddComponent<Tag>()->id = 3;
    a->SetActive(false);
    // Since a is inactive, it and a1 below it are passed over and b answers. With true, a comes
    // first.
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(true)->id, 3);
    std::vector<int> ids;
    for (auto* t : root->GetComponentsInChildren<Tag>(true)) ids.push_back(t->id);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(root->GetComponentsInChildren<Tag>().size(), 1u);
    // The search begins at the object itself: a1 has its own component, so a's id 3 is not
    // returned.
    EXPECT_EQ(a1->GetComponentInParent<Tag>(true)->id, 1);
}

TEST_F(Objects, FindingSeesActiveObjectsInHierarchyOrderUnlessAskedForInactiveOnes) {
    struct Marker : Behaviour {};
    auto* a = e.CreateObject("a");
    a->SetTag("Item");
    a->AddComponent<Marker>();
    auto* b = e.CreateObject("b");
    b->SetTag("Item");
    b->AddComponent<Marker>();
    b->SetActive(false);
    auto* kept = e.CreateObject("kept");
    kept->AddComponent<Marker>();
    e.KeepAlive(kept);
    EXPECT_EQ(e.FindObjectsWithTag("Item"), std::vector<Object*>{a});
    EXPECT_EQ(e.FindWithTag("Item"), a);
    // The active ones are a and kept, so a search by type also covers objects handed to KeepAlive.
    // With true, b joins them in second place.
    EXPECT_EQ(e.FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(e.FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(e.FindObjectsOfType<Marker>(true)[1]->object().name(), "b");
    EXPECT_EQ(e.mainCamera(), nullptr);
    auto* cam = MakeCamera();
    EXPECT_EQ(e.mainCamera(), cam);
}

TEST_F(Objects, FindWithTagPassesOverInactiveObjectsBeforeTheActiveOne) {
    auto* off = e.CreateObject("off");
    off->SetTag("Item");
    off->SetActive(false);
    auto* parent = e.CreateObject("parent");
    parent->SetActive(false);
    // Active by its own flag but not through its parent, which is enough for the search to pass it
    // over.
    e.CreateObject("under an inactive parent", parent)->SetTag("Item");
    auto* on = e.CreateObject("on");
    on->SetTag("Item");
    EXPECT_EQ(e.FindWithTag("Item"), on);
    on->SetActive(false);
    EXPECT_EQ(e.FindWithTag("Item"), nullptr);
}

TEST_F(Objects, SetActiveThroughAHandleLeavesAnEmptyOrGoneHandleAlone) {
    auto* o = e.CreateObject("panel");
    // The handle does not keep the object alive; it turns false once the object is freed.
    Ref<Object> handle = o;
    SetActive(handle, false);
    EXPECT_FALSE(o->activeSelf());
    SetActive(handle, true);
    EXPECT_TRUE(o->activeSelf());
    SetActive(Ref<Object>{}, true); // never set
    Destroy(o);
    e.Step(kFrame);
    EXPECT_FALSE(handle);
    SetActive(handle, false); // its object is freed: touching it would be a use after free
}

TEST_F(Objects, InstanceIdsAreStableAndDistinct) {
    auto* a = e.CreateObject("a");
    auto id = a->GetInstanceID();
    Frames(3);
    EXPECT_EQ(a->GetInstanceID(), id);
    EXPECT_NE(e.CreateObject("b")->GetInstanceID(), id);
}

TEST_F(Objects, RectTransformsHaveWorldPositionsThroughTheCanvas) {
    auto* cam = MakeCamera(10); // 20 world units over 1920 pixels
    cam->transform().SetPosition({3, 4, -10});
    auto* canvasObj = e.CreateObject("Canvas");
    canvasObj->MakeRect();
    canvasObj->AddComponent<Canvas>();
    auto* entry = e.CreateObject("entry", canvasObj);
    auto& rt = entry->MakeRect();
    rt.SetAnchors({0.5f, 0}, {0.5f, 0}); // bottom centre
    rt.SetSizeDelta({200, 100});
    rt.SetAnchoredPosition({0, 96});
    Vec3 p = entry->transform().position();
    // World units for one canvas pixel, at 1920 pixels over a view 20 units high.
    float k = 20.0f / 1920.0f;
    EXPECT_NEAR(p.x, 3, 1e-4);
    // The view's bottom edge is 10 units below the camera, at -6, and 96 pixels are one unit, so
    // the entry sits at -5.
    EXPECT_NEAR(p.y, 4 - 960 * k + 96 * k, 1e-4);
    Rect wr = rt.worldRect();
    EXPECT_NEAR(wr.width, 200 * k, 1e-4);
    // Moving the camera moves the interface with it.
    cam->transform().SetPosition({0, 0, -10});
    EXPECT_NEAR(entry->transform().position().x, 0, 1e-4);
    // Setting a world position writes the anchored position.
    entry->transform().SetPosition({1, 0, 0});
    // One world unit right of the camera is 96 pixels. The tolerance is wider because the result
    // is in pixels.
    EXPECT_NEAR(rt.anchoredPosition().x, 1 / k, 1e-2);
}

// A plain transform made a rectangle keeps its position numbers as the anchored position: under
// any parent pivot a fresh child sits at its anchor, the parent's centre by default.
struct MadeRectCase {
    const char* name;
    Vec2 parentPivot;
    Vec3 plain;
};
// googletest finds this by the argument's type, so it has to stay in the namespace of the struct.
// Failures then show the case's name instead of its bytes.
void PrintTo(const MadeRectCase& c, std::ostream* os) { *os << c.name; }

class MadeRect : public EngineTest, public testing::WithParamInterface<MadeRectCase> {};

TEST_P(MadeRect, StartsAtItsAnchorPlusThePlainPosition) {
    const auto& c = GetParam();
    auto* bar = e.CreateObject("Bar");
    auto& parent = bar->MakeRect();
    parent.SetSizeDelta({400, 260});
    parent.SetPivot(c.parentPivot);
    auto* child = e.CreateObject("Child", bar);
    // Has to come before MakeRect, which takes these numbers over as the anchored position.
    child->transform().SetLocalPosition(c.plain);
    auto& rt = child->MakeRect();
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{c.plain.x, c.plain.y}));
    EXPECT_EQ(rt.anchoredZ(), c.plain.z);
    // The parent's centre in its own space, plus the plain position.
    Vec3 centre{(0.5f - c.parentPivot.x) * 400, (0.5f - c.parentPivot.y) * 260, 0};
    // For TopCentreMoved the pivot (0.5, 1) puts the parent's centre at (0, -130); adding (12, -5,
    // 3) gives (12, -135, 3).
    Vec3 local = child->transform().localPosition();
    EXPECT_NEAR(local.x, centre.x + c.plain.x, 1e-3);
    EXPECT_NEAR(local.y, centre.y + c.plain.y, 1e-3);
    EXPECT_NEAR(local.z, c.plain.z, 1e-3);
}

// Without a rectangle parent (a root, or under a plain transform) the position stays the local one.
TEST_F(Objects, ARectangleMadeWithoutARectangleParentKeepsItsLocalPosition) {
    auto* root = e.CreateObject("Root");
    root->transform().SetLocalPosition({3, 4, 5});
    root->MakeRect();
    EXPECT_EQ(root->transform().localPosition(), (Vec3{3, 4, 5}));
    auto* plain = e.CreateObject("Plain");
    plain->transform().SetPosition({10, 0, 0});
    auto* child = e.CreateObject("Child", plain);
    child->transform().SetLocalPosition({-2, 1, 0});
    child->MakeRect();
    EXPECT_EQ(child->transform().localPosition(), (Vec3{-2, 1, 0}));
    EXPECT_EQ(child->transform().position(), (Vec3{8, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Pivots, MadeRect,
                         testing::Values(MadeRectCase{"TopCentre", {0.5f, 1}, {}},
                                         MadeRectCase{"Centre", {0.5f, 0.5f}, {}},
                                         MadeRectCase{"BottomLeft", {0, 0}, {}},
                                         MadeRectCase{"TopCentreMoved", {0.5f, 1}, {12, -5, 3}},
                                         MadeRectCase{"TopRightMoved", {1, 1}, {-7, 4, 0}}),
                         [](const testing::TestParamInfo<MadeRectCase>& info) { return info.param.name; });

TEST_F(Objects, CameraConvertsBetweenScreenAndWorld) {
    auto* cam = MakeCamera(5);
    cam->transform().SetPosition({2, 1, -10});
    // The middle of a 1080 by 1920 screen, so the result is the camera's own x and y.
    Vec3 w = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(w.x, 2, 1e-4);
    EXPECT_NEAR(w.y, 1, 1e-4);
    Vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.y, 1 - 5, 1e-4);
    // Half the height is 5 units and half the width 5 * 1080 / 1920 = 2.8125, which puts the
    // corner at (-0.8125, -4).
    EXPECT_NEAR(corner.x, 2 - 5 * 1080.0 / 1920.0, 1e-4);
    Vec3 s = cam->WorldToScreenPoint({3, 2, 0});
    Vec3 back = cam->ScreenToWorldPoint({s.x, s.y, 0});
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
}

// ---- events ----

TEST(Events, RunInOrderSnapshotAtRaiseAndUnsubscribe) {
    Event<int> ev;
    std::vector<std::string> log;
    ev.Raise(1); // no handler: nothing happens
    // Declared before the first handler, which captures it by reference and uses it only once the
    // event is raised.
    Subscription second;
    auto first = ev.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        second.Unsubscribe(); // removed during the raise: still called this time
        // Added during a raise, so it is not called in that one. The returned handle is dropped,
        // yet the handler stays subscribed, as "late2" shows below.
        ev.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    second = ev.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    // Keeps the next raise from adding yet another late handler.
    first.Unsubscribe();
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late2"}));
    ev.Clear();
    EXPECT_FALSE(ev.HasHandlers());
    ev.Raise(3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Objects, EventHandlersBoundToADestroyedOwnerAreSkipped) {
    struct Listener : Behaviour {
        int got = 0;
    };
    Event<> ev;
    auto* l = e.CreateObject("l")->AddComponent<Listener>();
    // Passing the owner ties the entry to its life. The lambda itself holds only a raw pointer and
    // cannot tell that the object is gone.
    ev.Subscribe(l, [l] { ++l->got; });
    ev.Raise();
    EXPECT_EQ(l->got, 1);
    Destroy(&l->object());
    e.Step(kFrame);
    ev.Raise(); // would touch freed memory if not skipped
    SUCCEED();
}

TEST_F(Objects, AnOwnersSubscriptionEndsWithItsOwnerWithoutAHandle) {
    struct Listener : Behaviour {
        int got = 0;
    };
    Event<> ev;
    // The use count is one for this variable plus one for each entry the event still stores,
    // including entries it no longer counts.
    auto held = std::make_shared<int>(0); // each handler holds a copy
    auto* l = e.CreateObject("l")->AddComponent<Listener>();
    ev.Subscribe(l, [l, held] { ++l->got; });
    EXPECT_TRUE(ev.HasHandlers());
    Destroy(&l->object());
    EXPECT_EQ(ev.Count(), 1u) << "marked, not gone yet";
    e.Step(kFrame);
    EXPECT_FALSE(ev.HasHandlers()) << "the gone owner's entry is not counted";
    EXPECT_EQ(held.use_count(), 2) << "nor dropped before the next raise";
    int plain = 0;
    auto plainSub = ev.Subscribe([&plain] { ++plain; });
    EXPECT_EQ(ev.Count(), 1u);
    ev.Raise();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(held.use_count(), 1) << "the raise dropped the gone owner's entry";

    // Owners that come and go, with no raise between: subscribing keeps the list short.
    std::vector<Listener*> many;
    for (int i = 0; i < 100; ++i) {
        many.push_back(e.CreateObject("m")->AddComponent<Listener>());
        ev.Subscribe(many.back(), [held] {});
    }
    for (auto* m : many) Destroy(&m->object());
    e.Step(kFrame);
    // This variable and the hundred entries whose owners are gone; nothing has cleared them yet,
    // since the event has not been used in between.
    EXPECT_EQ(held.use_count(), 101);
    std::vector<Subscription> kept;
    // Each new entry could be added on top of the old ones. The count of 1 afterwards shows that
    // subscribing, without any raise, removed the hundred dead ones.
    for (int i = 0; i < 100; ++i) kept.push_back(ev.Subscribe([] {}));
    EXPECT_EQ(held.use_count(), 1);
    // The hundred new handlers and the plain one from before.
    EXPECT_EQ(ev.Count(), 101u);
}

} // namespace
