#pragma once
// Owns every outside service of the app. Created from the settings once the
// engine exists; game code reaches it through Services::Current().
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/services/AdsMediation.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/EventAnalytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/PublisherAnalytics.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/ReviewService.h"
#include "platform/services/Settings.h"
#include "platform/services/SocialPlatform.h"
#include "platform/services/TaskPool.h"

namespace engine {
class Engine;
}

namespace services {

class SimulatedAdsMediation;
class JournalPublisherAnalytics;
class JournalEventAnalytics;
class SimulatedSocialPlatform;
class SimulatedPushMessaging;
class SimulatedReviewService;
class SimulatedHaptics;

struct ServicesOptions {
    // Folder for the two analytics journals (the save file's folder);
    // empty keeps them in memory.
    std::filesystem::path analyticsDirectory;
    std::size_t workerThreads = 2;
};

inline constexpr const char* kPublisherAnalyticsFile = "publisher-analytics.jsonl";
inline constexpr const char* kEventAnalyticsFile = "event-analytics.jsonl";

class Services {
public:
    // Must not outlive `engine`. Becomes the current instance until destroyed.
    Services(Settings settings, engine::Engine& engine, ServicesOptions options = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current(); // throws std::logic_error when there is none
    static Services* TryCurrent();

    const Settings& settings() const { return settings_; }
    bool developmentMode() const { return settings_.developmentMode(); }

    AdsMediation& ads() { return *ads_; }
    PublisherAnalytics& publisherAnalytics() { return *publisher_; }
    EventAnalytics& eventAnalytics() { return *events_; }
    SocialPlatform& social() { return *social_; }
    PushMessaging& push() { return *push_; }
    ReviewService& review() { return *review_; }
    Haptics& haptics() { return *haptics_; }

    Dispatcher& dispatcher() { return *dispatcher_; }
    TaskPool& taskPool() { return *pool_; }

    // Substitutes a service (tests). Do it before game code holds the old one.
    void Use(std::unique_ptr<AdsMediation> s);
    void Use(std::unique_ptr<PublisherAnalytics> s);
    void Use(std::unique_ptr<EventAnalytics> s);
    void Use(std::unique_ptr<SocialPlatform> s);
    void Use(std::unique_ptr<PushMessaging> s);
    void Use(std::unique_ptr<ReviewService> s);
    void Use(std::unique_ptr<Haptics> s);

    // The simulated backends, to configure and inspect; null once substituted.
    SimulatedAdsMediation* simulatedAds() const;
    JournalPublisherAnalytics* journalPublisherAnalytics() const;
    JournalEventAnalytics* journalEventAnalytics() const;
    SimulatedSocialPlatform* simulatedSocial() const;
    SimulatedPushMessaging* simulatedPush() const;
    SimulatedReviewService* simulatedReview() const;
    SimulatedHaptics* simulatedHaptics() const;

private:
    Settings settings_;
    // The pool and the dispatcher outlive the services that use them.
    std::unique_ptr<TaskPool> pool_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<AdsMediation> ads_;
    std::unique_ptr<PublisherAnalytics> publisher_;
    std::unique_ptr<EventAnalytics> events_;
    std::unique_ptr<SocialPlatform> social_;
    std::unique_ptr<PushMessaging> push_;
    std::unique_ptr<ReviewService> review_;
    std::unique_ptr<Haptics> haptics_;
    Services* previous_ = nullptr;
};

} // namespace services
