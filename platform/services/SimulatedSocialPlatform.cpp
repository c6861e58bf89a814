/*
 * Simulates signing on to a social service and its covering of the game, with both callbacks run
 * through the dispatcher. Activations count only after a successful initialisation, though each
 * call is logged.
 */
#include "platform/services/SimulatedSocialPlatform.h"

namespace services {

SimulatedSocialPlatform::SimulatedSocialPlatform(Dispatcher& dispatcher, SocialSimulation config)
    : dispatcher_(dispatcher), config_(config) {}

void SimulatedSocialPlatform::Initialise(InitialisedCallback onInitialised, HideGameCallback onHideGame) {
    calls_.Add("Initialise");
    // Stored at once, so visibility changes are reported even before initialisation ends or when
    // it fails.
    onHideGame_ = std::move(onHideGame);
    dispatcher_.After(config_.latencySeconds, [this, done = std::move(onInitialised)] {
        // Set before the callback, which can then read the result from IsInitialised().
        initialised_ = !config_.failInitialisation;
        if (done) done();
    }, life_);
}

void SimulatedSocialPlatform::MarkAppActive() {
    calls_.Add("MarkAppActive");
    if (initialised_) ++activations_;
}

void SimulatedSocialPlatform::SimulateGameShown(bool isGameShown) {
    calls_.Add("SimulateGameShown", {isGameShown ? "true" : "false"});
    dispatcher_.After(0, [this, isGameShown] {
        if (onHideGame_) onHideGame_(isGameShown);
    }, life_);
}

} // namespace services
