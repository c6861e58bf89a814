#pragma once
// The ads mediation service: start-up and rewarded videos by ad unit.
// Every event is raised on the main thread.
#include <string>

#include "platform/engine/Event.h"

namespace services {

struct VideoInfo {
    std::string adUnitId{};
    std::string placement{};   // empty for a load
    std::string networkName{};
};

struct VideoError {
    int code = 0;
    std::string message{};
};

struct VideoReward {
    std::string label{};
    int amount = 0;
};

class AdsMediation {
public:
    virtual ~AdsMediation() = default;

    // Raised once per run when the service has started.
    engine::Event<> Initialised;
    virtual void ConfigureKey(const std::string& key) = 0;
    virtual void ConfigureUserId(const std::string& userId) = 0;
    virtual void EnableVerboseLogging(bool on) = 0;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;

    // ---- rewarded videos ----
    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
    // Shows the loaded video of the ad unit under a placement name.
    virtual void PlayRewardedVideo(const std::string& adUnitId, const std::string& placement,
                                   const std::string& customData = "") = 0;

    engine::Event<const std::string&, const VideoInfo&> VideoLoaded;
    engine::Event<const std::string&, const VideoError&> VideoLoadFailed;
    engine::Event<const std::string&, const VideoInfo&> VideoDisplayed;
    engine::Event<const std::string&, const VideoError&, const VideoInfo&> VideoDisplayFailed;
    engine::Event<const std::string&, const VideoReward&, const VideoInfo&> VideoRewarded;
    engine::Event<const std::string&, const VideoInfo&> VideoClosed;
};

} // namespace services
