/*
 * Tests small behaviour components one at a time in short-lived scenes. A test passes a builder to
 * Load, which fills the test's own pointers, then switches objects off and on, steps the clock or
 * sends input, and reads the result. The builders capture the test's locals by reference, so a
 * scene has to be loaded within the test that registers it. Effects of the first enabling can be
 * checked straight after Load, while tweens, visibility and destruction need time in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Helpers/AnimationEventCaller.h"
#include "core/Helpers/CarsMove.h"
#include "core/Helpers/CloseSelf.h"
#include "core/Helpers/ContentReset.h"
#include "core/Helpers/ContentSizeOnEnable.h"
#include "core/Helpers/PositonSetting.h"
#include "core/Helpers/ScrollNormalizedPosition.h"
#include "core/Helpers/ShutYourself.h"
#include "core/Helpers/SpriteSkinController.h"
#include "core/Singelton/SingeltonBase.h"
#include "core/UI/ButtonAnimation.h"
#include "core/UI/HomeButton.h"
#include "core/UI/Pivotexamlle.h"
#include "game/GameTypes.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiScrollView.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;
using engine::Vec3;

class InterfaceScriptTest : public testing_support::EngineTest {
protected:
    // Builds a scene with `build` and loads it; creation callbacks have run when it returns.
    void Load(std::function<void(engine::Engine&)> build, int number = 1) {
        e.RegisterScene(number, std::move(build));
        e.LoadSceneNow(number);
    }
};

// ---------------- scroll resets ----------------

TEST_F(InterfaceScriptTest, ContentResetPutsScrolledContentBackAtYZeroKeepingXAndZ) {
    game::ContentReset* reset = nullptr;
    Load([&](engine::Engine& en) {
        auto* o = en.CreateObject("Content");
        o->transform().SetLocalPosition({3, 7, 2});
        reset = o->AddComponent<game::ContentReset>();
    });
    EXPECT_EQ(reset->transform().localPosition(), (Vec3{3, 0, 2}));

    reset->transform().SetLocalPosition({-1, 4, 5});
    // Switching off and on repeats the enabling, the same moment that brought y from 7 to 0 at
    // load.
    reset->object().SetActive(false);
    reset->object().SetActive(true);
    EXPECT_EQ(reset->transform().localPosition(), (Vec3{-1, 0, 5}));
    reset->transform().SetLocalPosition({2, -9, 1});
    reset->ResetPos();
    EXPECT_EQ(reset->transform().localPosition(), (Vec3{2, 0, 1}));
}

struct ScrollScene {
    engine::ScrollView* view = nullptr;
    Object* holder = nullptr;
};

// Content 1000 high in a view of 100 leaves 900 to scroll, without which a scroll position of 0 or
// 1 would mean nothing. The holder is returned so that a test can hide it before adding
// components.
ScrollScene MakeScroll(engine::Engine& en) {
    auto* o = en.CreateObject("Scroll");
    o->MakeRect().SetSizeDelta({100, 100});
    auto* view = o->AddComponent<engine::ScrollView>();
    auto* content = en.CreateObject("Content", o);
    content->MakeRect().SetSizeDelta({100, 1000});
    view->content = content->rectTransform();
    return {view, o};
}

TEST_F(InterfaceScriptTest, ScrollResetsScrollToTheTopWhenEnabled) {
    ScrollScene own, other;
    game::ScrollNormalizedPosition* withView = nullptr;
    game::ScrollNormalizedPosition* without = nullptr;
    game::ContentSizeOnEnable* sizeReset = nullptr;
    Load([&](engine::Engine& en) {
        own = MakeScroll(en);
        // Hidden before the component is added, so its first enabling comes when the test shows
        // the holder and not during the load.
        own.holder->SetActive(false);
        sizeReset = own.holder->AddComponent<game::ContentSizeOnEnable>();
        other = MakeScroll(en);
        auto* o = en.CreateObject("Resetter");
        o->SetActive(false);
        withView = o->AddComponent<game::ScrollNormalizedPosition>();
        withView->myScrollRect = other.view;
        auto* bare = en.CreateObject("Bare");
        bare->SetActive(false);
        without = bare->AddComponent<game::ScrollNormalizedPosition>();
    });
    // 0 is the bottom and 1 the top, so both views start from the far end.
    own.view->SetVerticalNormalizedPosition(0);
    other.view->SetVerticalNormalizedPosition(0);

    own.holder->SetActive(true);
    EXPECT_EQ(sizeReset->rect.Get(), own.view);
    EXPECT_NEAR(own.view->verticalNormalizedPosition(), 1, 1e-4);
    own.view->SetVerticalNormalizedPosition(0.3f);
    sizeReset->ResetScrollPos();
    EXPECT_NEAR(own.view->verticalNormalizedPosition(), 1, 1e-4);

    withView->object().SetActive(true);
    EXPECT_NEAR(other.view->verticalNormalizedPosition(), 1, 1e-4);
    without->object().SetActive(true); // no scroll view: nothing to do
    EXPECT_TRUE(without->isActiveAndEnabled());
}

// ---------------- position, button, vehicle ----------------

TEST_F(InterfaceScriptTest, PositonSettingMovesOntoItsTargetWheneverEnabled) {
    game::PositonSetting* setting = nullptr;
    Object* target = nullptr;
    Load([&](engine::Engine& en) {
        auto* parent = en.CreateObject("Parent");
        parent->transform().SetPosition({10, 0, 0});
        target = en.CreateObject("Target", parent);
        target->transform().SetLocalPosition({1, 2, 3});
        setting = en.CreateObject("Follower")->AddComponent<game::PositonSetting>();
        // Set after AddComponent and still in time, because the first move runs once the builder
        // is through. The target sits at local x 1 under a parent at 10, so the follower must land
        // at world x 11, not 1.
        setting->posSet = &target->transform();
    });
    EXPECT_EQ(setting->transform().position(), (Vec3{11, 2, 3}));
    target->transform().SetPosition({-4, 5, -6});
    setting->object().SetActive(false);
    setting->object().SetActive(true);
    EXPECT_EQ(setting->transform().position(), (Vec3{-4, 5, -6}));
}

class ButtonAnimationTest : public InterfaceScriptTest {
protected:
    // Hides the inherited Load, which is why the call inside has to name its class.
    void Load(float percentage) {
        InterfaceScriptTest::Load([&, percentage](engine::Engine& en) {
            auto* picture = en.CreateObject("Picture");
            picture->transform().SetLocalScale({2, 4, 1});
            auto* o = en.CreateObject("Button");
            button = o->AddComponent<game::ButtonAnimation>();
            button->percentage = percentage;
            button->item = &picture->transform();
        });
        item = button->item.Get();
    }
    game::ButtonAnimation* button = nullptr;
    engine::Transform* item = nullptr;
};

// With 20 per cent the scale goes from 2 and 4 to 2 * 0.2 = 0.4 and 4 * 0.2 = 0.8. The 0.2 seconds
// after each event are enough for the tween to end.
TEST_F(ButtonAnimationTest, PressShrinksToTheShareAndReleaseRestoresTheFirstScale) {
    Load(20);
    button->OnPointerDown(nullptr);
    Seconds(0.2);
    EXPECT_NEAR(item->localScale().x, 0.4f, 1e-4);
    EXPECT_NEAR(item->localScale().y, 0.8f, 1e-4);
    button->OnPointerUp(nullptr);
    Seconds(0.2);
    EXPECT_NEAR(item->localScale().x, 2, 1e-4);
    EXPECT_NEAR(item->localScale().y, 4, 1e-4);
}

TEST_F(ButtonAnimationTest, PressDuringTheReleaseShrinksFromThePartlyRestoredScale) {
    Load(20);
    button->OnPointerDown(nullptr);
    Seconds(0.2);
    button->OnPointerUp(nullptr);
    Seconds(0.05);
    float partly = item->localScale().x;
    // Guards the premise: at 0.05 seconds the release must be under way but not done, or the test
    // would merely repeat the plain press.
    ASSERT_GT(partly, 0.4f);
    ASSERT_LT(partly, 2.0f);
    button->OnPointerDown(nullptr);
    Seconds(0.2);
    // The press takes its share of the scale it finds, while the release goes back to the first
    // scale of 2, so interrupted presses do not shrink the picture for good.
    EXPECT_NEAR(item->localScale().x, partly * 0.2f, 1e-3);
    button->OnPointerUp(nullptr);
    Seconds(0.2);
    EXPECT_NEAR(item->localScale().x, 2, 1e-4);
}

TEST_F(ButtonAnimationTest, AHundredPerCentLeavesThePictureAsItIs) {
    Load(100);
    button->OnPointerDown(nullptr);
    Seconds(0.2);
    EXPECT_NEAR(item->localScale().x, 2, 1e-4);
    EXPECT_NEAR(item->localScale().y, 4, 1e-4);
}

TEST_F(InterfaceScriptTest, CarIsHiddenOnlyDuringItsReturnAndLoopsForEver) {
    game::CarsMove* car = nullptr;
    Load([&](engine::Engine& en) {
        auto* goal = en.CreateObject("Goal");
        goal->transform().SetPosition({30, 0, 0});
        auto* o = en.CreateObject("Car");
        o->transform().SetPosition({0, 0, 0});
        car = o->AddComponent<game::CarsMove>();
        car->_destination = &goal->transform();
    });
    Object& o = car->object();
    std::vector<double> hiddenAt;
    double t = 0;
    const double dt = 0.05;
    while (t < 95) {
        e.Step(dt);
        t += dt;
        if (!o.activeSelf()) hiddenAt.push_back(t);
        // t is a sum of steps of 0.05 and need not land exactly on 15; half a step of tolerance
        // picks the one step nearest to it, about halfway along the trip.
        if (std::abs(t - 15) < dt / 2) {
            EXPECT_GT(o.transform().position().x, 1);
            EXPECT_LT(o.transform().position().x, 29);
        }
        if (std::abs(t - 31.5) < dt / 2) {
            EXPECT_LT(o.transform().position().x, 1); // back at the start
        }
    }
    ASSERT_FALSE(hiddenAt.empty());
    // Two returns in 95 s: from 30 s to 31 s and one loop (61 s) later.
    std::vector<double> first, second;
    for (double h : hiddenAt) (h < 60 ? first : second).push_back(h);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NEAR(first.front(), 30, 0.2);
    EXPECT_NEAR(first.back(), 31, 0.2);
    EXPECT_NEAR(second.front(), 91, 0.2);
    EXPECT_NEAR(second.back(), 92, 0.2);
}

// The car's round (30 s there, 1 s back hidden, 30 s there again) never stops repeating.
TEST_F(InterfaceScriptTest, CarKeepsGoingRoundLongAfterItsFirstRounds) {
    game::CarsMove* car = nullptr;
    Load([&](engine::Engine& en) {
        auto* goal = en.CreateObject("Goal");
        goal->transform().SetPosition({30, 0, 0});
        car = en.CreateObject("Car")->AddComponent<game::CarsMove>();
        car->_destination = &goal->transform();
    });
    int returns = 0;
    bool shown = true;
    // The bound is 386 seconds. Returns begin at 30, 91, 152, 213, 274 and 335, which makes six,
    // and the seventh would come at 396.
    for (double t = 0; t < 61 * 6 + 20; t += 0.25) {
        e.Step(0.25);
        // Counts the change from shown to hidden, not the hidden steps, of which a one second
        // return has several at 0.25 seconds each.
        if (shown && !car->object().activeSelf()) ++returns;
        shown = car->object().activeSelf();
    }
    EXPECT_EQ(returns, 6);
}

// ---------------- self-hiding objects and the event relay ----------------

TEST_F(InterfaceScriptTest, CloseSelfHidesHalfASecondAfterItsFirstFrameOnlyOnce) {
    game::CloseSelf* early = nullptr;
    game::CloseSelf* interrupted = nullptr;
    Load([&](engine::Engine& en) {
        early = en.CreateObject("Early")->AddComponent<game::CloseSelf>();
        interrupted = en.CreateObject("Interrupted")->AddComponent<game::CloseSelf>();
    });
    Seconds(0.3);
    EXPECT_TRUE(early->object().activeSelf());
    // Switching the object off in mid wait drops the wait, and enabling it later does not start a
    // new one.
    interrupted->object().SetActive(false);
    Seconds(0.4);
    EXPECT_FALSE(early->object().activeSelf());

    // Enabled again later: neither repeats the wait.
    early->object().SetActive(true);
    interrupted->object().SetActive(true);
    Seconds(1);
    EXPECT_TRUE(early->object().activeSelf());
    EXPECT_TRUE(interrupted->object().activeSelf());
}

TEST_F(InterfaceScriptTest, AnimationEventRunsTheListenersOfItsIndexInOrder) {
    // The call added below names its component type and method by strings, so the types have to be
    // registered first.
    game::RegisterGameTypes();
    game::AnimationEventCaller* caller = nullptr;
    Object* door = nullptr;
    std::vector<std::string> ran;
    Load([&](engine::Engine& en) {
        door = en.CreateObject("Door");
        door->AddComponent<game::ShutYourself>();
        caller = en.CreateObject("Clip")->AddComponent<game::AnimationEventCaller>();
        caller->events.resize(2);
        caller->events[0].AddListener([&] { ran.push_back("0a"); });
        caller->events[0].AddListener([&] { ran.push_back("0b"); });
        // One event can hold a call bound by name and a plain listener. Hiding the door proves
        // that the first ran, the mark that the second did.
        caller->events[1].AddCall({engine::Ref<Object>(door), "ShutYourself", "ShutYourselfEvent", engine::Arg::None()});
        caller->events[1].AddListener([&] { ran.push_back("1"); });
    });
    caller->InvokeEvents(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"0a", "0b"}));
    EXPECT_TRUE(door->activeSelf());
    caller->InvokeEvents(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"0a", "0b", "1"}));
    EXPECT_FALSE(door->activeSelf());
}

TEST_F(InterfaceScriptTest, AnimationEventOutsideTheListIsLoggedAndIgnored) {
    game::AnimationEventCaller* caller = nullptr;
    int ran = 0;
    Load([&](engine::Engine& en) {
        caller = en.CreateObject("Clip")->AddComponent<game::AnimationEventCaller>();
        caller->events.resize(1);
        caller->events[0].AddListener([&] { ++ran; });
    });
    // With one event, 0 is the sole valid index: -1 lies just below, 1 just past the end and 7 far
    // past it.
    for (int index : {-1, 1, 7}) {
        engine::Log::ClearCaptured();
        caller->InvokeEvents(index);
        EXPECT_TRUE(engine::Log::Contains("no event " + std::to_string(index))) << index;
    }
    EXPECT_EQ(ran, 0);
}

// ---------------- visibility-driven objects ----------------

TEST_F(InterfaceScriptTest, HomeButtonCarriesTheShopButtonWithIt) {
    game::HomeButton* home = nullptr;
    Object* shop = nullptr;
    Load([&](engine::Engine& en) {
        shop = en.CreateObject("Shop");
        // Off at first, so that being shown after the load is the work of the home button's
        // enabling.
        shop->SetActive(false);
        home = en.CreateObject("Home")->AddComponent<game::HomeButton>();
        home->shopButton = shop;
    });
    EXPECT_TRUE(shop->activeSelf());
    home->object().SetActive(false);
    EXPECT_FALSE(shop->activeSelf());
    home->object().SetActive(true);
    EXPECT_TRUE(shop->activeSelf());
}

struct SkinCase {
    const char* name;
    bool parented;
};

class SpriteSkinTest : public InterfaceScriptTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SpriteSkinTest, AnimatorRunsOnlyWhileTheCharacterIsOnScreen) {
    engine::Animator* animator = nullptr;
    game::SpriteSkinController* skin = nullptr;
    Load([&](engine::Engine& en) {
        MakeCamera(5);
        auto* body = en.CreateObject("Body");
        auto* limb = en.CreateObject("Limb", body);
        // Parented, the animator sits on the body, one level above the script; otherwise on the
        // limb itself. Either way the sprite on the limb decides what is visible.
        animator = (GetParam().parented ? body : limb)->AddComponent<engine::Animator>();
        limb->AddComponent<engine::SpriteRenderer>()->sprite = "Arm";
        skin = limb->AddComponent<game::SpriteSkinController>();
        skin->isParented = GetParam().parented;
    });
    EXPECT_EQ(skin->anim.Get(), animator);
    // The load alone leaves the animator off; it takes frames, in which visibility is worked out,
    // to start it.
    EXPECT_FALSE(animator->enabled());
    Frames(2);
    EXPECT_TRUE(animator->enabled());
    // Just the limb moves, far outside the camera's view. With a parented animator the body stays
    // in place and its animator must stop all the same.
    skin->transform().SetPosition({100, 0, 0});
    Frames(2);
    EXPECT_FALSE(animator->enabled());
    skin->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(animator->enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSkinTest,
                         ::testing::Values(SkinCase{"OwnAnimator", false}, SkinCase{"ParentsAnimator", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceScriptTest, PivotexamlleTweensThePivotOnEveryPress) {
    game::Pivotexamlle* pivot = nullptr;
    Load([&](engine::Engine& en) {
        auto* image = MakeRectObject("Image", nullptr, {100, 100});
        pivot = en.CreateObject("Pivot")->AddComponent<game::Pivotexamlle>();
        pivot->_image = image->rectTransform();
    });
    Frames(1);
    // Read before the press, because the expected pivot comes from the position the image had
    // then: x as it is and y raised by 0.5.
    Vec3 p = pivot->_image->position();
    e.device().SetMouse({10, 10}, true);
    Frames(1);
    e.device().SetMouse({10, 10}, false);
    Seconds(0.3);
    EXPECT_NEAR(pivot->_image->pivot().x, p.x, 1e-4);
    EXPECT_NEAR(pivot->_image->pivot().y, p.y + 0.5f, 1e-4);
}

// ---------------- singleton bases ----------------

class Keeper : public Utils::SingeltonBase<Keeper> {};
// Passing the class to its own base gives each singleton type a separate instance slot. Keeper
// goes with its scene, Lasting stays across loads.
class Lasting : public Utils::SingeltonBaseDontDestroy<Lasting> {};

TEST_F(InterfaceScriptTest, ASecondSingletonDestroysItselfAndTheFirstKeepsThePlace) {
    EXPECT_EQ(Keeper::Instance(), nullptr);
    Keeper *first = nullptr, *second = nullptr;
    Object* secondObject = nullptr;
    Load([&](engine::Engine& en) {
        first = en.CreateObject("First")->AddComponent<Keeper>();
        secondObject = en.CreateObject("Second");
        second = secondObject->AddComponent<Keeper>();
    });
    // Taken before the frame in which the component goes. From then on the raw pointer must not be
    // used, while the Ref turns false.
    engine::Ref<Keeper> secondRef(second);
    EXPECT_EQ(Keeper::Instance(), first);
    Frames(1);
    EXPECT_FALSE(secondRef);
    engine::Ref<Object> kept(secondObject);
    EXPECT_TRUE(kept); // the object stays, only the component goes
    EXPECT_EQ(Keeper::Instance(), first);

    // An empty second scene removes the first; the place must be freed and not keep pointing at a
    // destroyed component.
    Load([](engine::Engine&) {}, 2);
    Frames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr); // gone with its scene
}

TEST_F(InterfaceScriptTest, DontDestroySingletonOutlivesSceneLoads) {
    Lasting* lasting = nullptr;
    Load([&](engine::Engine& en) { lasting = en.CreateObject("Lasting")->AddComponent<Lasting>(); });
    // The second scene brings its own copy, which has to give way to the one carried over. The
    // first pointer stays valid as that object is persistent, and the count of 1 shows that the
    // copy is gone.
    Load([&](engine::Engine& en) { en.CreateObject("Copy")->AddComponent<Lasting>(); }, 2);
    Frames(1);
    EXPECT_EQ(Lasting::Instance(), lasting);
    EXPECT_EQ(lasting->object().residence(), engine::Residence::Persistent);
    EXPECT_EQ(e.FindObjectsOfType<Lasting>().size(), 1u);
}

} // namespace
