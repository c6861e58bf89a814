#pragma once
// The ads mediation service: start-up and rewarded videos by ad unit.
// Every event is raised on the main thread.
#include <string>

#include "platform/engine/Event.h"

namespace services {

struct AdInfo {
    std::string adUnitId{};
    std::string placement{};   // empty for a load
    std::string networkName{};
};

struct AdErrorInfo {
    int code = 0;
    std::string message{};
};

struct AdReward {
    std::string label{};
    int amount = 0;
};

class AdsMediation {
public:
    virtual ~AdsMediation() = default;

    // Raised once per run when the service has started.
    engine::Event<> Initialised;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;

    // ---- rewarded videos ----
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded video of the ad unit under a placement name.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData = "") = 0;

    engine::Event<const std::string&, const AdInfo&> RewardedAdLoaded;
    engine::Event<const std::string&, const AdErrorInfo&> RewardedAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> RewardedAdDisplayed;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> RewardedAdDisplayFailed;
    engine::Event<const std::string&, const AdReward&, const AdInfo&> RewardedAdReceivedReward;
    engine::Event<const std::string&, const AdInfo&> RewardedAdClosed;
};

} // namespace services
