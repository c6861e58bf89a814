/*
 * Plays out an ad's life as delayed dispatcher callbacks: initialisation, then a load per ad unit,
 * then a show that ends in a failure or in displayed, an optional reward and closed. Requests and
 * shows change the unit's flags at once, while results are raised later as events. Random rolls
 * against the configured rates choose the outcomes. A load succeeds only if initialisation has
 * finished by the time the load ends, and a show needs a loaded video.
 */
#include "platform/services/SimulatedAdsMediation.h"

#include "platform/engine/Log.h"

namespace services {

// Log lines never carry the SDK key, the user id or an ad unit id.

SimulatedAdsMediation::SimulatedAdsMediation(Dispatcher& dispatcher, AdsSimulation config)
    : dispatcher_(dispatcher), config_(std::move(config)), random_(config_.seed) {}

void SimulatedAdsMediation::Verbose(const std::string& text) const {
    if (verbose_) engine::Log::Info("ads: " + text);
}

// Certain outcomes return before drawing, so rates of 0 and 1 do not advance the random sequence.
// For a chance of 0.3, a draw of 0.25 succeeds and one of 0.6 fails.
bool SimulatedAdsMediation::Roll(double chance) {
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

void SimulatedAdsMediation::ConfigureKey(const std::string& key) {
    calls_.Add("ConfigureKey");
    sdkKey_ = key;
    Verbose(IsValidAdsSdkKey(key) ? "SDK key set" : "SDK key set (not of the expected shape)");
}

void SimulatedAdsMediation::ConfigureUserId(const std::string& userId) {
    calls_.Add("ConfigureUserId");
    userId_ = userId;
    Verbose("user id set");
}

void SimulatedAdsMediation::EnableVerboseLogging(bool on) {
    // The flag is set between the call record and the message, so switching logging off prints
    // nothing.
    calls_.Add("EnableVerboseLogging", {on ? "true" : "false"});
    verbose_ = on;
    Verbose("verbose logging on");
}

void SimulatedAdsMediation::Initialise() {
    calls_.Add("Initialise");
    // Set on the first call and never cleared, so a repeat schedules no second event, even when
    // the first call had no delay configured and will never finish.
    if (initialiseCalled_) {
        Verbose("already initialising");
        return;
    }
    initialiseCalled_ = true;
    Verbose("initialising");
    if (!config_.initDelaySeconds) return; // this run never gets there
    dispatcher_.After(*config_.initDelaySeconds, [this] {
        // State changes before the event, so a handler that asks IsInitialised() gets true.
        initialised_ = true;
        ++initialisedRaised_;
        Verbose("initialised");
        Initialised.Raise();
    }, life_);
}

void SimulatedAdsMediation::RequestRewardedVideo(const std::string& adUnitId) {
    calls_.Add("RequestRewardedVideo", {adUnitId});
    Unit& unit = units_[adUnitId];
    // A repeated request raises no event of its own; the caller hears only the result of the load
    // already under way, or nothing if a video is ready.
    if (unit.loading || unit.ready) {
        Verbose(unit.ready ? "rewarded video already loaded" : "rewarded video already loading");
        return;
    }
    unit.loading = true;
    Verbose("loading a rewarded video");
    dispatcher_.After(config_.latencySeconds, [this, adUnitId] { FinishLoad(adUnitId); }, life_);
}

// Ends a load and raises exactly one of loaded or failed. Initialisation is checked here, not at
// the request: with a 1.0 s initialisation delay and 0.5 s latency, a request made together with
// Initialise fails, while one made 0.6 s later can fill.
void SimulatedAdsMediation::FinishLoad(const std::string& adUnitId) {
    Unit& unit = units_[adUnitId];
    // Cleared before any event, so a failure handler can request the same unit again at once.
    unit.loading = false;
    if (!initialised_) {
        Verbose("rewarded video load failed: not initialised");
        VideoLoadFailed.Raise(adUnitId, {config_.notInitialisedErrorCode, "Not initialised"});
        return;
    }
    if (!Roll(config_.fillRate)) {
        Verbose("rewarded video load failed: no fill");
        VideoLoadFailed.Raise(adUnitId, {config_.noFillErrorCode, "No fill"});
        return;
    }
    unit.ready = true;
    Verbose("rewarded video loaded from " + config_.networkName);
    VideoLoaded.Raise(adUnitId, VideoInfo{adUnitId, "", config_.networkName});
}

bool SimulatedAdsMediation::HasRewardedVideo(const std::string& adUnitId) const {
    // A lookup with find leaves unknown units out of the map.
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.ready;
}

void SimulatedAdsMediation::PlayRewardedVideo(const std::string& adUnitId, const std::string& placement,
                                              const std::string& customData) {
    calls_.Add("PlayRewardedVideo", {adUnitId, placement, customData});
    Unit& unit = units_[adUnitId];
    if (!unit.ready) {
        Verbose("rewarded video show failed: none loaded");
        // The network name stays empty because no network supplied a video.
        VideoInfo info{adUnitId, placement, ""};
        dispatcher_.After(config_.latencySeconds, [this, adUnitId, info] {
            VideoDisplayFailed.Raise(adUnitId, {config_.notReadyErrorCode, "No video is loaded"}, info);
        }, life_);
        return;
    }
    // Used up before the display roll, so a failed display costs the video too. A new load may be
    // requested while this one is still playing.
    unit.ready = false; // a video is shown once
    VideoInfo info{adUnitId, placement, config_.networkName};
    if (Roll(config_.displayFailureRate)) {
        Verbose("rewarded video show failed");
        dispatcher_.After(config_.latencySeconds, [this, adUnitId, info] {
            VideoDisplayFailed.Raise(adUnitId, {config_.displayFailedErrorCode, "Display failed"}, info);
        }, life_);
        return;
    }
    // Decided at the call, so changing completionRate during playback affects only later shows.
    bool watched = Roll(config_.completionRate);
    Verbose("showing a rewarded video");
    // The steps are nested to fix their order: displayed, then the reward if watched, then closed.
    // With 0.5 s latency and a 2.0 s video, displayed is due at 0.5 s and the reward at 2.5 s.
    // Closing is raised for unwatched videos as well.
    dispatcher_.After(config_.latencySeconds, [this, adUnitId, info, watched] {
        VideoDisplayed.Raise(adUnitId, info);
        dispatcher_.After(config_.videoSeconds, [this, adUnitId, info, watched] {
            if (watched) {
                Verbose("reward earned");
                VideoRewarded.Raise(adUnitId, VideoReward{"reward", 1}, info);
            }
            dispatcher_.After(0, [this, adUnitId, info] {
                Verbose("rewarded video closed");
                VideoClosed.Raise(adUnitId, info);
            }, life_);
        }, life_);
    }, life_);
}

} // namespace services
