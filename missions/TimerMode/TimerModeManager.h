#pragma once
// The countdown clock of a map in the timer mode: counts down from `timer` seconds and shows
// minutes and seconds. It goes on below zero; nothing happens when it gets there.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Text;
}

namespace game {

class LevelDataManager;

class TimerModeManager : public engine::Behaviour {
public:
    float timer = 600;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<LevelDataManager> gameModeManager;

    // Lowers `timer` by this frame's time.
    void Timer();
    void DisplayTime(float timeToDisplay);
    // "{0:00}:{1:00}" of whole minutes and the seconds left over, both with the sign of t.
    static std::string ClockText(float t);

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<TimerModeManager>& t);
};

} // namespace game
