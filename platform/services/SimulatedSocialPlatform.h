#pragma once
// Social-platform stand-in: can be told to fail and to hide and show the game.
#include <memory>

#include "platform/services/CallLog.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/Settings.h"
#include "platform/services/SocialPlatform.h"

namespace services {

class SimulatedSocialPlatform : public SocialPlatform {
public:
    SimulatedSocialPlatform(Dispatcher& dispatcher, SocialSimulation config);

    bool IsInitialised() const override { return initialised_; }
    void Initialise(InitialisedCallback onInitialised, HideGameCallback onHideGame) override;
    void MarkAppActive() override;

    // ---- for tests ----
    SocialSimulation& config() { return config_; }
    const CallLog& calls() const { return calls_; }
    // The service covers the game (false) or uncovers it (true), in a later frame.
    void SimulateGameShown(bool isGameShown);
    // Activations made while initialised.
    int activations() const { return activations_; }

private:
    Dispatcher& dispatcher_;
    SocialSimulation config_;
    CallLog calls_;
    bool initialised_ = false;
    int activations_ = 0;
    HideGameCallback onHideGame_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace services
