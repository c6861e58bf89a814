#pragma once
// The social-platform service. Callbacks run on the main thread.
#include <functional>

namespace services {

class SocialPlatform {
public:
    using InitialisedCallback = std::function<void()>;
    // Called with false when the service covers the game, true when it shows it again.
    using HideGameCallback = std::function<void(bool isGameShown)>;

    virtual ~SocialPlatform() = default;
    virtual bool IsInitialised() const = 0;
    // `onInitialised` runs when the attempt ends, also when it failed:
    // IsInitialised() tells which.
    virtual void Initialise(InitialisedCallback onInitialised, HideGameCallback onHideGame) = 0;
    virtual void MarkAppActive() = 0;
};

} // namespace services
