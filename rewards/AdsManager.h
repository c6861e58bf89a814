#pragma once
// The ads layer for rewarded videos; on the start-up object, lives for the whole run.
// Keeps a rewarded video requested, shows one for an offer, reports every load and show
// result to the publisher's analytics and hands an earned reward to the reward panel.
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/services/AdsMediation.h"
#include "platform/services/PublisherAnalytics.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    enum class AdKind { Rewarded };

    static inline engine::Ref<AdsManager> instance;
    // The offer number and id string of the video last shown.
    static inline int adID = 0;
    static inline std::string rewardName;

    // Called once when the ads mediation reports itself ready: registers the
    // rewarded-video callbacks and requests the first video.
    void InitializeAds();
    void LoadAds(AdKind kind);
    // The level and the additional data are not used.
    void ShowAd(AdKind kind, const std::string& placement, std::optional<int> level = std::nullopt,
                const std::optional<services::AnalyticsData>& additionalData = std::nullopt);
    // The watch button of an offer pop-up.
    void ShowRewarded(int adIdTemp, const std::string& adName);
    // Shows a video for the offer last shown (scene wiring only).
    void DummyRewarded();

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<AdsManager>& t);

private:
    friend void ResetRewardsStatics();
    static inline std::string rewardedAdUnitAndroid;
    static const std::string& rewardedAdUnit() { return rewardedAdUnitAndroid; }
    // A result callback acts only on the rewarded ad unit.
    static bool IsRewardedUnit(const std::string& adUnit);

    void OnAdLoaded(const std::string& adUnit, const services::VideoInfo& adInfo);
    void OnAdLoadFail(const std::string& adUnit, const services::VideoError& errorInfo);
    void OnAdDisplayed(const std::string& adUnit, const services::VideoInfo& adInfo);
    void OnAdDisplayFailed(const std::string& adUnit, const services::VideoError& errorInfo,
                           const services::VideoInfo& adInfo);
    void Rewarded_OnAdReceivedRewardEvent(const std::string& adUnit, const services::VideoReward& reward,
                                          const services::VideoInfo& adInfo);
    // The grant of an offer number.
    static void GiveReward(int offer);
    // Runs `handler` at once on the main thread; from any other thread, in the next frame.
    void OnMainThread(std::function<void()> handler);

    std::vector<engine::Subscription> callbacks_;
    std::thread::id mainThread_;
};

} // namespace game
