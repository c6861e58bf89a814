/*
 * Builds the task pool and the dispatcher, then a simulated or journal-writing backend for each
 * service, and last makes itself the current instance. The ads, social, push and review backends
 * share the one dispatcher, and push also gets the pool. Afterwards a service can be swapped for
 * another implementation, and the typed getters find out by a cast whether the built-in class is
 * still in place.
 */
#include "platform/services/Services.h"

#include <stdexcept>

#include "platform/services/JournalEventAnalytics.h"
#include "platform/services/JournalPublisherAnalytics.h"
#include "platform/services/SimulatedAdsMediation.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/services/SimulatedPushMessaging.h"
#include "platform/services/SimulatedReviewService.h"
#include "platform/services/SimulatedSocialPlatform.h"

namespace services {

namespace {
Services* g_current = nullptr;

std::unique_ptr<AnalyticsJournal> Journal(const std::filesystem::path& dir, const char* name) {
    if (dir.empty()) return std::make_unique<AnalyticsJournal>();
    return std::make_unique<AnalyticsJournal>(dir / name);
}
} // namespace

Services::Services(Settings settings, engine::Engine& engine, ServicesOptions options)
    : settings_(std::move(settings)),
      pool_(std::make_unique<TaskPool>(options.workerThreads)),
      dispatcher_(std::make_unique<Dispatcher>(engine)) {
    // The settings come from the member, because the parameter of the same type has been moved
    // from by now.
    ads_ = std::make_unique<SimulatedAdsMediation>(*dispatcher_, settings_.ads);
    publisher_ = std::make_unique<JournalPublisherAnalytics>(Journal(options.analyticsDirectory, kPublisherAnalyticsFile));
    events_ = std::make_unique<JournalEventAnalytics>(Journal(options.analyticsDirectory, kEventAnalyticsFile));
    social_ = std::make_unique<SimulatedSocialPlatform>(*dispatcher_, settings_.social);
    push_ = std::make_unique<SimulatedPushMessaging>(*dispatcher_, *pool_, settings_.push);
    review_ = std::make_unique<SimulatedReviewService>(*dispatcher_, settings_.review);
    haptics_ = std::make_unique<SimulatedHaptics>();
    // Done last, so if a step above throws, such as a journal file that cannot be opened, the
    // current instance stays as it was.
    previous_ = g_current;
    g_current = this;
}

Services::~Services() {
    // With A created and then B, destroying B makes A current again. Nested instances must go in
    // reverse order of creation, since previous_ is a plain pointer.
    if (g_current == this) g_current = previous_;
}

Services& Services::Current() {
    if (!g_current) throw std::logic_error("no services have been created");
    return *g_current;
}

Services* Services::TryCurrent() { return g_current; }

// Each overload destroys the service it replaces, which ends references taken from the getters
// earlier. The pointer must not be null, because those getters dereference it unchecked.
void Services::Use(std::unique_ptr<AdsMediation> s) { ads_ = std::move(s); }
void Services::Use(std::unique_ptr<PublisherAnalytics> s) { publisher_ = std::move(s); }
void Services::Use(std::unique_ptr<EventAnalytics> s) { events_ = std::move(s); }
void Services::Use(std::unique_ptr<SocialPlatform> s) { social_ = std::move(s); }
void Services::Use(std::unique_ptr<PushMessaging> s) { push_ = std::move(s); }
void Services::Use(std::unique_ptr<ReviewService> s) { review_ = std::move(s); }
void Services::Use(std::unique_ptr<Haptics> s) { haptics_ = std::move(s); }

// The cast looks at the object held now, so a substitute of the simulated class is still found.
SimulatedAdsMediation* Services::simulatedAds() const { return dynamic_cast<SimulatedAdsMediation*>(ads_.get()); }
JournalPublisherAnalytics* Services::journalPublisherAnalytics() const {
    return dynamic_cast<JournalPublisherAnalytics*>(publisher_.get());
}
JournalEventAnalytics* Services::journalEventAnalytics() const {
    return dynamic_cast<JournalEventAnalytics*>(events_.get());
}
SimulatedSocialPlatform* Services::simulatedSocial() const { return dynamic_cast<SimulatedSocialPlatform*>(social_.get()); }
SimulatedPushMessaging* Services::simulatedPush() const { return dynamic_cast<SimulatedPushMessaging*>(push_.get()); }
SimulatedReviewService* Services::simulatedReview() const { return dynamic_cast<SimulatedReviewService*>(review_.get()); }
SimulatedHaptics* Services::simulatedHaptics() const { return dynamic_cast<SimulatedHaptics*>(haptics_.get()); }

} // namespace services
