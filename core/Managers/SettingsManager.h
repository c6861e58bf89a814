#pragma once
// The settings panel: sound and vibration switches and the panel's open / close animation.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class SettingsManager : public engine::Behaviour {
public:
    // On and off faces of the two switches.
    engine::Ref<engine::Object> soundOn;
    engine::Ref<engine::Object> soundOff;
    engine::Ref<engine::Object> vibrationOn;
    engine::Ref<engine::Object> vibrationOff;

    engine::Ref<engine::Animator> settingsAnim;
    bool settingsAnimPlaying = false; // an open or close animation runs
    bool settingsOn = false;          // the panel is open

    void SoundOn();
    void SoundOff();
    void VibrationOn();
    void VibrationOff();
    // Opens the panel when closed, closes it when open; ignored while it animates.
    void SettingsButton();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<SettingsManager>& t);

private:
    void SettingsOn();
    void SettingsOff();
    engine::Routine Animate(const char* state, bool openAtEnd);
};

} // namespace game
