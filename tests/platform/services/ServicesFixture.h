/*
 * Gives each service test its own engine and its own set of simulated services, built from fixed
 * short delays so that a test knows how far to advance time. Tests act through svc and use the
 * simulation accessors to steer a backend or read what it recorded. Callbacks can be logged with
 * Note, which stores their count, frame and thread for later checks.
 */
#pragma once
// An engine plus the simulated services, with settings made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/services/JournalEventAnalytics.h"
#include "platform/services/JournalPublisherAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsMediation.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/services/SimulatedPushMessaging.h"
#include "platform/services/SimulatedReviewService.h"
#include "platform/services/SimulatedSocialPlatform.h"
#include "tests/support/EngineFixture.h"

namespace services_testing {

inline const std::string kTestSdkKey =
    "TestKey_9f3c2a7e5b1d4f8a6c0e2b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4c6e8b0d2f4a6c8e0b2d4f6a8c0e2b";
inline const std::string kTestAdUnit = "5e1f0c9a7b3d2e8f";

// Tests choose their waits from these delays, for example 0.25 s to get past a latency of 0.2 s.
// Raising a delay here can make such a wait too short.
inline services::Settings TestSettings() {
    services::Settings s;
    s.file = "test-settings.json";
    s.adsSdkKey = kTestSdkKey;
    s.rewardedAdUnitId = kTestAdUnit;
    s.ads.latencySeconds = 0.25;
    s.ads.initDelaySeconds = 0.5;
    s.ads.videoSeconds = 1.0;
    s.social.latencySeconds = 0.2;
    s.push.tokenDelaySeconds = 0.3;
    s.push.latencySeconds = 0.1;
    s.review.latencySeconds = 0.2;
    return s;
}

class ServicesTest : public testing_support::EngineTest {
protected:
    // The base class is built first and destroyed last, so the engine e outlives the services that
    // refer to it.
    explicit ServicesTest(services::Settings settings = TestSettings(), services::ServicesOptions options = {})
        : svc(std::move(settings), e, std::move(options)) {}

    // These accessors dereference without a check. After Use has replaced a simulated service its
    // pointer is null, as the haptics test shows, so the matching accessor must not be called.
    services::SimulatedAdsMediation& simAds() { return *svc.simulatedAds(); }
    services::SimulatedSocialPlatform& simSocial() { return *svc.simulatedSocial(); }
    services::SimulatedPushMessaging& simPush() { return *svc.simulatedPush(); }
    services::SimulatedReviewService& simReview() { return *svc.simulatedReview(); }
    services::SimulatedHaptics& simHaptics() { return *svc.simulatedHaptics(); }

    // Records where and when a callback ran.
    struct Seen {
        int count = 0;
        std::uint64_t frame = 0;
        bool onMainThread = false;
    };
    void Note(Seen& s) {
        ++s.count;
        s.frame = e.frameCount();
        s.onMainThread = std::this_thread::get_id() == mainThread;
    }

    // Taken while the fixture is constructed, which GoogleTest does on the thread that runs the
    // test body.
    std::thread::id mainThread = std::this_thread::get_id();
    services::Services svc;
};

} // namespace services_testing
