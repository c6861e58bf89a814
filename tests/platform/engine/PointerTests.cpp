/*
 * Drives the engine with mouse, touch and key input and checks which object receives the press,
 * the release and the click. A test builds objects, steps a frame, sets input and steps again.
 * Objects that can be hit carry a TapArea, and handlers append "label:event" to a journal owned by
 * the fixture, so one vector shows both who was reached and in what order. The world cases and the
 * layer changes skip events and ask HitTestWorld for the winner. The touch and key tests read the
 * per-frame state from Input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Sorting.h"
#include "platform/engine/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

namespace {

using Journal = std::vector<std::string>;

// Implements all three handler interfaces, so it can take each part of a tap itself. The journal
// is borrowed and must outlive the component.
class Tappable : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    Tappable(Journal* j, std::string label) : j_(j), label_(std::move(label)) {}
    // The event is not read, so a null event is accepted; HandlersAcceptAnEmptyEvent relies on
    // that.
    void OnPointerDown(PointerEvent*) override { j_->push_back(label_ + ":down"); }
    void OnPointerUp(PointerEvent*) override { j_->push_back(label_ + ":up"); }
    void OnPointerClick(PointerEvent*) override { j_->push_back(label_ + ":click"); }
    Journal* j_;
    std::string label_;
};

// An interface element that takes presses.
class Panel : public Behaviour {
public:
    Panel() { kinds_ |= kPointerTargetKind; }
    bool IsPointerTarget() const override { return true; }
};

// Base of every test here. Its members are public because the world cases build their objects
// through a Pointer& from plain lambdas.
class Pointer : public EngineTest {
public:
    Journal j;
    Camera* cam = nullptr;
    // The camera has to exist before ScreenOf is called, which dereferences cam.
    void SetUp() override { cam = MakeCamera(5); }

    // Makes a 1 by 1 tap area with a sprite and a handler. The handler's label is the object's
    // name, so journal entries can be matched to objects by name.
    Object* Item(const std::string& name, Vec3 pos, int order = 0, const std::string& layer = "Default") {
        auto* o = e.CreateObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<TapArea>()->size = {1, 1};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sortingOrder = order;
        r->sortingLayerName = layer;
        o->AddComponent<Tappable>(&j, name);
        return o;
    }
    // An object at the origin with a tap area (when asked) and no renderer.
    Object* Bare(const std::string& name, Object* parent, bool tapArea = true) {
        auto* o = e.CreateObject(name, parent);
        if (tapArea) o->AddComponent<TapArea>();
        return o;
    }
    // Projects through the fixture's own camera, so tests state world positions and do not depend
    // on the screen size or the camera's settings.
    Vec2 ScreenOf(Vec3 world) { return cam->WorldToScreenPoint(world).xy(); }
};

// Tapping at x = 0.1 falls inside all three areas. "front" wins by its layer, Items, although its
// order 1 is below the others' 5 and "nearer" is closer to the camera. Comparing the whole journal
// also proves that the two losers got nothing.
TEST_F(Pointer, OneReceiverPerPressTheFrontMostTapArea) {
    e.SetSortingLayers({"Default", "Items"});
    Item("back", {0, 0, 0}, 5);
    Item("front", {0.2f, 0, 0}, 1, "Items");
    Item("nearer", {0.1f, 0, -1}, 5);
    e.Step(kFrame);
    Tap(ScreenOf({0.1f, 0, 0}));
    EXPECT_EQ(j, (Journal{"front:down", "front:up", "front:click"}));
}

// By its own renderer "inside" has order 0 and would lose to "outside" with 5. Under the group it
// sorts with the group's 10 and wins.
TEST_F(Pointer, ASortingGroupSortsTheTapAreasOfItsRenderers) {
    auto* group = e.CreateObject("house");
    auto* g = group->AddComponent<SortingGroup>();
    g->sortingOrder = 10;
    auto* inside = Item("inside", {0, 0, 0}, 0);
    inside->SetParent(group);
    Item("outside", {0, 0, 0}, 5);
    e.Step(kFrame);
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(j.front(), "inside:down");
}

// Layer and order are equal, so depth decides: z = -1 is nearer the camera than z = 1.
TEST_F(Pointer, TiesInSortingGoToTheObjectNearestTheCamera) {
    Item("far", {0, 0, 1});
    Item("near", {0, 0, -1});
    e.Step(kFrame);
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(j.front(), "near:down");
}

TEST_F(Pointer, InterfaceElementsComeFirstAndBlockTheMap) {
    Item("item", {0, 0, 0});
    auto* canvas = e.CreateObject("Canvas");
    canvas->MakeRect();
    canvas->AddComponent<Canvas>();
    auto* panel = e.CreateObject("panel", canvas);
    // The rectangle must cover the tapped point {540, 960}.
    panel->MakeRect().SetSizeDelta({400, 400});
    panel->AddComponent<Panel>();
    panel->AddComponent<Tappable>(&j, "panel");
    e.Step(kFrame);
    // The mouse moves with its button up, so hovering alone must already count as being over the
    // interface.
    e.device().SetMouse({540, 960}, false);
    e.Step(kFrame);
    EXPECT_TRUE(e.IsPointerOverInterface());
    Tap({540, 960});
    EXPECT_EQ(j, (Journal{"panel:down", "panel:up", "panel:click"}));
    // Emptied so that front() below shows the second tap.
    j.clear();
    // The same tap now reaches the item, which proves that it lay under the panel all along and
    // was blocked, not missed.
    panel->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(j.front(), "item:down");
}

// The door is hit but has no handler, and the house has a handler but no tap area, so the events
// must climb from one to the other.
TEST_F(Pointer, EventsGoToTheNearestHandlerUpTheAncestors) {
    auto* house = e.CreateObject("house");
    house->AddComponent<Tappable>(&j, "house");
    auto* door = e.CreateObject("door", house);
    door->AddComponent<TapArea>();
    e.Step(kFrame);
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(j, (Journal{"house:down", "house:up", "house:click"}));
}

// The areas are 1 wide and 3 apart, so the release cannot be over "a". The pointer moves and lifts
// within one frame.
TEST_F(Pointer, ClickNeedsTheReleaseOverTheSameObject) {
    Item("a", {0, 0, 0});
    Item("b", {3, 0, 0});
    e.Step(kFrame);
    e.device().SetMouse(ScreenOf({0, 0, 0}), true);
    e.Step(kFrame);
    e.device().SetMouse(ScreenOf({3, 0, 0}), false);
    e.Step(kFrame);
    EXPECT_EQ(j, (Journal{"a:down", "a:up"})) << "up goes to the pressed object, no click";
}

// "c" has order -10 and would lose to "a" and "b" if either still counted. Its renderer is off, so
// being hit shows that a tap area needs no visible sprite.
TEST_F(Pointer, DisabledOrInactiveTapAreasAreNeverHitButUndrawnOnesAre) {
    auto* a = Item("a", {0, 0, 0});
    a->GetComponent<TapArea>()->enabled = false;
    auto* b = Item("b", {0, 0, 0});
    b->SetActive(false);
    auto* c = Item("c", {0, 0, 0}, -10);
    c->GetComponent<SpriteRenderer>()->enabled = false;
    e.Step(kFrame);
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(j.front(), "c:down");
}

// Up and click go to the objects the press chose, even when their handler has gone meanwhile.
TEST_F(Pointer, UpAndClickNeverReachAHandlerThePressDidNotChoose) {
    struct Case {
        const char* between; // what happens to the pressed handler between down and up
        std::function<void(Object& door)> change;
    } cases[] = {
        {"disabled", [](Object& door) { door.GetComponent<Tappable>()->SetEnabled(false); }},
        {"destroyed", [this](Object& door) { e.Destroy(door.GetComponent<Tappable>()); }},
        {"its object deactivated", [](Object& door) { door.SetActive(false); }},
    };
    // Each round builds a new house at the same place, so it must empty the journal and destroy
    // the old house before the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.between);
        auto* house = e.CreateObject("house");
        house->AddComponent<Tappable>(&j, "house");
        auto* door = e.CreateObject("door", house);
        door->AddComponent<TapArea>();
        door->AddComponent<Tappable>(&j, "door");
        e.Step(kFrame);
        Vec2 at = ScreenOf({0, 0, 0});
        e.device().SetMouse(at, true);
        e.Step(kFrame);
        c.change(*door);
        e.device().SetMouse(at, false);
        e.Step(kFrame);
        // A second frame with the button up would expose an event that is delivered late.
        e.Step(kFrame);
        // The house is the next handler up from the door. If the handler were looked up again at
        // release, "house:up" or "house:click" would appear here.
        EXPECT_EQ(j, Journal{"door:down"});
        j.clear();
        e.Destroy(house);
        e.Step(kFrame);
    }
}

// A press handler on a panel does not keep the button inside it from its click.
TEST_F(Pointer, EachKindOfEventGoesToTheNearestHandlerOfItsKind) {
    // Handles presses alone, so the search for a click handler has to pass it by.
    class Downs : public Behaviour, public PointerDownHandler {
    public:
        explicit Downs(Journal* j) : j_(j) {}
        void OnPointerDown(PointerEvent*) override { j_->push_back("panel:down"); }
        Journal* j_;
    };
    class Clicks : public Behaviour, public PointerClickHandler {
    public:
        explicit Clicks(Journal* j) : j_(j) {}
        // Reads ev->pressed, so this handler needs a real event. The expected "panel" shows that
        // pressed names the object that took the press, not the button that was hit.
        void OnPointerClick(PointerEvent* ev) override { j_->push_back("button:click by " + ev->pressed->name()); }
        Journal* j_;
    };
    auto* panel = e.CreateObject("panel");
    panel->AddComponent<Downs>(&j);
    auto* button = e.CreateObject("button", panel);
    button->AddComponent<TapArea>();
    button->AddComponent<Clicks>(&j);
    e.Step(kFrame);
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(j, (Journal{"panel:down", "button:click by panel"}));
}

// ---------------- the front-most tap area ----------------

struct WorldCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(Pointer&)> build; // puts tap areas over the origin
    const char* expected;
};

class WorldWinnerTest : public Pointer, public testing::WithParamInterface<WorldCase> {};

TEST_P(WorldWinnerTest, PicksTheFrontMostTapArea) {
    e.SetSortingLayers({"Default", "Items"});
    GetParam().build(*this);
    e.Step(kFrame);
    // No hit gives an empty name, so the test fails with a readable message instead of
    // dereferencing null.
    Object* hit = e.HitTestWorld(ScreenOf({0, 0, 0}));
    EXPECT_EQ(hit ? hit->name() : "", GetParam().expected);
}

const WorldCase kWorldCases[] = {
    {"HigherLayerBeforeHigherOrder",
     [](Pointer& p) {
         // Items has index 1 and Default 0. The layer is compared first, so order 9 does not help
         // "back".
         p.Item("back", {0, 0, 0}, 9);
         p.Item("front", {0, 0, 0}, 0, "Items");
     },
     "front"},
    {"HigherOrderBeforeNearerTheCamera",
     [](Pointer& p) {
         // Order 1 beats order 0 even though "near" is 10 units closer.
         p.Item("near", {0, 0, -5}, 0);
         p.Item("high", {0, 0, 5}, 1);
     },
     "high"},
    {"AnUnknownLayerSortsAsTheFirst",
     [](Pointer& p) {
         // "Nowhere" is not in the table and counts as layer 0, which leaves orders 1 and 2 to
         // decide.
         p.Item("unknown", {0, 0, 0}, 1, "Nowhere");
         p.Item("default", {0, 0, 0}, 2);
     },
     "default"},
    {"NoRendererSortsAsOrderZeroOfTheFirstLayer",
     [](Pointer& p) {
         // With no renderer the order counts as 0, which beats -1.
         p.Bare("bare", nullptr);
         p.Item("below", {0, 0, 0}, -1);
     },
     "bare"},
    {"ARendererAboveOrderZeroBeatsNoRenderer",
     [](Pointer& p) {
         p.Item("above", {0, 0, 0}, 1);
         p.Bare("bare", nullptr);
     },
     "above"},
    {"AFullTieGoesToTheLaterInHierarchyThoughAttachedFirst",
     [](Pointer& p) {
         // The roots get no tap area. Their children are attached in the reverse of hierarchy
         // order, so ranking by attachment would pick "under first" while ranking by hierarchy
         // picks "under second".
         auto* first = p.Bare("first root", nullptr, false);
         auto* second = p.Bare("second root", nullptr, false);
         p.Bare("under second", second);
         p.Bare("under first", first);
     },
     "under second"},
    {"AChildBeatsItsParentOnATie",
     [](Pointer& p) {
         auto* parent = p.Bare("parent", nullptr, false);
         p.Bare("child", parent);
         parent->AddComponent<TapArea>(); // attached after the child's
     },
     "child"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorldWinnerTest, testing::ValuesIn(kWorldCases),
                         [](const testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

// The layer a tap area sorts by follows its renderer's and group's layer names and the engine's
// table of layers, however often they change.
TEST_F(Pointer, SortingLayerChangesMoveTheFrontMostTapArea) {
    e.SetSortingLayers({"Default", "Items", "Top"});
    auto* group = e.CreateObject("group");
    auto* g = group->AddComponent<SortingGroup>();
    auto* grouped = Item("grouped", {0, 0, 0});
    grouped->SetParent(group);
    auto* single = Item("single", {0, 0, 0});
    auto* r = single->GetComponent<SpriteRenderer>();
    e.Step(kFrame);
    // Asks without stepping a frame, so each change must show in the very next hit test.
    auto front = [&] {
        Object* hit = e.HitTestWorld(ScreenOf({0, 0, 0}));
        return hit ? hit->name() : "";
    };
    // Steps build on each other and cannot be reordered. Layer indices, group against single: 0
    // against 1 gives single; 2 against 1 grouped; after the reorder Top is 0 and Items 1, so
    // single; the group renamed to Default has 2, so grouped. With the group off, its renderer's
    // Top is 0, so single; the old table makes Top 2, so grouped; at 2 against 2 the later object,
    // single, wins.
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* expected;
    } steps[] = {
        {"the renderer's layer raised", [&] { r->sortingLayerName = "Items"; }, "single"},
        {"the group's layer raised above it", [&] { g->sortingLayerName = "Top"; }, "grouped"},
        {"the layers reordered", [&] { e.SetSortingLayers({"Top", "Items", "Default"}); }, "single"},
        {"the group's layer renamed", [&] { g->sortingLayerName = "Default"; }, "grouped"},
        {"the group disabled, its renderer's own layer counts",
         [&] {
             grouped->GetComponent<SpriteRenderer>()->sortingLayerName = "Top";
             g->enabled = false;
         },
         "single"},
        {"the layers put back in order", [&] { e.SetSortingLayers({"Default", "Items", "Top"}); }, "grouped"},
        {"the renderer's layer raised to the same, the later one wins", [&] { r->sortingLayerName = "Top"; }, "single"},
    };
    for (const auto& s : steps) {
        s.apply();
        EXPECT_EQ(front(), s.expected) << s.change;
    }
}

TEST_F(Pointer, FingersActAsThePrimaryPointerAndTouchesReportDeltas) {
    Item("a", {0, 0, 0});
    e.Step(kFrame);
    Vec2 s = ScreenOf({0, 0, 0});
    // The first number identifies the finger. Keeping 7 in the next frame makes it the same touch,
    // which moved; 8 is new and begins.
    e.device().SetTouches({{7, s}});
    e.Step(kFrame);
    EXPECT_EQ(j, Journal{"a:down"});
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    e.device().SetTouches({{7, s + Vec2{10, -5}}, {8, {100, 100}}});
    e.Step(kFrame);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, -5}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Lifted fingers stay listed for one frame as Ended, so the count is still 2 after this step
    // and drops to 0 after the next.
    e.device().ClearTouches();
    e.Step(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 2) << "lifted fingers report once as ended";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    e.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Pointer, KeysReportDownHeldAndUpEdges) {
    struct Row {
        bool device;
        bool down, held, up;
    };
    // Each row is one frame and depends on the row before: down is pressed now but not before, up
    // is the reverse, and held follows the device.
    std::vector<Row> rows = {{true, true, true, false}, {true, false, true, false}, {false, false, false, true},
                             {false, false, false, false}};
    for (auto& r : rows) {
        e.device().SetKey(Key::F, r.device);
        e.Step(kFrame);
        EXPECT_EQ(Input::GetKeyDown(Key::F), r.down);
        EXPECT_EQ(Input::GetKey(Key::F), r.held);
        EXPECT_EQ(Input::GetKeyUp(Key::F), r.up);
    }
    EXPECT_EQ(KeyFromName("F"), Key::F);
    EXPECT_EQ(KeyFromName("nope"), std::nullopt);
}

TEST_F(Pointer, HandlersAcceptAnEmptyEvent) {
    auto* a = Item("a", {0, 0, 0});
    a->GetComponent<Tappable>()->OnPointerDown(nullptr);
    EXPECT_EQ(j, Journal{"a:down"});
}

} // namespace
