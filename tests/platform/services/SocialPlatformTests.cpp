/*
 * Tests the social platform's start-up and its hide callback through the simulated backend.
 * Initialise takes two callbacks, either of which may be null here, and both are delivered from
 * later engine frames on the main thread. The outcome has to be read from IsInitialised, because
 * the completion callback runs on failure too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using SocialTest = services_testing::ServicesTest;

TEST_F(SocialTest, InitialisationCompletesOnTheMainThreadInALaterFrame) {
    auto& social = svc.social();
    EXPECT_FALSE(social.IsInitialised());
    Seen seen;
    bool initialisedInCallback = false;
    // The state is sampled inside the callback, since the game calls MarkAppActive from there and
    // needs it to be set already.
    social.Initialise([&] { Note(seen); initialisedInCallback = svc.social().IsInitialised(); }, nullptr);
    std::uint64_t calledIn = e.frameCount();
    // The latency is 0.2 s: at 0.15 s nothing may have happened, and at 0.25 s the callback must
    // have run once.
    Seconds(0.15);
    EXPECT_EQ(seen.count, 0);
    Seconds(0.1);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_GT(seen.frame, calledIn);
    EXPECT_TRUE(initialisedInCallback);
    social.MarkAppActive();
    EXPECT_EQ(simSocial().activations(), 1);
    EXPECT_EQ(simSocial().calls().Names(), (std::vector<std::string>{"Initialise", "MarkAppActive"}));
}

TEST_F(SocialTest, AFailedInitialisationStillCallsBackButReportsNotInitialised) {
    simSocial().config().failInitialisation = true;
    int called = 0;
    svc.social().Initialise([&] { ++called; }, nullptr);
    Seconds(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(svc.social().IsInitialised());
    svc.social().MarkAppActive();
    // After a failed start MarkAppActive must have no effect, so no activation is counted.
    EXPECT_EQ(simSocial().activations(), 0);
}

TEST_F(SocialTest, HidingAndShowingTheGameReachTheHideCallbackInOrder) {
    std::vector<bool> shown;
    svc.social().Initialise(nullptr, [&](bool isGameShown) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        shown.push_back(isGameShown);
    });
    Seconds(0.5);
    simSocial().SimulateGameShown(false);
    simSocial().SimulateGameShown(true);
    // The simulated changes are queued and not delivered inside the call. Both then arrive in the
    // next frame, and neither is merged away although they cancel out.
    EXPECT_TRUE(shown.empty());
    Frames(1);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

} // namespace
