#include <gtest/gtest.h>

#include "platform/engine/Sorting.h"
#include "platform/engine/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

namespace {

using Journal = std::vector<std::string>;

class Tappable : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    Tappable(Journal* j, std::string label) : j_(j), label_(std::move(label)) {}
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

class Pointer : public EngineTest {
protected:
    Journal j;
    Camera* cam = nullptr;
    void SetUp() override { cam = MakeCamera(5); }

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
    Vec2 ScreenOf(Vec3 world) { return cam->WorldToScreenPoint(world).xy(); }
    void Tap(Vec2 screen) {
        e.device().SetMouse(screen, true);
        e.Step(kFrame);
        e.device().SetMouse(screen, false);
        e.Step(kFrame);
    }
};

TEST_F(Pointer, OneReceiverPerPressTheFrontMostTapArea) {
    e.SetSortingLayers({"Default", "Items"});
    Item("back", {0, 0, 0}, 5);
    Item("front", {0.2f, 0, 0}, 1, "Items");
    Item("nearer", {0.1f, 0, -1}, 5);
    e.Step(kFrame);
    Tap(ScreenOf({0.1f, 0, 0}));
    EXPECT_EQ(j, (Journal{"front:down", "front:up", "front:click"}));
}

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
    panel->MakeRect().SetSizeDelta({400, 400});
    panel->AddComponent<Panel>();
    panel->AddComponent<Tappable>(&j, "panel");
    e.Step(kFrame);
    e.device().SetMouse({540, 960}, false);
    e.Step(kFrame);
    EXPECT_TRUE(e.IsPointerOverInterface());
    Tap({540, 960});
    EXPECT_EQ(j, (Journal{"panel:down", "panel:up", "panel:click"}));
    j.clear();
    panel->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(j.front(), "item:down");
}

TEST_F(Pointer, EventsGoToTheNearestHandlerUpTheAncestors) {
    auto* house = e.CreateObject("house");
    house->AddComponent<Tappable>(&j, "house");
    auto* door = e.CreateObject("door", house);
    door->AddComponent<TapArea>();
    e.Step(kFrame);
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(j, (Journal{"house:down", "house:up", "house:click"}));
}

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

TEST_F(Pointer, FingersActAsThePrimaryPointerAndTouchesReportDeltas) {
    Item("a", {0, 0, 0});
    e.Step(kFrame);
    Vec2 s = ScreenOf({0, 0, 0});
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
