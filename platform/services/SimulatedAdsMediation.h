/*
 * Declares an ads service whose results are scheduled through a dispatcher and steered by a
 * settings copy that stays editable. Each ad unit has its own loading and ready flags, while
 * initialisation, the random sequence and the call record are shared by the units. Accessors
 * expose what callers configured, so a test can compare it with what it expected.
 */
#pragma once
// Ads mediation stand-in: fill, latency and failures come from its settings
// and may be changed by tests at any time.
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/services/AdsMediation.h"
#include "platform/services/CallLog.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/Settings.h"

namespace services {

class SimulatedAdsMediation : public AdsMediation {
public:
    SimulatedAdsMediation(Dispatcher& dispatcher, AdsSimulation config);

    void ConfigureKey(const std::string& key) override;
    void ConfigureUserId(const std::string& userId) override;
    void EnableVerboseLogging(bool on) override;
    void Initialise() override;
    bool IsInitialised() const override { return initialised_; }

    void RequestRewardedVideo(const std::string& adUnitId) override;
    bool HasRewardedVideo(const std::string& adUnitId) const override;
    void PlayRewardedVideo(const std::string& adUnitId, const std::string& placement,
                           const std::string& customData = "") override;

    // ---- for tests ----
    AdsSimulation& config() { return config_; }
    const CallLog& calls() const { return calls_; }
    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }
    bool verboseLogging() const { return verbose_; }
    int initialisedRaised() const { return initialisedRaised_; }

private:
    // At most one flag is true: a load sets ready only after clearing loading, and no load starts
    // while ready is set.
    struct Unit {
        bool loading = false;
        bool ready = false;
    };
    void Verbose(const std::string& text) const;
    bool Roll(double chance);
    void FinishLoad(const std::string& adUnitId);

    Dispatcher& dispatcher_;
    AdsSimulation config_;
    // Seeded from config_, which must therefore be declared first. Changing the seed through
    // config() later has no effect.
    std::mt19937 random_;
    CallLog calls_;
    std::string sdkKey_, userId_;
    bool verbose_ = false;
    bool initialiseCalled_ = false;
    bool initialised_ = false;
    int initialisedRaised_ = 0;
    std::map<std::string, Unit> units_;
    // Passed to the dispatcher with each callback that captures this; the number itself is never
    // read. As the last member it is destroyed first.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace services
