// The pair mode's rise, tutorial step cap, compass button and retargeting, and the beach reveal's
// timings measured frame by frame.
#include <gtest/gtest.h>

#include "core/Helpers/Compass.h"
#include "platform/services/JournalEventAnalytics.h"
#include "rewards/AnalyticsManager.h"
#include "tests/missions/PairModeFixture.h"
#include "tests/support/Timing.h"

namespace pair_testing {
namespace {

using testing_support::FirstHeldAt;
using testing_support::SecondsUntil;

class PairGuard : public PairModeTest {
protected:
    // Counts the recorded SendEvent calls whose first argument is the name. The test for empty
    // arguments must come before the index, as a recorded call may have none.
    int Events(const std::string& name) {
        int n = 0;
        for (auto& c : svc.journalEventAnalytics()->calls().All())
            n += c.name == "SendEvent" && !c.args.empty() && c.args[0] == name;
        return n;
    }
    // Builds on the fixture's one controller and returns its address, which stays valid as long as
    // the test runs. Each call adds another parameter and another idle state, so one call per test
    // is meant.
    engine::AnimatorController* BoolController(const std::string& parameter) {
        controller.parameters.push_back({parameter, engine::AnimatorParameterType::Bool});
        engine::AnimatorState idle;
        idle.name = "Idle";
        controller.states.push_back(idle);
        return &controller;
    }
    engine::AnimatorController controller;
};

// Collected, the item rises over the map: drawn above it, half as large again, lifted 0.9.
TEST_F(PairGuard, ACollectedItemRisesAboveTheMapLargerAndLifted) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    Frames(2);
    PairTapAndCollect* pear = Item("Pear");
    pear->transform().SetLocalScale({2, 2, 2});
    // Taken before the tap, as the item moves from here on. The pear starts at y 1, so it should
    // end at 1.9 with x unchanged.
    const Vec3 from = pear->transform().position();
    Tap(pear);
    // The tap comes first and Q second; the item is then expected on the upper layer at once,
    // before the rise has finished.
    PressQ();
    auto* sprite = pear->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sortingLayerName, "StoryCanvas");
    EXPECT_EQ(sprite->sortingOrder, 200);
    // Waits for the item's own flag, with a limit of 2 seconds, because the position and scale
    // below hold only at the end of the rise.
    ASSERT_TRUE(SecondsUntil(e, [&] { return pear->_canJump; }, 2));
    EXPECT_NEAR(pear->transform().position().y, from.y + 0.9f, 1e-3);
    EXPECT_NEAR(pear->transform().position().x, from.x, 1e-3);
    // From 2 to 3 is the half as large again; z ends at 0, not 3.
    EXPECT_EQ(pear->transform().localScale(), (Vec3{3, 3, 0}));
}

// Each press turns a tutorial page up to the fifth step, and no further.
TEST_F(PairGuard, PressesStepTheTutorialUpToFiveOnly) {
    // Stored before loading so that the manager finds it from the start. The first press makes 4
    // into 5 and the second must leave it there.
    Prefs::SetInt("TutorialNumber", 4);
    Load();
    Frames(2);
    // Presses a point on the screen and not an item, so it is the press itself that turns the
    // page.
    for (int press = 0; press < 2; ++press) Tap(engine::Vec2{1, 1});
    EXPECT_EQ(pm->tutorialNumber, 5);
    EXPECT_EQ(Prefs::GetInt("TutorialNumber"), 5);
}

class PairCompass : public PairGuard {
protected:
    // Sets the tutorial at its last step and stocks two compasses, then loads; pm exists only
    // after Load, so the wiring follows it.
    void SetUpCompass() {
        Prefs::SetInt("TutorialNumber", 5);
        Prefs::SetInt("CompassCount", 2);
        Load();
        e.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>();
        compassObj = e.CreateObject("Compass");
        compass = compassObj->AddComponent<game::Compass>();
        // Both compass objects start hidden, so that the test can see the button show them.
        compassObj->SetActive(false);
        inner = e.CreateObject("InnerCompass");
        inner->SetActive(false);
        pm->_compass = compassObj;
        pm->innerCompass = inner;
        auto* ref = e.CreateObject("Ref");
        // Places the reference point so that the order of distances is clear: the plum at (2, 1)
        // is about 1.0 away, the pear at (0, 1) about 2.1 and the apple at (-2, 1) about 4.0.
        ref->transform().SetPosition({1.9f, 0, 0});
        pm->refPos = &ref->transform();
        Frames(2);
    }
    Object* compassObj = nullptr;
    Object* inner = nullptr;
    game::Compass* compass = nullptr;
};

TEST_F(PairCompass, TheButtonSpendsOneShowsTheCompassAimsItAndSendsItsEvent) {
    SetUpCompass();
    pm->CompassButton();
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
    EXPECT_TRUE(compassObj->activeSelf());
    EXPECT_TRUE(inner->activeSelf());
    EXPECT_TRUE(compass->timerCheck);
    EXPECT_EQ(compass->target.Get(), &Item("Plum")->transform());
    EXPECT_EQ(Events("CompassButton"), 1);
}

struct RetargetCase {
    const char* name;
    // The stored value that decides whether a removal turns the compass.
    int opened; // "CompassOpened"
    bool retargeted;
};

class PairRetarget : public PairCompass, public testing::WithParamInterface<RetargetCase> {};

// A found item leaves the search list; an open compass turns to the nearest one left.
TEST_P(PairRetarget, AFoundItemTurnsAnOpenCompassToTheNearestLeft) {
    SetUpCompass();
    pm->CompassButton();
    // Written after the button press, so it overrides whatever that press stored. Both cases thus
    // start with the compass aimed at the plum.
    Prefs::SetInt("CompassOpened", GetParam().opened);
    pm->RemoveItemFromLists(&Item("Plum")->transform());
    EXPECT_EQ(pm->itemListAll.size(), 2u);
    // The list shrinks from three to two either way. A compass that is not open keeps the plum as
    // its target, though the plum has left the list.
    engine::Transform* expected = GetParam().retargeted ? &Item("Pear")->transform() : &Item("Plum")->transform();
    EXPECT_EQ(compass->target.Get(), expected);
}

INSTANTIATE_TEST_SUITE_P(Compass, PairRetarget,
                         testing::Values(RetargetCase{"Open", 1, true}, RetargetCase{"NotOpen", 0, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PairGuard, TheBeachRevealOpensItsCloudsAt1500msAndHidesThem3300msLater) {
    Prefs::SetInt("TutorialNumber", 5);
    Load();
    auto* panel = e.CreateObject("NewAreaBeach");
    auto* clouds = e.CreateObject("CloudsBeach");
    auto* clouds1 = e.CreateObject("CloudsBeach1");
    auto* to = e.CreateObject("BeachPos");
    to->transform().SetPosition({-3, 2, -10});
    pm->_newAreaPanelBeach = panel;
    pm->_cloudsBeach = clouds;
    pm->_cloudsBeach1 = clouds1;
    pm->_beachPos = &to->transform();
    pm->_cloudsAnimatorBeach = clouds->AddComponent<engine::Animator>();
    pm->_cloudsAnimatorBeach->controller = BoolController("CloudsOpenBeach");
    Frames(2);
    // Set away from 5 so that the reset to 5 can be seen.
    cam->orthographicSize = 2;

    pm->CloudsAndCameraMoveBeach();
    EXPECT_FALSE(panel->activeSelf());
    // Read before a frame has passed, so the zoom must change within the call itself, as must the
    // hiding of the panel.
    EXPECT_EQ(cam->orthographicSize, 5);
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return pm->_cloudsAnimatorBeach->GetBool("CloudsOpenBeach"); }), 1.5));
    // The count starts when the wait above ends, at 1.5 seconds, so the clouds go about 4.8
    // seconds after the call.
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return !clouds->activeSelf(); }), 3.3));
    EXPECT_FALSE(clouds1->activeSelf());
    EXPECT_NEAR(cam->transform().position().x, -3, 1e-3);
}

} // namespace
} // namespace pair_testing
