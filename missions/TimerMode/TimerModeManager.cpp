/*
 * Counts the map's timer down by the frame time and writes it as minutes and seconds, but only
 * while the level data manager reports the timer mode; otherwise the text is hidden and the timer
 * stands still.
 */
#include "missions/TimerMode/TimerModeManager.h"

#include <cmath>

#include "core/Managers/LevelDataManager.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UiText.h"

namespace game {

std::string TimerModeManager::ClockText(float t) {
    // 125.7 gives 2 whole minutes and 5 whole seconds, because the fraction is floored away.
    auto minutes = static_cast<long long>(std::floor(t / 60));
    auto seconds = static_cast<long long>(std::floor(std::fmod(t, 60.0f)));
    return engine::FormatMinutesSeconds(minutes, seconds);
}

void TimerModeManager::OnCreate() { gameModeManager.Reset(object().engine().FindObjectOfType<LevelDataManager>()); }

void TimerModeManager::Timer() { timer -= engine::Time::deltaTime(); }

void TimerModeManager::DisplayTime(float timeToDisplay) {
    if (_timerText) _timerText->text = ClockText(timeToDisplay);
}

void TimerModeManager::OnFrame() {
    // Without a level data manager the mode counts as off.
    bool on = gameModeManager && gameModeManager->_currentGameModeEnum == LevelDataManager::GameModes::TIMER;
    if (_timerText) _timerText->object().SetActive(on);
    if (!on) return;
    Timer();
    DisplayTime(timer);
}

void TimerModeManager::Reflect(engine::TypeInfo<TimerModeManager>& t) {
    t.Field("timer", &TimerModeManager::timer)
        .Field("_timerText", &TimerModeManager::_timerText)
        .Method("Timer", &TimerModeManager::Timer);
}

} // namespace game
