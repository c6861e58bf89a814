/*
 * Drives the simulated ad service through a rewarded video's whole life and checks each event
 * against the call that caused it. Tests call the service through svc.ads() and use simAds() for
 * its settings and its record of calls. A call only queues a result, and the event comes in a
 * later frame, so tests advance the engine with Seconds or Frames before they look. The working
 * order is start, request, wait for the load, play; a step out of order gives an error code or is
 * ignored. Many waits sit just below and just above a simulated delay to pin it from both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using namespace services;
using services_testing::kTestAdUnit;

// Listen turns the typed events into short strings, so one vector comparison checks which events
// came, in what order, with which code or placement, and that nothing else came between them.
class AdsTest : public services_testing::ServicesTest {
protected:
    // Starts the service and waits for it.
    void StartAds() {
        svc.ads().Initialise();
        Seconds(1.0);
        ASSERT_TRUE(svc.ads().IsInitialised());
    }
    // Every rewarded event, in order, as "event:detail".
    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;
    void Listen() {
        auto& a = svc.ads();
        subs.push_back(a.VideoLoaded.Subscribe([this](const std::string& u, const VideoInfo& i) {
            // The suffix is added only for a foreign ad unit, so a plain "loaded:SimulatedNetwork"
            // also proves that the unit was passed through unchanged.
            events.push_back("loaded:" + i.networkName + (u == kTestAdUnit ? "" : ":other")); }));
        subs.push_back(a.VideoLoadFailed.Subscribe([this](const std::string&, const VideoError& e) {
            events.push_back("load failed:" + std::to_string(e.code)); }));
        subs.push_back(a.VideoDisplayed.Subscribe([this](const std::string&, const VideoInfo& i) {
            events.push_back("displayed:" + i.placement); }));
        subs.push_back(a.VideoDisplayFailed.Subscribe([this](const std::string&, const VideoError& e, const VideoInfo& i) {
            events.push_back("display failed:" + std::to_string(e.code) + ":" + i.placement); }));
        subs.push_back(a.VideoRewarded.Subscribe([this](const std::string&, const VideoReward&, const VideoInfo& i) {
            events.push_back("reward:" + i.placement); }));
        subs.push_back(a.VideoClosed.Subscribe([this](const std::string&, const VideoInfo& i) {
            events.push_back("closed:" + i.placement); }));
    }
};

TEST_F(AdsTest, InitialisedEventComesOnceAfterTheDelayOnTheMainThread) {
    Seen seen;
    auto sub = svc.ads().Initialised.Subscribe([&] { Note(seen); });
    // The waits bracket the start delay: nothing after about 0.45 s, the event by about 0.55 s.
    // The further 5 s would reveal a second event caused by the repeated call.
    svc.ads().Initialise();
    std::uint64_t calledIn = e.frameCount();
    svc.ads().Initialise(); // a second start does not bring a second event
    Seconds(0.45);
    EXPECT_EQ(seen.count, 0);
    EXPECT_FALSE(svc.ads().IsInitialised());
    Seconds(0.1);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_GT(seen.frame, calledIn);
    EXPECT_TRUE(svc.ads().IsInitialised());
    Seconds(5);
    EXPECT_EQ(seen.count, 1);
    // The record counts calls, not their effects, so the second start shows here although it
    // raised no event.
    EXPECT_EQ(simAds().calls().Count("Initialise"), 2);
}

TEST_F(AdsTest, InitialisedEventWithNoDelayStillComesInALaterFrame) {
    simAds().config().initDelaySeconds = 0.0;
    int seen = 0;
    auto sub = svc.ads().Initialised.Subscribe([&] { ++seen; });
    svc.ads().Initialise();
    // Even a zero delay must not raise the event inside Initialise itself, or a caller would be
    // re-entered before its own call returns.
    EXPECT_EQ(seen, 0);
    Frames(1);
    EXPECT_EQ(seen, 1);
}

TEST_F(AdsTest, InitialisedEventNeverComesWhenSoSet) {
    // An empty delay is not the same as 0.0: zero means the next chance to deliver, empty means
    // that the start never finishes.
    simAds().config().initDelaySeconds.reset();
    int seen = 0;
    auto sub = svc.ads().Initialised.Subscribe([&] { ++seen; });
    svc.ads().Initialise();
    Seconds(30, 0.5);
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(svc.ads().IsInitialised());
}

TEST_F(AdsTest, SetUpCallsAreRecordedWithoutTheirSecrets) {
    svc.ads().ConfigureKey(services_testing::kTestSdkKey);
    svc.ads().ConfigureUserId("device-1234");
    svc.ads().EnableVerboseLogging(true);
    EXPECT_EQ(simAds().sdkKey(), services_testing::kTestSdkKey);
    EXPECT_EQ(simAds().userId(), "device-1234");
    EXPECT_TRUE(simAds().verboseLogging());
    // The simulation keeps the key and the user id for its getters, but their entries in the
    // record have empty argument lists. The flag is recorded as the text "true".
    auto calls = simAds().calls().All();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (ServiceCall{"ConfigureKey", {}}));
    EXPECT_EQ(calls[1], (ServiceCall{"ConfigureUserId", {}}));
    EXPECT_EQ(calls[2], (ServiceCall{"EnableVerboseLogging", {"true"}}));
}

TEST_F(AdsTest, LoadedVideoArrivesAfterTheLatencyOnTheMainThread) {
    StartAds();
    Seen seen;
    VideoInfo info;
    auto sub = svc.ads().VideoLoaded.Subscribe([&](const std::string& unit, const VideoInfo& i) {
        Note(seen);
        EXPECT_EQ(unit, kTestAdUnit);
        info = i;
    });
    svc.ads().RequestRewardedVideo(kTestAdUnit);
    std::uint64_t calledIn = e.frameCount();
    // A pending request does not count as an available video; this turns true only once the load
    // has been delivered, between about 0.2 and 0.3 s after the request.
    EXPECT_FALSE(svc.ads().HasRewardedVideo(kTestAdUnit));
    Seconds(0.2);
    EXPECT_EQ(seen.count, 0);
    Seconds(0.1);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_GT(seen.frame, calledIn);
    EXPECT_EQ(info.networkName, "SimulatedNetwork");
    // A request names only the ad unit. The placement is given later to PlayRewardedVideo, so it
    // is still empty at load time.
    EXPECT_EQ(info.placement, "");
    EXPECT_TRUE(svc.ads().HasRewardedVideo(kTestAdUnit));
    // The request is still the last entry although HasRewardedVideo was asked twice since, so that
    // query must not be recorded.
    EXPECT_EQ(simAds().calls().All().back(), (ServiceCall{"RequestRewardedVideo", {kTestAdUnit}}));
}

TEST_F(AdsTest, LoadFailuresCarryTheirCodes) {
    struct Case {
        const char* name;
        bool start;
        double fillRate;
        int code;
    } cases[] = {
        {"no fill", true, 0.0, 1001},
        {"not initialised", false, 1.0, 1002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own Services, so that one case's start cannot carry over into the
        // "not initialised" one. They share the fixture's engine, which is why Seconds moves their
        // results along too.
        services::Services fresh(services_testing::TestSettings(), e);
        auto& ads = *fresh.simulatedAds();
        ads.config().fillRate = c.fillRate;
        if (c.start) {
            ads.Initialise();
            Seconds(1);
        }
        std::vector<int> codes;
        int loaded = 0;
        auto s1 = ads.VideoLoadFailed.Subscribe([&](const std::string&, const VideoError& e) { codes.push_back(e.code); });
        auto s2 = ads.VideoLoaded.Subscribe([&](const std::string&, const VideoInfo&) { ++loaded; });
        ads.RequestRewardedVideo(kTestAdUnit);
        Seconds(1);
        EXPECT_EQ(codes, std::vector<int>{c.code});
        EXPECT_EQ(loaded, 0);
        EXPECT_FALSE(ads.HasRewardedVideo(kTestAdUnit));
    }
}

TEST_F(AdsTest, FillRateDecidesTheShareOfLoadsThatFill) {
    StartAds();
    simAds().config().fillRate = 0.5;
    int loaded = 0, failed = 0;
    auto s1 = svc.ads().VideoLoaded.Subscribe([&](const std::string&, const VideoInfo&) { ++loaded; });
    auto s2 = svc.ads().VideoLoadFailed.Subscribe([&](const std::string&, const VideoError&) { ++failed; });
    for (int i = 0; i < 200; ++i) {
        svc.ads().RequestRewardedVideo(kTestAdUnit);
        Seconds(0.3);
        // A filled video has to be played and closed before the next request. Left ready, it would
        // make the service ignore later requests, and the total would fall short of 200.
        if (svc.ads().HasRewardedVideo(kTestAdUnit)) {
            svc.ads().PlayRewardedVideo(kTestAdUnit, "p");
            Seconds(1.5);
        }
    }
    EXPECT_EQ(loaded + failed, 200);
    // At a rate of 0.5 about 100 of the 200 loads should fill, with a standard deviation of about
    // 7. The limit of 60 lies more than five deviations below that, so chance alone hardly ever
    // fails the test.
    EXPECT_GT(loaded, 60);
    EXPECT_GT(failed, 60);
}

TEST_F(AdsTest, ALoadWhileOneIsPendingOrReadyIsIgnored) {
    StartAds();
    Listen();
    // The second request meets a pending load and the third a ready video. Both are dropped
    // silently: one "loaded" entry, no failure entry, yet three recorded calls.
    svc.ads().RequestRewardedVideo(kTestAdUnit);
    svc.ads().RequestRewardedVideo(kTestAdUnit);
    Seconds(1);
    svc.ads().RequestRewardedVideo(kTestAdUnit);
    Seconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:SimulatedNetwork"}));
    EXPECT_EQ(simAds().calls().Count("RequestRewardedVideo"), 3);
}

TEST_F(AdsTest, AWatchedVideoIsDisplayedRewardedThenClosed) {
    StartAds();
    Listen();
    svc.ads().RequestRewardedVideo(kTestAdUnit);
    Seconds(0.5);
    // Drops the "loaded" entry so that the comparisons below start with the play call.
    events.clear();
    svc.ads().PlayRewardedVideo(kTestAdUnit, "MagnifierHouse");
    EXPECT_FALSE(svc.ads().HasRewardedVideo(kTestAdUnit)); // shown once
    // After 0.3 s the video is on screen but unfinished; by 1.4 s in all it has ended, and the
    // reward must come before the close.
    Seconds(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:MagnifierHouse"}));
    Seconds(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:MagnifierHouse", "reward:MagnifierHouse",
                                                "closed:MagnifierHouse"}));
}

TEST_F(AdsTest, ShowFailuresAndUnfinishedVideos) {
    struct Case {
        const char* name;
        bool load;
        double displayFailureRate;
        double completionRate;
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing loaded", false, 0, 1, {"display failed:1003:Offer"}},
        {"display fails", true, 1, 1, {"display failed:1004:Offer"}},
        {"closed before the end", true, 0, 0, {"displayed:Offer", "closed:Offer"}},
    };
    StartAds();
    Listen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simAds().config().displayFailureRate = c.displayFailureRate;
        simAds().config().completionRate = c.completionRate;
        if (c.load) {
            svc.ads().RequestRewardedVideo(kTestAdUnit);
            Seconds(0.5);
            ASSERT_TRUE(svc.ads().HasRewardedVideo(kTestAdUnit));
        }
        events.clear();
        svc.ads().PlayRewardedVideo(kTestAdUnit, "Offer");
        Seconds(3);
        EXPECT_EQ(events, c.expected);
        // The cases share one service, so each must leave no video ready, whether it was shown or
        // failed to show.
        EXPECT_FALSE(svc.ads().HasRewardedVideo(kTestAdUnit));
    }
}

TEST_F(AdsTest, ResultsOfAReplacedServiceNeverArrive) {
    StartAds();
    int loaded = 0;
    auto sub = simAds().VideoLoaded.Subscribe([&](const std::string&, const VideoInfo&) { ++loaded; });
    svc.ads().RequestRewardedVideo(kTestAdUnit);
    // Replaces the service while its load is still queued. The dispatcher stays the same, so the
    // queued result comes due after its owner has gone and has to be skipped.
    svc.Use(std::unique_ptr<AdsMediation>(new SimulatedAdsMediation(svc.dispatcher(), {})));
    Seconds(1); // the old one's pending result must not touch freed memory
    EXPECT_EQ(loaded, 0);
}

TEST_F(AdsTest, VerboseLinesOnlyWhenSwitchedOn) {
    StartAds();
    // Clears what the start may have logged, because the next check demands that nothing at all
    // was captured.
    engine::Log::ClearCaptured();
    svc.ads().RequestRewardedVideo(kTestAdUnit);
    Seconds(0.5);
    EXPECT_TRUE(engine::Log::Captured().empty());
    svc.ads().EnableVerboseLogging(true);
    svc.ads().PlayRewardedVideo(kTestAdUnit, "Offer");
    Seconds(2);
    EXPECT_TRUE(engine::Log::Contains("ads: showing a rewarded video"));
    EXPECT_TRUE(engine::Log::Contains("ads: reward earned"));
}

} // namespace
