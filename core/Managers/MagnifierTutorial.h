#pragma once
// The pulse of the magnifier button: it starts after 45 s on the map (at once once it has
// started on some map) and stops for good when the magnifier is used.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Animator;
}

namespace game {

class MagnifierTutorial : public engine::Behaviour {
public:
    static constexpr float kPulseAfter = 45; // seconds on the map

    // Stops the pulse for good; raising it with no pulse enabled does nothing.
    static inline engine::Event<> resetMagnifierTutorial;

    engine::Ref<engine::Animator> anim; // on the own object; plays the pulse while enabled
    float timer = 0;                    // seconds on this map
    bool timerStart = false;            // the pulse has been started or stopped

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    static void Reflect(engine::TypeInfo<MagnifierTutorial>& t);

private:
    void StartPulse();
    void Reset();
    engine::Subscription reset_;
};

} // namespace game
