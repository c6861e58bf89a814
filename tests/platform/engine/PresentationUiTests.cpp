/*
 * Drives buttons, images, text, layouts and scroll views through a stepping engine and checks the
 * state they end up in. UiTest sets up a camera and a canvas; its Press, MoveTo and Release set
 * the mouse on the engine's device and then step one frame, so the widgets meet input during a
 * frame. Wired calls land in UiProbe::Note, which writes to g_notes, the same list the code
 * listeners write to, so one comparison shows both order and target. ScrollTest adds a scroll view
 * with round sizes, which lets the expected positions be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/PresentationTypes.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiLayout.h"
#include "platform/engine/UiScrollView.h"
#include "platform/engine/UiText.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

// Shared by UiProbe and the listeners. At namespace scope the lambdas can reach it without a
// capture. It outlives a single test, so the fixture clears it.
std::vector<std::string> g_notes;

// A target for wired button calls.
class UiProbe : public Behaviour {
public:
    // The object's name is read when the call runs, so the note tells which object received it,
    // even after a copy or a rename.
    void Note(std::string s) { g_notes.push_back(object().name() + ":" + s); }
    static void Reflect(TypeInfo<UiProbe>& t) { t.Method("Note", &UiProbe::Note); }
};

// A canvas over the main camera; with scale factor 1 a canvas pixel is a screen pixel.
class UiTest : public EngineTest {
protected:
    // The registry is a single instance for the whole run while the fixture is built anew for each
    // test, so these registrations are repeated. The name given for UiProbe must match the
    // component name in the AddCall lines.
    UiTest() {
        auto& r = TypeRegistry::Instance();
        RegisterPresentationTypes(r);
        r.Register<UiProbe>("PresentationUiProbe");
        g_notes.clear();
        cam = MakeCamera(5);
        canvas = e.CreateObject("Canvas");
        canvas->MakeRect();
        canvas->AddComponent<Canvas>();
    }
    Object* Rect(const std::string& name, Object* parent, Vec2 size, Vec2 at = {}, Vec2 pivot = {0.5f, 0.5f}) {
        return MakeRectObject(name, parent, size, at, pivot);
    }
    // Gives the screen point of the object's pivot, which is the middle of the rectangle only
    // while the pivot is the default {0.5, 0.5}.
    Vec2 ScreenOf(Object* o) { return cam->WorldToScreenPoint(o->transform().position()).xy(); }
    void Press(Vec2 at) {
        e.device().SetMouse(at, true);
        e.Step(kFrame);
    }
    // Does the same as Press. It counts as a move because the button was already down in the frame
    // before.
    void MoveTo(Vec2 at) {
        e.device().SetMouse(at, true);
        e.Step(kFrame);
    }
    void Release(Vec2 at) {
        e.device().SetMouse(at, false);
        e.Step(kFrame);
    }
    // The UiProbe sits on the button's own object, so a call wired to that object finds its
    // receiver there.
    Button* MakeButton(const std::string& name, Object* parent, Vec2 at = {}) {
        auto* o = Rect(name, parent, {200, 100}, at);
        o->AddComponent<Image>();
        o->AddComponent<UiProbe>();
        return o->AddComponent<Button>();
    }
    Camera* cam = nullptr;
    Object* canvas = nullptr;
};

// ---------------- button ----------------

TEST_F(UiTest, ButtonListenersRunInTheOrderTheyWereAdded) {
    auto* b = MakeButton("Back", canvas);
    b->onClick.AddListener([] { g_notes.push_back("code 1"); });
    // Added between the two listeners on purpose: wired calls and code listeners share one order
    // here, and neither kind runs as a block ahead of the other.
    b->onClick.AddCall({Ref<Object>(&b->object()), "PresentationUiProbe", "Note", Arg::String("wired")});
    b->onClick.AddListener([] { g_notes.push_back("code 2"); });
    Frames(1);
    Tap(ScreenOf(&b->object()));
    EXPECT_EQ(g_notes, (std::vector<std::string>{"code 1", "Back:wired", "code 2"}));

    g_notes.clear();
    b->interactable = false;
    Tap(ScreenOf(&b->object()));
    EXPECT_TRUE(g_notes.empty()) << "a button that is not interactable ignores presses";
    // Invoke goes straight to the list, past the interactable check that stopped the tap, so all
    // three entries run again.
    b->onClick.Invoke();
    EXPECT_EQ(g_notes.size(), 3u) << "code runs the listeners all the same";
}

TEST_F(UiTest, AClickNeedsThePressAndTheReleaseOnTheButton) {
    auto* b = MakeButton("Ok", canvas);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Vec2 on = ScreenOf(&b->object());
    Press(on);
    // The button is 200 wide and reaches 100 to each side of its middle, so 500 to the right is
    // well off it.
    Release(on + Vec2{500, 0});
    EXPECT_EQ(clicks, 0);
    Press(on + Vec2{500, 0});
    Release(on);
    EXPECT_EQ(clicks, 0);
    Tap(on + Vec2{90, 40}); // inside the 200 × 100 rectangle
    EXPECT_EQ(clicks, 1);
    b->SetEnabled(false);
    Tap(on);
    EXPECT_EQ(clicks, 1) << "a disabled button takes no clicks";
}

TEST_F(UiTest, ACopiedButtonKeepsItsWiredCallsButNotTheListenersOfCode) {
    auto* tpl = e.CreateTemplate("Card");
    tpl->MakeRect().SetSizeDelta({200, 100});
    tpl->AddComponent<Image>();
    tpl->AddComponent<UiProbe>();
    auto* b = tpl->AddComponent<Button>();
    // The call targets the template itself. Instantiate has to turn that reference into one to the
    // copy, or the note would carry the name "Card".
    b->onClick.AddCall({Ref<Object>(tpl), "PresentationUiProbe", "Note", Arg::String("pressed")});
    b->onClick.AddListener([] { g_notes.push_back("template listener"); });

    Object* copy = Instantiate(*tpl, canvas);
    copy->SetName("Card 1");
    copy->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(g_notes, (std::vector<std::string>{"Card 1:pressed"})) << "the wired call targets the copy";
}

// ---------------- image and text ----------------

TEST_F(UiTest, ImageFillAmountIsClampedToZeroToOne) {
    // NaN needs its own case because comparisons with it are false, so a clamp made of plain
    // comparisons can let it through. Here it must read as 0, and infinity as 1.
    struct Case {
        float given, read;
    } cases[] = {{0.3f, 0.3f}, {0, 0}, {1, 1}, {-0.5f, 0}, {1.7f, 1},
                 {std::numeric_limits<float>::infinity(), 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    auto* img = Rect("Bar", canvas, {300, 20})->AddComponent<Image>();
    EXPECT_EQ(img->fillAmount(), 1.0f);
    for (const auto& c : cases) {
        img->SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.read) << "given " << c.given;
    }
}

// A tag counts only as digits directly followed by the closing bracket. An empty number, a letter,
// a missing bracket and a number too large for an int are left out, while the text itself stays as
// given.
TEST_F(UiTest, TextKeepsItsStringAndFindsItsSpriteTags) {
    struct Case {
        const char* text;
        std::vector<int> tags;
    } cases[] = {
        {"+5 <sprite=0>", {0}},
        {"<sprite=1><sprite=12> and <sprite=2>", {1, 12, 2}},
        {"no tags", {}},
        {"<sprite=> <sprite=x> <sprite=3 <sprite=99999999999>", {}},
        {"", {}},
    };
    auto* t = Rect("Label", canvas, {300, 50})->AddComponent<Text>();
    for (const auto& c : cases) {
        t->text = c.text;
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->spriteTags(), c.tags) << c.text;
    }
}

// ---------------- layout ----------------

float X(Object* o) { return o->transform().localPosition().x; }
float Y(Object* o) { return o->transform().localPosition().y; }

TEST_F(UiTest, AHorizontalLayoutPlacesChildrenBySiblingOrderAndRebuildsAtOnce) {
    auto* row = Rect("Row", canvas, {600, 100});
    auto* layout = row->AddComponent<HorizontalLayout>();
    // The order is left, right, top: the 10 moves the row's start to -290 and the 5 lowers the
    // tops to 45.
    layout->padding = {10, 0, 5, 0};
    layout->spacing = 5;
    auto* a = Rect("a", row, {100, 50});
    auto* b = Rect("b", row, {50, 80});
    auto* c = Rect("c", row, {80, 20});
    LayoutGroup::RebuildNow(*row->rectTransform());
    // Left edge -300, padding 10; tops at 50 - 5.
    EXPECT_FLOAT_EQ(X(a), -240);
    // a ends at -190 and the spacing of 5 puts b's left edge at -185; half of b's width, 25, gives
    // -160.
    EXPECT_FLOAT_EQ(X(b), -160);
    EXPECT_FLOAT_EQ(X(c), -90);
    EXPECT_FLOAT_EQ(Y(a), 20);
    EXPECT_FLOAT_EQ(Y(b), 5);
    EXPECT_FLOAT_EQ(Y(c), 35);

    a->SetAsLastSibling();
    LayoutGroup::RebuildNow(*row->rectTransform());
    EXPECT_FLOAT_EQ(X(b), -265);
    EXPECT_FLOAT_EQ(X(c), -195);
    // b and c now come first: -290 + 50 + 5 + 80 + 5 is a's left edge at -150, and half its width
    // gives -100.
    EXPECT_FLOAT_EQ(X(a), -100) << "the entry moved last is placed last";

    c->SetActive(false);
    // With c gone, a starts at -290 + 50 + 5 = -235 and sits at -185. Had the scale counted, b
    // would have taken 150 instead of 50.
    b->transform().SetLocalScale({3, 3, 3}); // scale does not count
    Frames(1); // the frame rebuilds by itself
    EXPECT_FLOAT_EQ(X(b), -265);
    EXPECT_FLOAT_EQ(X(a), -185) << "inactive children take no place";
}

TEST_F(UiTest, AVerticalLayoutStacksFromTheTopAndAlignsAcross) {
    struct Case {
        LayoutAlignment align;
        float x;
    } cases[] = {{LayoutAlignment::Start, -150 + 20 + 50}, {LayoutAlignment::Center, 5}, {LayoutAlignment::End, 150 - 10 - 50}};
    // Padding of 20 and 10 leaves the span from -130 to 140, whose middle is 5; that is the Center
    // case.
    for (const auto& k : cases) {
        auto* col = Rect("Col", canvas, {300, 400});
        auto* layout = col->AddComponent<VerticalLayout>();
        layout->padding = {20, 10, 0, 0};
        layout->spacing = 10;
        layout->childAlignment = k.align;
        auto* a = Rect("a", col, {100, 50});
        auto* b = Rect("b", col, {100, 30}, {}, {0.5f, 0});
        LayoutGroup::RebuildAllNow();
        EXPECT_FLOAT_EQ(X(a), k.x);
        EXPECT_FLOAT_EQ(Y(a), 175);
        EXPECT_FLOAT_EQ(Y(b), 200 - 50 - 10 - 30) << "b's pivot is at its bottom";
        // Each case builds its own column, so the old one goes, with a frame to pass, before the
        // next is laid out.
        e.Destroy(col);
        Frames(1);
    }
}

// ---------------- scroll view ----------------

class ScrollTest : public UiTest {
protected:
    // A 200 × 100 view over a 1000 × 100 row whose left edge starts at the view's left edge.
    ScrollTest() {
        view = Rect("List", canvas, {200, 100});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollView>();
        scroll->vertical = false;
        // The pivot is on the left edge, so the anchored x is the position of that edge: -100 is
        // the left edge of the 200 wide view.
        auto* content = Rect("Content", view, {1000, 100}, {-100, 0}, {0, 0.5f});
        scroll->content = content->rectTransform();
        Frames(1);
    }
    float ContentX() { return scroll->content->anchoredPosition().x; }
    Object* view = nullptr;
    ScrollView* scroll = nullptr;
};

// The content can travel 1000 - 200 = 800, so x is -100 - 800 times the position: 0.25 gives -300.
TEST_F(ScrollTest, NormalisedPositionsMapTheContentOntoTheView) {
    struct Case {
        float normalized, contentX;
    } cases[] = {{0, -100}, {1, -900}, {0.5f, -500}, {0.25f, -300}};
    for (const auto& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.normalized);
        EXPECT_NEAR(ContentX(), c.contentX, 1e-2f) << c.normalized;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized, 1e-4f);
    }
    // A column: 1 is the top.
    auto* col = Rect("Column", canvas, {100, 100});
    auto* sv = col->AddComponent<ScrollView>();
    // The pivot is at the top, and y = 50 lines it up with the top of the 100 high view. Scrolling
    // to the bottom raises it by 500 - 100 = 400, to 450.
    auto* content = Rect("Items", col, {100, 500}, {0, 50}, {0.5f, 1});
    sv->content = content->rectTransform();
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 1, 1e-4f);
    sv->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->rectTransform()->anchoredPosition().y, 450, 1e-2f);
    EXPECT_NEAR(sv->horizontalNormalizedPosition(), 0, 1e-4f) << "content no wider than the view";
}

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointer) {
    scroll->elasticity = 0;
    Vec2 at = ScreenOf(view);
    Press(at);
    MoveTo(at + Vec2{-30, 7});
    MoveTo(at + Vec2{-60, 12});
    EXPECT_TRUE(scroll->dragging());
    Release(at + Vec2{-60, 12});
    // The full 60 of the drag counts, including the part covered before the threshold was passed.
    EXPECT_NEAR(ContentX(), -160, 1e-2f);
    EXPECT_EQ(scroll->content->anchoredPosition().y, 0) << "a horizontal list does not move up and down";

    Press(at + Vec2{-5, 0});
    MoveTo(at);
    Release(at);
    EXPECT_NEAR(ContentX(), -160, 1e-2f) << "a press that moves less than the threshold is no drag";

    Vec2 outside = ScreenOf(view) + Vec2{0, 300};
    Press(outside);
    MoveTo(outside + Vec2{-100, 0});
    Release(outside + Vec2{-100, 0});
    EXPECT_NEAR(ContentX(), -160, 1e-2f) << "a press outside the view does not scroll it";
}

TEST_F(ScrollTest, ContentPulledPastTheEdgeSpringsBackUnlessElasticityIsZero) {
    Vec2 at = ScreenOf(view);
    scroll->elasticity = 0.1f;
    Press(at);
    // The content already rests at its left limit, so any pull to the right goes past the edge.
    MoveTo(at + Vec2{80, 0});
    Release(at + Vec2{80, 0});
    EXPECT_GT(ContentX(), -100) << "pulled beyond the left edge";
    Seconds(1);
    EXPECT_NEAR(ContentX(), -100, 1e-2f);

    scroll->elasticity = 0;
    // This is 80 beyond the limit of -100. With elasticity 0 nothing pulls the content back.
    scroll->content->SetAnchoredPosition({-20, 0});
    Seconds(1);
    EXPECT_NEAR(ContentX(), -20, 1e-2f);
}

TEST_F(ScrollTest, ADragOverAButtonInTheListDoesNotClickIt) {
    // Centred on the view: 100 from the content's left edge.
    auto* b = MakeButton("Entry", &scroll->content->object(), {-400, 0});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Vec2 at = ScreenOf(&b->object());
    Press(at);
    MoveTo(at + Vec2{-40, 0});
    // Back on the starting point, the release lands on the button again, so only the drag in
    // between can be what prevents the click.
    MoveTo(at);
    Release(at);
    EXPECT_EQ(clicks, 0);
    // The flag is still set after the release; the next press starts it afresh, as the last check
    // shows.
    EXPECT_TRUE(scroll->draggedThisPress());
    Tap(at);
    EXPECT_EQ(clicks, 1) << "a press that stays put clicks";
    EXPECT_FALSE(scroll->draggedThisPress());
}

} // namespace
