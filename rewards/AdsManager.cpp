/*
 * Runs the rewarded-video cycle from request to grant. InitializeAds subscribes to the mediation
 * events and requests a video; ShowRewarded notes the offer in the static adID and rewardName and
 * plays one; the reward event later reads those statics to report and grant. Events may come on
 * any thread, so each passes through OnMainThread before its handler runs. The services and the
 * reward panel are looked up at each use and may be absent, in which case the step is skipped,
 * logged or done through the preference store.
 */
#include "rewards/AdsManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/RewardManager.h"

namespace game {

namespace {

// The grant of each offer; `key` and `amount` are what it adds when no reward panel
// is alive (none: the offer needs its panel).
struct OfferGrant {
    // Matched against the adID given to ShowRewarded.
    int offer;
    void (RewardManager::*give)();
    const char* key;
    int amount;
};
// Offer numbers must stay unique, as GiveReward stops at the first match. For rows with a key, the
// amount has to agree with what the panel method gives, or the reward would depend on whether a
// panel is alive.
constexpr OfferGrant kOfferGrants[] = {
    {1, &RewardManager::Give10DiamondReward, "Diamond", 10},
    {2, &RewardManager::GiveMagnifierReward, "MagnifyingGlassCount", 1},
    {3, &RewardManager::GiveCompassReward, "CompassCount", 1},
    {4, &RewardManager::GiveChestRewards, nullptr, 0},
    {5, &RewardManager::GiveTimerReward, nullptr, 0},
    {6, &RewardManager::GiveTwoMagnifierReward, "MagnifyingGlassCount", 2},
    {7, &RewardManager::GiveTwoCompassReward, "CompassCount", 2},
    {8, &RewardManager::Give20DiamondReward, nullptr, 0},
};

services::PublisherAnalytics* Publisher() {
    auto* s = services::Services::TryCurrent();
    return s ? &s->publisherAnalytics() : nullptr;
}

} // namespace

// The first instance wins. A later one destroys its own object and returns before it can replace
// the instance or read the settings.
void AdsManager::OnCreate() {
    if (instance) {
        engine::Destroy(&object());
        return;
    }
    instance = this;
    engine::KeepAlive(&object());
    if (auto* s = services::Services::TryCurrent()) rewardedAdUnitAndroid = s->settings().rewardedAdUnitId;
}

bool AdsManager::IsRewardedUnit(const std::string& adUnit) {
    // The empty check matters while no ad unit is configured: without it, an event with an empty
    // unit would equal the empty setting and be taken as ours.
    return !adUnit.empty() && adUnit == rewardedAdUnit();
}

void AdsManager::InitializeAds() {
    auto* s = services::Services::TryCurrent();
    if (!s) {
        engine::Log::Error("AdsManager: no ads service");
        return;
    }
    for (auto& c : callbacks_) c.Unsubscribe(); // a second call does not double the callbacks
    callbacks_.clear();
    // Whichever thread calls InitializeAds counts as the main thread from here on. It is recorded
    // before the subscriptions, because every callback compares against it.
    mainThread_ = std::this_thread::get_id();
    auto& ads = s->ads();
    callbacks_.push_back(ads.VideoLoaded.Subscribe(this, [this](const std::string& unit, const services::VideoInfo& info) {
        // The arguments are copied into the inner lambda, since the handler may run after this
        // callback has returned and its references are gone.
        OnMainThread([this, unit, info] { OnAdLoaded(unit, info); });
    }));
    callbacks_.push_back(
        ads.VideoLoadFailed.Subscribe(this, [this](const std::string& unit, const services::VideoError& error) {
            OnMainThread([this, unit, error] { OnAdLoadFail(unit, error); });
        }));
    callbacks_.push_back(
        ads.VideoDisplayed.Subscribe(this, [this](const std::string& unit, const services::VideoInfo& info) {
            OnMainThread([this, unit, info] { OnAdDisplayed(unit, info); });
        }));
    callbacks_.push_back(ads.VideoDisplayFailed.Subscribe(
        this, [this](const std::string& unit, const services::VideoError& error, const services::VideoInfo& info) {
            OnMainThread([this, unit, error, info] { OnAdDisplayFailed(unit, error, info); });
        }));
    callbacks_.push_back(ads.VideoRewarded.Subscribe(
        this, [this](const std::string& unit, const services::VideoReward& reward, const services::VideoInfo& info) {
            OnMainThread([this, unit, reward, info] { Rewarded_OnAdReceivedRewardEvent(unit, reward, info); });
        }));
    LoadAds(AdKind::Rewarded);
}

// On the main thread the handler has finished when this returns; from another thread it has only
// been queued. Without services a handler from another thread is dropped.
void AdsManager::OnMainThread(std::function<void()> handler) {
    if (std::this_thread::get_id() == mainThread_) {
        handler();
        return;
    }
    // The result writes the preference store and touches scene objects.
    if (auto* s = services::Services::TryCurrent()) s->dispatcher().Post(0, std::move(handler), LifeHandle());
}

void AdsManager::LoadAds(AdKind kind) {
    auto* s = services::Services::TryCurrent();
    if (kind == AdKind::Rewarded && s) s->ads().RequestRewardedVideo(rewardedAdUnit());
}

void AdsManager::ShowAd(AdKind kind, const std::string& placement, std::optional<int>,
                        const std::optional<services::AnalyticsData>&) {
    auto* s = services::Services::TryCurrent();
    if (kind != AdKind::Rewarded || !s) return;
    s->ads().PlayRewardedVideo(rewardedAdUnit(), placement, "");
    // Requests the next video straight after playing this one, so that one is on its way before
    // the next offer.
    LoadAds(AdKind::Rewarded);
}

void AdsManager::ShowRewarded(int adIdTemp, const std::string& adName) {
    LoadAds(AdKind::Rewarded);
    // Both statics are set before the video plays, because the reward handler reads them when the
    // event arrives. DummyRewarded leaves them alone and so repeats the last offer.
    rewardName = adName;
    adID = adIdTemp;
    ShowAd(AdKind::Rewarded, adName);
}

void AdsManager::DummyRewarded() { ShowAd(AdKind::Rewarded, ""); }

void AdsManager::OnAdLoaded(const std::string& adUnit, const services::VideoInfo& adInfo) {
    if (!IsRewardedUnit(adUnit)) return;
    if (auto* p = Publisher()) p->RewardedVideoLoaded({adInfo.placement, adInfo.networkName});
}

void AdsManager::OnAdLoadFail(const std::string& adUnit, const services::VideoError& errorInfo) {
    if (!IsRewardedUnit(adUnit)) return;
    services::RewardedVideoInfo info;
    // A failed load brings no VideoInfo, so fixed words stand in for the network and the
    // placement.
    info.network = "no_network";
    info.reason = errorInfo.code;
    info.placement = "no_placement";
    if (auto* p = Publisher()) p->RewardedVideoLoadFailed(info);
}

void AdsManager::OnAdDisplayed(const std::string& adUnit, const services::VideoInfo& adInfo) {
    if (!IsRewardedUnit(adUnit)) return;
    if (auto* p = Publisher()) p->RewardedVideoShown({adInfo.placement, adInfo.networkName});
}

void AdsManager::OnAdDisplayFailed(const std::string& adUnit, const services::VideoError& errorInfo,
                                   const services::VideoInfo& adInfo) {
    if (!IsRewardedUnit(adUnit)) return;
    services::RewardedVideoInfo info{adInfo.placement, adInfo.networkName};
    info.reason = errorInfo.code;
    if (auto* p = Publisher()) p->RewardedVideoShowFailed(info);
}

void AdsManager::Rewarded_OnAdReceivedRewardEvent(const std::string&, const services::VideoReward&,
                                                  const services::VideoInfo&) {
    // A missing analytics sender costs only the event; the grant below is made either way.
    if (auto* analytics = AnalyticsManager::instance.Get())
        analytics->AdEvents("Rewarded", rewardName);
    else
        engine::Log::Warning("Rewarded: no analytics sender, the event is skipped");
    GiveReward(adID);
}

// A live panel does the grant itself. Without one, a row with a key is added directly to the
// preferences: offer 6 adds 2 to MagnifyingGlassCount, while offer 4 has no key and is dropped
// with a warning. A number not in the table, such as the initial adID of 0, grants nothing and
// logs nothing.
void AdsManager::GiveReward(int offer) {
    for (const auto& g : kOfferGrants) {
        if (g.offer != offer) continue;
        if (auto* panel = RewardManager::instance.Get()) {
            (panel->*g.give)();
        } else if (g.key) {
            engine::Prefs::IncrementInt(g.key, g.amount);
            engine::Log::Warning("Rewarded: no reward panel, offer " + std::to_string(offer) + " adds " +
                                 std::to_string(g.amount) + " to " + g.key);
        } else {
            engine::Log::Warning("Rewarded: no reward panel, offer " + std::to_string(offer) + " is dropped");
        }
        return;
    }
}

void AdsManager::Reflect(engine::TypeInfo<AdsManager>& t) {
    t.Method("DummyRewarded", &AdsManager::DummyRewarded);
}

} // namespace game
