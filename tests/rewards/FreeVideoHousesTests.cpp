// Free-video houses: taps and their offers, which grants close which houses, the closed
// countdown and the reopening.
#include <gtest/gtest.h>

#include "tests/rewards/RewardsFixture.h"

namespace {

using engine::Prefs;
using game::FreeVideoHouses;
using rewards_testing::RewardsTest;

// Puts three free-video houses through taps, finished or abandoned offers and direct grants from
// the panel, then reads back their flags, texts, backgrounds and stored counts. OpenMap has to run
// first, because hint, hint1 and compass pick a house by its place in the list of names given
// there. A tap on a magnifier house sets whichHouse and raises a pop-up; WatchLast or CloseLast
// then ends that offer. The mark survives an abandoned offer, so a later grant can close a house
// tapped earlier.
class FreeHouses : public RewardsTest {
protected:
    void OpenMap(int scene) { Open(scene, {.houses = {"FreeHouseHint", "FreeHouseHint1", "FreeHouseCompass"}}); }
    FreeVideoHouses* hint() { return houses[0]; }
    FreeVideoHouses* hint1() { return houses[1]; }
    FreeVideoHouses* compass() { return houses[2]; }
    static void Tap(FreeVideoHouses* house) { house->OnPointerDown(nullptr); }
    static bool LooksClosed(FreeVideoHouses* h) {
        return h->_closedText->text == "Closed" && h->_closedTextShadow->text == "Closed" &&
               h->_greyBackground->activeSelf() && !h->_purpleBackground->activeSelf();
    }
};

TEST_F(FreeHouses, AMagnifierHouseTapMarksItAndOpensTheTwoMagnifierOffer) {
    OpenMap(3);
    Tap(hint());
    EXPECT_TRUE(hint()->whichHouse);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(LastPopup()->_rewardedID, 6);
    EXPECT_EQ(LastPopup()->_rewardedVideoId, "MagnifierHouse");
    // The compass house raises its own offer without being marked, so whichHouse matters for
    // magnifier houses only.
    Tap(compass());
    EXPECT_FALSE(compass()->whichHouse);
    EXPECT_EQ(LastPopup()->_rewardedID, 7);
    EXPECT_EQ(LastPopup()->_rewardedVideoId, "CompassHouse");
}

// Each block is raised alone and lifted before the next one, so a tap that gets through points at
// a single guard.
TEST_F(FreeHouses, TapsAreIgnoredInAHouseWhileDraggingOrWhileClosed) {
    OpenMap(3);
    gm->house2Active = true;
    Tap(hint());
    gm->house2Active = false;
    pan->crossCheck = true;
    Tap(hint());
    // Called directly as well, since the guard has to hold in WhichHouse itself and not just on
    // the way in through a tap.
    hint()->WhichHouse();
    pan->crossCheck = false;
    hint()->_isClosed = true;
    Tap(hint());
    hint()->WhichHouse();
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(hint()->whichHouse);
}

TEST_F(FreeHouses, BothMarkedMagnifierHousesCloseOnTheScenesWithTwo) {
    for (int scene : {1, 2, 6, 7}) {
        SCOPED_TRACE(scene);
        // Drops the pointers of the previous scene, so that indexes 0 to 2 name the houses of the
        // map about to open.
        houses.clear();
        OpenMap(scene);
        Tap(hint());
        CloseLast(); // abandoned, still marked
        Tap(hint1());
        WatchLast();
        EXPECT_TRUE(hint()->_isClosed);
        EXPECT_TRUE(hint1()->_isClosed);
        EXPECT_TRUE(LooksClosed(hint1()));
        EXPECT_FALSE(compass()->_isClosed);
        EXPECT_EQ(Stored("MagnifyingGlassCount"), 2);
        // The stored count outlives the scene; without this the second pass would read 4 instead
        // of 2.
        Prefs::SetInt("MagnifyingGlassCount", 0);
    }
}

TEST_F(FreeHouses, OnOtherScenesOnlyTheFirstMagnifierHouseCloses) {
    OpenMap(3);
    Tap(hint());
    CloseLast();
    Tap(hint1());
    WatchLast();
    EXPECT_TRUE(hint()->_isClosed);
    EXPECT_FALSE(hint1()->_isClosed);
    // The house left open keeps its mark, since the grant on this scene clears nothing on it.
    EXPECT_TRUE(hint1()->whichHouse);
}

TEST_F(FreeHouses, TheOneMagnifierOfferClosesAnAbandonedMarkedHouseOnly) {
    OpenMap(1);
    Tap(hint1());
    CloseLast();
    panel->GiveOneMagnifierReward();
    WatchLast();
    EXPECT_FALSE(hint1()->_isClosed); // only "FreeHouseHint"
    EXPECT_FALSE(hint()->_isClosed);  // not marked
    Tap(hint());
    CloseLast();
    panel->GiveOneMagnifierReward();
    WatchLast();
    EXPECT_TRUE(hint()->_isClosed);
    // Two single grants were watched, 1 + 1, and both pay out although the first closed no house.
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 2);
}

TEST_F(FreeHouses, AHouseIsClosedForTwoMinutesThenTakesTapsAgain) {
    OpenMap(1);
    panel->GiveTwoCompassReward(); // as when the last case of a map is claimed
    ASSERT_TRUE(compass()->_isClosed);
    Frames(1);
    // One frame has already been taken from the 120 seconds, and the text drops the fraction, so
    // 119.98 would read 01:59.
    EXPECT_EQ(compass()->_timer->text, "01:59");
    EXPECT_TRUE(LooksClosed(compass()));
    Tap(compass());
    EXPECT_TRUE(Popups().empty());

    Seconds(60);
    EXPECT_EQ(compass()->_timer->text, "00:59");
    // Stops just short of two minutes; the 0.2 seconds after it carry the countdown past zero.
    Seconds(59.9);
    EXPECT_TRUE(compass()->_isClosed);
    Seconds(0.2);
    EXPECT_FALSE(compass()->_isClosed);
    EXPECT_EQ(compass()->_timer->text, "WATCH AD");
    EXPECT_EQ(compass()->_closedText->text, "Free");
    EXPECT_EQ(compass()->_closedTextShadow->text, "Free");
    EXPECT_FALSE(compass()->_greyBackground->activeSelf());
    EXPECT_TRUE(compass()->_purpleBackground->activeSelf());
    // The countdown is refilled on reopening, so the next closing starts from the full time.
    EXPECT_FLOAT_EQ(compass()->_timeToDisplay, FreeVideoHouses::kClosedSeconds);
    Tap(compass());
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(FreeHouses, AReopenedMagnifierHouseIsUnmarked) {
    OpenMap(1);
    Tap(hint());
    WatchLast();
    ASSERT_TRUE(hint()->_isClosed);
    Seconds(121, 0.1);
    EXPECT_FALSE(hint()->_isClosed);
    EXPECT_FALSE(hint()->whichHouse);
}

TEST_F(FreeHouses, TheOneCompassOfferClosesTheCompassHouseAndKeepsARunningCountdown) {
    OpenMap(1);
    panel->GiveOneCompassReward(); // the house was never tapped
    WatchLast();
    ASSERT_TRUE(compass()->_isClosed);
    Seconds(30);
    panel->GiveOneCompassReward();
    WatchLast();
    EXPECT_TRUE(compass()->_isClosed);
    // About 30 of the 120 seconds are gone, leaving less than 90; a restart would put it back near
    // 120.
    EXPECT_LT(compass()->_timeToDisplay, 90.0f); // not started again
    EXPECT_EQ(Stored("CompassCount"), 2);
}

// No houses are opened here, so the grants find nothing to close and must still reach the stored
// counts.
TEST_F(FreeHouses, AGrantWithoutItsHouseStillGrants) {
    Open(1);
    panel->GiveTwoCompassReward();
    panel->GiveTwoMagnifierReward();
    EXPECT_EQ(Stored("CompassCount"), 2);
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 2);
}

} // namespace
