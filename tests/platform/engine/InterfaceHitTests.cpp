// Which interface element a press picks: canvas order, hierarchy order, and scroll viewports.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/UiImage.h"
#include "platform/engine/UiScrollView.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

// Interface objects over the main camera; with scale factor 1 a canvas pixel is a screen pixel.
class InterfaceScene : public EngineTest {
public:
    InterfaceScene() { cam = MakeCamera(5); }
    Object* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* o = e.CreateObject(name);
        o->MakeRect();
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    Object* Target(const std::string& name, Object* parent, Vec2 size, Vec2 at = {}) {
        auto* o = MakeRectObject(name, parent, size, at);
        o->AddComponent<Image>();
        return o;
    }
    // The screen point `offset` canvas pixels from the object's pivot.
    Vec2 ScreenAt(const std::string& name, Vec2 offset = {}) {
        Object* o = e.FindByName(name);
        EXPECT_TRUE(o) << name;
        return o ? cam->WorldToScreenPoint(o->transform().position()).xy() + offset : Vec2{};
    }
    std::string HitName(Vec2 screen) {
        Object* hit = e.HitTestInterface(screen);
        return hit ? hit->name() : "";
    }

protected:
    Camera* cam = nullptr;
};

// ---------------- winner rules ----------------

struct WinnerCase {
    const char* name;
    std::function<void(InterfaceScene&)> build; // puts targets over the screen's centre
    const char* expected;
};

class InterfaceWinner : public InterfaceScene, public testing::WithParamInterface<WinnerCase> {};

TEST_P(InterfaceWinner, PicksTheElementDrawnOnTop) {
    GetParam().build(*this);
    e.Step(kFrame);
    EXPECT_EQ(HitName({540, 960}), GetParam().expected);
}

const WinnerCase kWinnerCases[] = {
    {"HigherCanvasOrderWinsOverHierarchyOrder",
     [](InterfaceScene& s) {
         auto* front = s.MakeCanvas("front canvas", 1);
         auto* back = s.MakeCanvas("back canvas", 0);
         s.Target("front", front, {100, 100});
         s.Target("back", back, {100, 100});
     },
     "front"},
    {"EqualCanvasOrderGoesToTheLaterCanvasThoughAttachedFirst",
     [](InterfaceScene& s) {
         auto* first = s.MakeCanvas("first canvas");
         auto* second = s.MakeCanvas("second canvas");
         s.Target("in second", second, {100, 100});
         s.Target("in first", first, {100, 100});
     },
     "in second"},
    {"AChildIsOverItsParentWhoseTargetCameLater",
     [](InterfaceScene& s) {
         auto* canvas = s.MakeCanvas("canvas");
         auto* parent = s.Target("parent", canvas, {300, 300});
         parent->GetComponent<Image>()->raycastTarget = false;
         s.Target("child", parent, {100, 100});
         parent->AddComponent<Image>(); // the parent's second image is attached after the child's
     },
     "child"},
    {"ADisabledTargetLetsThePressThrough",
     [](InterfaceScene& s) {
         auto* canvas = s.MakeCanvas("canvas");
         s.Target("under", canvas, {100, 100});
         s.Target("over", canvas, {100, 100})->GetComponent<Image>()->SetEnabled(false);
     },
     "under"},
    {"ATargetOffLetsThePressThrough",
     [](InterfaceScene& s) {
         auto* canvas = s.MakeCanvas("canvas");
         s.Target("under", canvas, {100, 100});
         s.Target("over", canvas, {100, 100})->GetComponent<Image>()->raycastTarget = false;
     },
     "under"},
    {"AnInactiveTargetLetsThePressThrough",
     [](InterfaceScene& s) {
         auto* canvas = s.MakeCanvas("canvas");
         s.Target("under", canvas, {100, 100});
         s.Target("over", canvas, {100, 100})->SetActive(false);
     },
     "under"},
    {"AnElementBesideThePointIsNotHit",
     [](InterfaceScene& s) { s.Target("beside", s.MakeCanvas("canvas"), {100, 100}, {200, 0}); },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, InterfaceWinner, testing::ValuesIn(kWinnerCases),
                         [](const testing::TestParamInfo<WinnerCase>& info) { return std::string(info.param.name); });

// ---------------- scroll viewports ----------------

// A column (800 × 300, scrolls up and down) whose content holds two rows (200 × 100, scroll
// sideways). Canvas pixels from the screen's centre:
//   column viewport  x -400..400, y -150..150
//   row "List"       x -100..100, y    0..100; its items at x -50, 70, 250 ("b0", "b1", "b3")
//   row "Low"        x -100..100, y -220..-120 (below the column's viewport, but for its top);
//                    its item "low" at x 0, y -170, 80 high
//   "Caption"        a label of List outside List's rectangle, not in its content, at y 130
class ScrollViewports : public InterfaceScene {
protected:
    ScrollViewports() {
        auto* canvas = MakeCanvas("Canvas");
        auto* column = Target("Column", canvas, {800, 300});
        columnScroll = column->AddComponent<ScrollView>();
        columnScroll->horizontal = false;
        columnScroll->elasticity = 0;
        auto* rows = MakeRectObject("Rows", column, {800, 1000}, {0, 150}, {0.5f, 1}); // centre at y -350
        columnScroll->content = rows->rectTransform();
        listScroll = Row("List", rows, 400);
        for (auto [name, x] : {std::pair{"b0", -50.0f}, std::pair{"b1", 70.0f}, std::pair{"b3", 250.0f}})
            Target(name, &listScroll->content->object(), {80, 80}, {x + 100 - 500, 0});
        Target("Caption", &listScroll->object(), {100, 40}, {0, 80});
        lowScroll = Row("Low", rows, 180);
        Target("low", &lowScroll->content->object(), {80, 80}, {-400, 0});
        e.Step(kFrame);
    }
    // A row at `y` above the rows' centre, with a 1000 wide content whose left edge is the row's.
    ScrollView* Row(const std::string& name, Object* rows, float y) {
        auto* row = Target(name, rows, {200, 100}, {0, y});
        auto* scroll = row->AddComponent<ScrollView>();
        scroll->vertical = false;
        scroll->elasticity = 0;
        scroll->content = MakeRectObject(name + " items", row, {1000, 100}, {-100, 0}, {0, 0.5f})->rectTransform();
        return scroll;
    }
    ScrollView* columnScroll = nullptr;
    ScrollView* listScroll = nullptr;
    ScrollView* lowScroll = nullptr;
};

TEST_F(ScrollViewports, AnItemScrolledOutOfItsListIsNotHit) {
    struct Case {
        const char* what;
        const char* at;
        Vec2 offset;
        const char* expected;
    } cases[] = {
        {"in view", "b0", {}, "b0"},
        {"out of its row, the column behind it takes the press", "b3", {}, "Column"},
        {"in its row, below the column's viewport", "low", {}, ""},
        {"its part the column's viewport shows", "low", {0, 35}, "low"},
        {"beside the row's content, outside the row", "Caption", {}, "Caption"},
    };
    for (const auto& c : cases) EXPECT_EQ(HitName(ScreenAt(c.at, c.offset)), c.expected) << c.what;
}

TEST_F(ScrollViewports, ScrollingAnItemIntoViewMakesItHittable) {
    Vec2 b3 = ScreenAt("b3");
    listScroll->content->SetAnchoredPosition({-400, 0});
    e.Step(kFrame);
    EXPECT_EQ(HitName(ScreenAt("b3")), "b3");
    EXPECT_EQ(HitName(b3), "Column") << "where it was is the column's again";
    EXPECT_EQ(HitName(ScreenAt("b0")), "Column") << "b0 went out on the left";
}

TEST_F(ScrollViewports, AViewportSetApartClipsInsteadOfTheScrollViewsRectangle) {
    auto* window = MakeRectObject("Window", &listScroll->object(), {120, 100});
    listScroll->viewport = window->rectTransform();
    e.Step(kFrame);
    EXPECT_EQ(HitName(ScreenAt("b1")), "List") << "inside the row, outside its viewport";
    EXPECT_EQ(HitName(ScreenAt("b0")), "b0");
}

TEST_F(ScrollViewports, APressOnARowOutsideTheColumnsViewportDragsNothing) {
    Vec2 at = ScreenAt("low");
    e.device().SetMouse(at, true);
    e.Step(kFrame);
    e.device().SetMouse(at + Vec2{-60, 0}, true);
    e.Step(kFrame);
    e.device().SetMouse(at + Vec2{-60, 0}, false);
    e.Step(kFrame);
    EXPECT_EQ(lowScroll->content->anchoredPosition().x, -100);
    EXPECT_EQ(columnScroll->content->anchoredPosition().y, 150);
    EXPECT_FALSE(e.IsPointerOverInterface());
}

} // namespace
