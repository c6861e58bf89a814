/*
 * Drives a full session of the simulated services with known secret values, then searches
 * everything the session wrote for them. The outputs are the captured log, the two analytics files
 * and the messages of settings errors. The services live in an inner scope that ends before any
 * output is read. Guard assertions then prove that the paths of interest ran, and only after them
 * does the scan for each secret begin.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using namespace services;
namespace fs = std::filesystem;

// A distinctive value, so that finding it in an output can only mean that the device id was
// written there.
const std::string kDeviceId = "d3v1c3f00dbabe42";

// Reads in binary mode so the text is searched exactly as written. A file that cannot be opened
// gives an empty string, which the guard assertions in the test then report.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs every service the way the game does, with capture on, analytics written
// to files, and verbose ads logging on; then looks for the secrets.
TEST(Secrets, KeyAdUnitAndDeviceIdNeverReachTheLogOrTheAnalyticsFiles) {
    engine::Log::SetSink(nullptr);
    engine::Log::StartCapture();
    fs::path dir = fs::temp_directory_path() / "ho-services-secrets";
    // Files left by an interrupted run could satisfy the guards or trip the scan, so the directory
    // is cleared first.
    fs::remove_all(dir);
    std::vector<std::string> errors;
    {
        // The engine is declared before the services because they hold on to it: destruction runs
        // in reverse, so the services go first.
        engine::Engine e;
        e.deviceUniqueIdentifier = kDeviceId;
        Settings settings = services_testing::TestSettings();
        settings.developmentModeRequested = true;
        settings.verboseAdsLoggingRequested = true;
        // Every load is filled at first, which makes the reward path certain. The rate drops to 0
        // later to force a failed load.
        settings.ads.fillRate = 1.0;
        Services svc(settings, e, {.analyticsDirectory = dir});
        const std::string unit = svc.settings().rewardedAdUnitId;

        // Start-up.
        auto& ads = svc.ads();
        // The callback also runs when initialisation fails, so it asks for the state before
        // marking the app active.
        svc.social().Initialise([&] { if (svc.social().IsInitialised()) svc.social().MarkAppActive(); },
                                [&](bool shown) { e.SetTimeScale(shown ? 1 : 0); });
        // Subscribed before Initialise is called, so the event cannot be missed. The first request
        // then goes out by itself once the ads layer is ready.
        ads.Initialised.Subscribe([&] { ads.RequestRewardedVideo(unit); });
        ads.ConfigureKey(svc.settings().adsSdkKey);
        // Hands the device id to the ads layer as its user id, which gives it a real way into that
        // layer's log lines.
        ads.ConfigureUserId(e.deviceUniqueIdentifier);
        ads.EnableVerboseLogging(true); // on whatever the build, to give the scan its lines
        ads.Initialise();
        svc.eventAnalytics().Initialise();

        // The ads layer's reporting.
        auto& pub = svc.publisherAnalytics();
        // These handlers leave the event's first string unnamed and pass on only placement,
        // network and error code.
        ads.VideoLoaded.Subscribe([&](const std::string&, const VideoInfo& i) {
            pub.RewardedVideoLoaded({.placement = i.placement, .network = i.networkName}); });
        ads.VideoLoadFailed.Subscribe([&](const std::string&, const VideoError& err) {
            pub.RewardedVideoLoadFailed({.placement = "no_placement", .network = "no_network", .reason = err.code}); });
        ads.VideoDisplayed.Subscribe([&](const std::string&, const VideoInfo& i) {
            pub.RewardedVideoShown({.placement = i.placement, .network = i.networkName}); });
        ads.VideoDisplayFailed.Subscribe([&](const std::string&, const VideoError& err, const VideoInfo& i) {
            pub.RewardedVideoShowFailed({.placement = i.placement, .network = i.networkName, .reason = err.code}); });
        ads.VideoRewarded.Subscribe([&](const std::string&, const VideoReward&, const VideoInfo&) {
            svc.eventAnalytics().SendEvent("Rewarded", "MapNumber=0;Type=CompassReward;"); });
        // 2 s covers the 0.5 s start delay and the 0.25 s load latency of TestSettings, so a video
        // is ready to play afterwards.
        e.Run(2.0);
        ads.RequestRewardedVideo(unit);
        ads.PlayRewardedVideo(unit, "CompassReward");
        // The video takes 1 s, so 3 s is enough for it to finish and for the reward event to be
        // sent.
        e.Run(3.0);
        ads.PlayRewardedVideo(unit, "CompassReward"); // nothing loaded: fails
        // With a fill rate of 0 the next request ends in VideoLoadFailed, which writes the
        // RewardedVideoLoadFailed entry that a guard below looks for.
        svc.simulatedAds()->config().fillRate = 0;
        ads.RequestRewardedVideo(unit);
        e.Run(2.0);
        pub.LevelStart({.level = 1, .missionType = "Level", .missionName = "Level"});

        svc.push().CheckDependenciesAsync([&](DependencyStatus) {
            // Logs a fixed text and leaves the token unnamed. A guard below relies on this line to
            // know that the token arrived.
            svc.push().TokenArrived.Subscribe([](const PushToken&) { engine::Log::Info("Received Registration Token"); });
        });
        svc.simulatedPush()->WaitForContinuations();
        auto request = svc.review().RequestReview();
        e.Run(2.0);
        svc.review().ShowReview(request->GetResult());
        e.Run(1.0);

        // Settings errors around the same secrets.
        const std::string key = settings.adsSdkKey;
        // Each text holds both secrets in full but breaks in a different place: the first is not
        // valid JSON, the second adds a character to the key, and the third adds a digit to the ad
        // unit id. A message that quoted the rejected value would therefore contain the secret.
        for (std::string text : {
                 std::string(R"({"ads": {"sdkKey": ")") + key + "\", \"rewardedAdUnitId\": \"" + unit + "\"} nope",
                 std::string(R"({"ads": {"sdkKey": ")") + key + "!\", \"rewardedAdUnitId\": \"" + unit + "\"}}",
                 std::string(R"({"ads": {"sdkKey": ")") + key + "\", \"rewardedAdUnitId\": \"" + unit + "0\"}}",
             }) {
            try {
                ParseSettings(text, "settings.json");
                errors.push_back("(no error)");
            } catch (const SettingsError& err) {
                errors.push_back(err.what());
            }
        }
    }
    auto lines = engine::Log::Captured();
    // The log state is static and shared with other tests. It is restored before the assertions,
    // because a failing ASSERT returns from the test at once and would skip the clean-up; the
    // directory is removed early for the same reason.
    engine::Log::StopCapture();
    engine::Log::UseStderr();

    std::string log;
    for (auto& l : lines) log += l.text + "\n";
    std::string publisher = ReadAll(dir / kPublisherAnalyticsFile);
    std::string events = ReadAll(dir / kEventAnalyticsFile);
    fs::remove_all(dir);

    // The scan only means something if the run produced lines.
    ASSERT_NE(log.find("ads: reward earned"), std::string::npos) << log;
    ASSERT_NE(log.find("Received Registration Token"), std::string::npos) << log;
    ASSERT_NE(publisher.find("RewardedVideoShowFailed"), std::string::npos) << publisher;
    ASSERT_NE(publisher.find("RewardedVideoLoadFailed"), std::string::npos) << publisher;
    ASSERT_NE(events.find("Rewarded"), std::string::npos) << events;
    ASSERT_EQ(errors.size(), 3u);

    // The second entry takes characters 20 to 35 of the key, so a message that shortens the key
    // but still shows that stretch is caught as well. The label in what goes into the trace, which
    // names the secret without searching the output by hand.
    struct Secret {
        const char* what;
        std::string value;
    } secrets[] = {
        {"SDK key", services_testing::kTestSdkKey},
        {"SDK key (a part)", services_testing::kTestSdkKey.substr(20, 16)},
        {"ad unit id", services_testing::kTestAdUnit},
        {"device id", kDeviceId},
    };
    for (const auto& s : secrets) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(log.find(s.value), std::string::npos);
        EXPECT_EQ(publisher.find(s.value), std::string::npos);
        EXPECT_EQ(events.find(s.value), std::string::npos);
        for (auto& err : errors) EXPECT_EQ(err.find(s.value), std::string::npos) << err;
    }
}

} // namespace
