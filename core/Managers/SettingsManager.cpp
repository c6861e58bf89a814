/*
 * Runs the settings panel and its sound and vibration switches. Each switch stores its choice,
 * applies it to the audio listener or the haptics, and swaps a pair of objects so that one of the
 * two shows. Sound writes the same two keys as MainMenuManager's OpenSound and CloseSound, so a
 * change to the keys must be made in both places; vibration goes through MainMenuManager itself.
 * The panel's open state changes only at the end of Animate.
 */
#include "core/Managers/SettingsManager.h"

#include "core/Managers/MainMenuManager.h"
#include "core/Managers/SFXManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"

namespace game {

namespace {

void MediumImpact() {
    if (auto* s = services::Services::TryCurrent()) s->haptics().Play(services::HapticPreset::MediumImpact);
}

} // namespace

void SettingsManager::OnCreate() { settingsAnim = GetComponent<engine::Animator>(); }

void SettingsManager::OnFirstFrame() {
    // This key is inverted: 0 or absent means sound is on.
    bool soundIsOff = engine::Prefs::GetInt("EffectSound", 0) != 0;
    engine::SetActive(soundOn, !soundIsOff);
    engine::SetActive(soundOff, soundIsOff);
    bool vibrationIsOn = engine::Prefs::GetInt("VibrationOpened", 0) == 1;
    engine::SetActive(vibrationOff, !vibrationIsOn);
    engine::SetActive(vibrationOn, vibrationIsOn);
}

void SettingsManager::SoundOn() {
    engine::Prefs::SetInt("EffectSound", 0);
    engine::SetActive(soundOff, false);
    engine::SetActive(soundOn, true);
    if (auto* sfx = SFXManager::instance.Get()) sfx->UISoundOnOff();
    engine::Prefs::SetInt("SoundOpened", 1);
    engine::AudioListener::SetVolume(1);
}

void SettingsManager::SoundOff() {
    engine::Prefs::SetInt("EffectSound", 1);
    engine::SetActive(soundOn, false);
    engine::SetActive(soundOff, true);
    if (auto* sfx = SFXManager::instance.Get()) {
        sfx->UISoundOnOff();
        // The music player is stopped as well as silenced by the listener volume, so it does not
        // run on unheard.
        if (auto* bg = sfx->BGSource.Get()) bg->Stop();
    }
    engine::Prefs::SetInt("SoundOpened", 0);
    engine::AudioListener::SetVolume(0);
}

void SettingsManager::VibrationOn() {
    // Haptics are enabled first, because the impact at the end confirms the switch and needs them
    // on.
    MainMenuManager::OpenVibration();
    engine::SetActive(vibrationOff, false);
    engine::SetActive(vibrationOn, true);
    MediumImpact();
}

void SettingsManager::VibrationOff() {
    MainMenuManager::CloseVibration();
    engine::SetActive(vibrationOn, false);
    engine::SetActive(vibrationOff, true);
    MediumImpact();
}

void SettingsManager::SettingsButton() {
    // settingsOn still holds the old state while the panel moves, so a tap in that half second
    // picks the same direction again and is then dropped by the settingsAnimPlaying test.
    if (settingsOn)
        SettingsOff();
    else
        SettingsOn();
}

void SettingsManager::SettingsOn() {
    if (settingsAnimPlaying) return;
    StartRoutine(Animate("SettingsOn", true));
}

void SettingsManager::SettingsOff() {
    if (settingsAnimPlaying) return;
    StartRoutine(Animate("SettingsOff", false));
}

engine::Routine SettingsManager::Animate(const char* state, bool openAtEnd) {
    settingsAnimPlaying = true;
    if (auto* anim = settingsAnim.Get()) anim->Play(state);
    // The wait is fixed and not taken from the animation. If a clip is made longer than 0.5 s,
    // raise this too, or a tap can start the opposite move before the first has finished.
    co_await engine::Wait{0.5};
    settingsAnimPlaying = false;
    settingsOn = openAtEnd;
}

void SettingsManager::Reflect(engine::TypeInfo<SettingsManager>& t) {
    // SettingsOn and SettingsOff are not registered by name; the registered way to them is
    // SettingsButton, which chooses by the current state.
    t.Field("soundOn", &SettingsManager::soundOn)
        .Field("soundOff", &SettingsManager::soundOff)
        .Field("vibrationOn", &SettingsManager::vibrationOn)
        .Field("vibrationOff", &SettingsManager::vibrationOff)
        .Method("SoundOn", &SettingsManager::SoundOn)
        .Method("SoundOff", &SettingsManager::SoundOff)
        .Method("VibrationOn", &SettingsManager::VibrationOn)
        .Method("VibrationOff", &SettingsManager::VibrationOff)
        .Method("SettingsButton", &SettingsManager::SettingsButton);
}

} // namespace game
