// The first-run guidance: the first tutorial's start, the drag and zoom hints' timers, the
// magnifier pulse, the shop hint and the interactive tutorial's city extras, each with its flag.
#include <gtest/gtest.h>

#include "core/Managers/MagnifierTutorial.h"
#include "core/UI/InteractiveTutorial.h"
#include "core/UI/ShopPanelTut.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"
#include "tests/core/MapTestScene.h"

namespace {

using namespace map_testing;
using engine::Prefs;
using game::MagnifierTutorial;

// A controller whose default state is "Idle"; "Pulse" and "Show" are reached by hand or by
// the trigger "ShopTut".
engine::AnimatorController HintController() {
    // The only transition runs from Idle to Show, and nothing leads out of Show or Pulse. A test
    // that later sees Show therefore knows the trigger fired, and one that finds Idle again after
    // Pulse knows the script put it back.
    engine::AnimatorController c;
    c.parameters.push_back({.name = "ShopTut", .type = engine::AnimatorParameterType::Trigger});
    c.states.push_back({.name = "Idle", .length = 1, .loop = true, .events = {}});
    c.states.push_back({.name = "Pulse", .length = 1, .loop = true, .events = {}});
    c.states.push_back({.name = "Show", .length = 1, .loop = true, .events = {}});
    engine::AnimatorTransition t;
    t.from = "Idle";
    t.to = "Show";
    t.conditions.push_back({.parameter = "ShopTut", .mode = engine::ConditionMode::True});
    c.transitions.push_back(t);
    c.defaultState = "Idle";
    return c;
}

// ---- magnifier pulse ----

class MagnifierPulse : public testing_support::EngineTest {
protected:
    // Game statics outlive a single test, so they are reset on both sides: before, to start from
    // known values, and after, so that nothing left behind reaches the next test.
    MagnifierPulse() : controller(HintController()) { game::ResetGameStatics(); }
    ~MagnifierPulse() override { game::ResetGameStatics(); }

    // The magnifier button with its pulse animator (off, as the scene has it) and the script.
    void MakeButton(bool active = true) {
        // The script is handed no reference to the animator, so the animator is in place, with its
        // controller set and playback off, before the script is added. The active state is set
        // earlier still, so a button made hidden gives the script no active moment.
        button = e.CreateObject("MagnifierButton");
        button->SetActive(active);
        anim = button->AddComponent<engine::Animator>();
        anim->controller = &controller;
        anim->SetEnabled(false);
        pulse = button->AddComponent<MagnifierTutorial>();
    }
    // An enabled animator on a hidden object does not count as pulsing, so both halves are needed.
    bool Pulsing() const { return anim->enabled() && button->activeInHierarchy(); }

    // The animator is given this object's address, so it lives in the fixture and not in
    // MakeButton.
    engine::AnimatorController controller;
    engine::Object* button = nullptr;
    engine::Animator* anim = nullptr;
    MagnifierTutorial* pulse = nullptr;
};

struct PulseCase {
    const char* name;
    // A value of -1 leaves the key unwritten, which keeps an absent flag apart from a stored 0.
    int clickedOnce, timerDone;
    bool pulsingAtOnce, pulsingAfterAMinute;
};

class MagnifierPulseFlags : public MagnifierPulse, public testing::WithParamInterface<PulseCase> {};

TEST_P(MagnifierPulseFlags, StoredFlagsDecideWhenThePulseStarts) {
    auto c = GetParam();
    // The flags are stored before the button exists, because the script has to meet them when it
    // starts.
    if (c.clickedOnce >= 0) Prefs::SetInt("MagnifierClickedOnce", c.clickedOnce);
    if (c.timerDone >= 0) Prefs::SetInt("timerhasdone", c.timerDone);
    MakeButton();
    Frames(1);
    EXPECT_EQ(Pulsing(), c.pulsingAtOnce);
    // Sixty seconds is well past the 45 second wait, so a pulse still off by then is held back by
    // the stored click and not by the clock.
    Seconds(60);
    EXPECT_EQ(Pulsing(), c.pulsingAfterAMinute);
    // The script is off only where the stored click is 1. For Fresh, -1 != 1 holds, so it stays
    // enabled even after the pulse has begun.
    EXPECT_EQ(pulse->enabled(), c.clickedOnce != 1);
}

// The last two cases differ only in the timer flag and expect the same result: a stored click
// outranks a finished timer.
INSTANTIATE_TEST_SUITE_P(, MagnifierPulseFlags,
                         testing::Values(PulseCase{"Fresh", -1, -1, false, true},
                                         PulseCase{"StartedOnAnEarlierMap", 0, 1, true, true},
                                         PulseCase{"UsedBefore", 1, 0, false, false},
                                         PulseCase{"UsedAfterItStarted", 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagnifierPulse, StartsOnlyAfterFortyFiveSecondsOnTheMapAndRemembersIt) {
    MakeButton();
    // The two waits straddle the limit: at 44.5 seconds nothing is shown or stored, at 45.5 both
    // have happened.
    Seconds(44.5);
    EXPECT_FALSE(Pulsing());
    EXPECT_FALSE(Prefs::HasKey("timerhasdone"));
    Seconds(1);
    EXPECT_TRUE(Pulsing());
    EXPECT_EQ(Prefs::GetInt("timerhasdone", 0), 1);
}

TEST_F(MagnifierPulse, ResetStopsItForGoodAndRewindsThePose) {
    MakeButton();
    Seconds(46);
    ASSERT_TRUE(Pulsing());
    // Moves the animator away from its default state. Otherwise it would be in Idle already, and
    // the state check below would hold without any rewind.
    anim->Play("Pulse", 0.3f);
    // No frame runs between this call and the checks, so the stop, the rewind and the stored click
    // must all happen inside Raise.
    MagnifierTutorial::resetMagnifierTutorial.Raise();
    EXPECT_FALSE(anim->enabled());
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(Prefs::GetInt("MagnifierClickedOnce", 0), 1);

    // The next map's button starts without the pulse.
    button->SetActive(false);
    // By now timerhasdone is 1 as well, so only the stored click keeps the pulse from starting at
    // once when the object comes back.
    button->SetActive(true);
    Seconds(60);
    EXPECT_FALSE(Pulsing());
}

// Ten seconds before the reset and sixty after make 70, past the limit, yet timerhasdone stays
// unwritten: the reset ends the count itself and does not just hide its result.
TEST_F(MagnifierPulse, ResetBeforeTheTimeKeepsThePulseFromEverStarting) {
    MakeButton();
    Seconds(10);
    MagnifierTutorial::resetMagnifierTutorial.Raise();
    Seconds(60);
    EXPECT_FALSE(Pulsing());
    EXPECT_FALSE(Prefs::HasKey("timerhasdone"));
}

// An event raised while the button is hidden stores no click, so the pulse can still come later.
// Hidden time is not counted either: 60 + 44 = 104 seconds would be far past the limit, but the
// animator is still off, and it runs only once 46 active seconds have passed.
TEST_F(MagnifierPulse, AHiddenButtonNeitherCountsNorListens) {
    MakeButton(false);
    Seconds(60);
    MagnifierTutorial::resetMagnifierTutorial.Raise();
    EXPECT_FALSE(Prefs::HasKey("MagnifierClickedOnce"));
    button->SetActive(true);
    Seconds(44);
    EXPECT_FALSE(anim->enabled());
    Seconds(2);
    EXPECT_TRUE(Pulsing());
}

// The count on the map stops the pulse past 45 finds, on the worlds map only.
struct FindsCase {
    const char* name;
    Levels map;
    // The count after the tested find; the test stores one less beforehand.
    float finds;
    bool stopped;
};

class PulseAndFinds : public MapTest, public testing::WithParamInterface<FindsCase> {};

TEST_P(PulseAndFinds, TheFortySixthFindOnWorldsStopsThePulse) {
    auto c = GetParam();
    // The map type and the finished interactive tutorial are set before Load, so the map starts
    // with both in place.
    record.levelType = c.map;
    Prefs::SetInt("InteractiveComplete", 1);
    Load(2);
    auto* button = e.CreateObject("MagnifierButton");
    button->AddComponent<MagnifierTutorial>();
    // For WorldsFortySixth, 45 is stored and the find makes it 46, which is past 45 and writes the
    // flag. For WorldsFortyFifth, 44 becomes 45, which is not past it, so the flag stays 0.
    SetStoredCount(c.finds - 1);
    Find();
    EXPECT_EQ(Prefs::GetInt("MagnifierClickedOnce", 0), c.stopped ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, PulseAndFinds,
                         testing::Values(FindsCase{"WorldsFortySixth", Levels::WORLDS, 46, true},
                                         FindsCase{"WorldsFortyFifth", Levels::WORLDS, 45, false},
                                         FindsCase{"VillageFortySixth", Levels::VILLAGE, 46, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- shop hint ----

class ShopHint : public testing_support::EngineTest {
protected:
    ShopHint() : controller(HintController()) {}
    // The hint object inside the hidden purchase panel.
    void MakePanel() {
        // The panel is hidden before the hint is created under it, so the hint's script is added
        // in an inactive hierarchy and does not start until a test opens the panel.
        panel = e.CreateObject("PurchasePanel");
        panel->SetActive(false);
        hint = e.CreateObject("ShopHint", panel);
        anim = hint->AddComponent<engine::Animator>();
        anim->controller = &controller;
        hint->AddComponent<game::ShopPanelTut>();
    }
    engine::AnimatorController controller;
    engine::Object *panel = nullptr, *hint = nullptr;
    engine::Animator* anim = nullptr;
};

TEST_F(ShopHint, PlaysOnceASecondAfterThePanelFirstOpens) {
    MakePanel();
    Seconds(3);
    EXPECT_FALSE(Prefs::HasKey("ShopButtonTut"));
    panel->SetActive(true);
    // The flag is written within two frames of opening, while the animator is still in Idle. It
    // records that the panel was opened, not that the animation was played.
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("ShopButtonTut", 0), 1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    Seconds(1.1);
    EXPECT_TRUE(anim->IsInState("Show"));
}

TEST_F(ShopHint, NeverPlaysOnceDone) {
    Prefs::SetInt("ShopButtonTut", 1);
    MakePanel();
    panel->SetActive(true);
    Seconds(2);
    // Two checks are needed: a trigger already used would have left the animator in Show, and one
    // still waiting would read as set.
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->GetTrigger("ShopTut"));
}

// ---- interactive tutorial on the city map ----

struct CityCase {
    const char* name;
    Levels level;
    bool opened;
};

class InteractiveTutorialExtras : public testing_support::EngineTest, public testing::WithParamInterface<CityCase> {};

TEST_P(InteractiveTutorialExtras, OnlyTheCityOpensItsMusiciansAndBalloon) {
    auto c = GetParam();
    game::SceneController::activeLevel(c.level);
    auto* musicians = e.CreateObject("Musicians")->AddComponent<engine::TapArea>();
    auto* balloon = e.CreateObject("Balloon")->AddComponent<engine::TapArea>();
    // The areas and the effect start off, so an expected true can only come from the script.
    musicians->enabled = balloon->enabled = false;
    auto* effect = e.CreateObject("Effect");
    effect->SetActive(false);
    auto* panel = e.CreateObject("InteractiveTutorial")->AddComponent<game::InteractiveTutorial>();
    // These fields can be filled only after AddComponent has returned, so the script must not need
    // them before the first frame.
    panel->musicianColl = musicians;
    panel->balloncoll = balloon;
    panel->effect = effect;
    Frames(1);
    EXPECT_EQ(musicians->enabled, c.opened);
    EXPECT_EQ(balloon->enabled, c.opened);
    EXPECT_EQ(effect->activeSelf(), c.opened);
    // Instance is set on each tested level, also where the extras stay closed.
    EXPECT_EQ(game::InteractiveTutorial::Instance.Get(), panel);
}

INSTANTIATE_TEST_SUITE_P(, InteractiveTutorialExtras,
                         testing::Values(CityCase{"City", Levels::CITY, true}, CityCase{"Worlds", Levels::WORLDS, false},
                                         CityCase{"CityHard", Levels::CITYHARD, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- first tutorial and the hint timers on the map ----

class MapTutorials : public MapTest {
protected:
    // Null until LoadMap has run; zoomHint stays null when the map is loaded without that hint.
    engine::Object *first = nullptr, *second = nullptr, *dragHint = nullptr, *zoomHint = nullptr;

    void LoadMap(int scene, bool withZoomHint = true) {
        // The builder is kept in extra after LoadMap returns, so withZoomHint is captured by
        // value. It must be assigned before Load, which builds the scene with it.
        extra = [this, withZoomHint](engine::Engine& en) {
            auto* g = en.FindObjectOfType<GameManager>();
            auto hidden = [&en](const char* name) {
                auto* o = en.CreateObject(name);
                o->SetActive(false);
                return o;
            };
            g->_firstTutorial = first = hidden("FirstTutorial");
            g->_secondTutorial = second = hidden("SecondTutorial");
            g->dragTutorial = dragHint = hidden("DragHint");
            zoomHint = withZoomHint ? hidden("ZoomHint") : nullptr;
            g->zoomTutorial = zoomHint;
        };
        Load(scene);
    }
};

struct FirstTutorialCase {
    const char* name;
    int scene;
    int done;
    bool shown;
};

class FirstTutorialStart : public MapTutorials, public testing::WithParamInterface<FirstTutorialCase> {};

TEST_P(FirstTutorialStart, OnlyTheFirstMapStartsItAndOnlyUntilDone) {
    auto c = GetParam();
    if (c.done >= 0) Prefs::SetInt("FirstTutComplete", c.done);
    LoadMap(c.scene);
    // The waits add up to 2.6 seconds, so the tutorial has to open between 2.4 and 2.6. The tests
    // below wait 2.6 for the same reason.
    Seconds(2.4);
    EXPECT_FALSE(first->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(first->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(, FirstTutorialStart,
                         testing::Values(FirstTutorialCase{"FirstMapFresh", 1, -1, true},
                                         FirstTutorialCase{"FirstMapDone", 1, 1, false},
                                         FirstTutorialCase{"SecondMap", 2, -1, false},
                                         FirstTutorialCase{"HardMap", 8, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTutorials, FirstTutorialNeedsTheTeapotStepThenTwoPressesAndIsWrittenOnlyAtItsEnd) {
    LoadMap(1);
    Seconds(2.6);
    ASSERT_TRUE(first->activeSelf());
    Tap({540, 960}); // not the teapot: the tutorial stays
    EXPECT_TRUE(first->activeSelf());
    gm->tutorialNumber = 1; // what the teapot tap does
    Tap({540, 960});
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // Closing the first page is not enough to store completion, so a player who leaves here gets
    // the tutorial again.
    EXPECT_FALSE(Prefs::HasKey("FirstTutComplete"));
    Tap({540, 960});
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(Prefs::GetInt("FirstTutComplete", 0), 1);
    EXPECT_EQ(Prefs::GetInt("TutorialNumber", 0), 3);
}

TEST_F(MapTutorials, AFirstTutorialLeftHalfwayStartsAgainAndSkipsThePagesPassed) {
    // Page two is stored but FirstTutComplete is not, so the tutorial still opens, directly on its
    // second page, and a single tap ends it.
    Prefs::SetInt("TutorialNumber", 2);
    LoadMap(1);
    Seconds(2.6);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    Tap({540, 960});
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(Prefs::GetInt("FirstTutComplete", 0), 1);
}

TEST_F(MapTutorials, DragHintWaitsForTheFirstTutorialToPass) {
    LoadMap(2);
    gm->tutorialNumber = 2;
    // Forty seconds is longer than the 30.5 that suffice once the number is 3, so it is the
    // tutorial number that holds the hint back, not the clock.
    Seconds(40);
    EXPECT_FALSE(dragHint->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("DragTutorial"));
    gm->tutorialNumber = 3;
    Seconds(30.5);
    EXPECT_TRUE(dragHint->activeSelf());
}

TEST_F(MapTutorials, ADoneDragHintNeverShows) {
    Prefs::SetInt("DragTutorial", 1);
    LoadMap(2);
    gm->tutorialNumber = 5;
    Seconds(40);
    EXPECT_FALSE(dragHint->activeSelf());
}

struct ZoomCase {
    const char* name;
    bool dragged;    // the first drag arms the zoom timer
    int storedZoom;  // -1: no key
    bool withHint;
    // The hint and the flag are expected separately, because the flag is written even when there
    // is no hint object to show.
    bool shownAfter45, flagAfter45;
};

class ZoomHint : public MapTutorials, public testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomHint, ComesFortyFiveSecondsAfterTheFirstDragUnlessZoomedBefore) {
    auto c = GetParam();
    // Marks the drag hint as done, so that only the zoom hint is in play.
    Prefs::SetInt("DragTutorial", 1);
    if (c.storedZoom >= 0) Prefs::SetInt("ZoomTutorial", c.storedZoom);
    LoadMap(2, c.withHint);
    gm->tutorialNumber = 5;
    gm->openDragTut = c.dragged;
    Seconds(44.5);
    if (zoomHint) {
        EXPECT_FALSE(zoomHint->activeSelf());
    }
    // Before the limit the flag can be 1 only if it was stored that way, as in ZoomedBefore.
    EXPECT_EQ(Prefs::GetInt("ZoomTutorial", 0), c.storedZoom == 1 ? 1 : 0);
    Seconds(1);
    if (zoomHint) {
        EXPECT_EQ(zoomHint->activeSelf(), c.shownAfter45);
    }
    EXPECT_EQ(Prefs::GetInt("ZoomTutorial", 0), c.flagAfter45 ? 1 : 0);
    // When the timer fires it also clears openDragTut. ZoomedBefore is left out, since its flag
    // was there from the start and says nothing about the timer.
    if (c.flagAfter45 && c.storedZoom != 1) {
        EXPECT_FALSE(gm->openDragTut);
    }
}

INSTANTIATE_TEST_SUITE_P(, ZoomHint,
                         testing::Values(ZoomCase{"AfterADrag", true, -1, true, true, true},
                                         ZoomCase{"NoDragYet", false, -1, true, false, false},
                                         ZoomCase{"ZoomedBefore", true, 1, true, false, true},
                                         ZoomCase{"NoHintObjectStillWritesTheFlag", true, -1, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
