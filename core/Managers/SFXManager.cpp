/*
 * Plays every sound from one indexed clip list, through two audio sources. The named methods only
 * bind an index and a volume, then go through Effect for one-shots or Music for the background
 * track. Both read the "EffectSound" preference on each call, so a changed switch counts from the
 * next sound on without telling this object. One instance survives scene changes and is reached
 * through the static reference.
 */
#include "core/Managers/SFXManager.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace game {

// The first instance to be created wins and is kept alive across scenes. A scene that brings its
// own copy has that copy's object destroyed, so the music source in use is not replaced.
void SFXManager::OnCreate() {
    if (!instance) {
        instance = this;
        engine::KeepAlive(&object());
    } else {
        engine::Destroy(&object());
    }
    // Writes the default only when the key is absent, so a stored mute survives a restart.
    if (!engine::Prefs::HasKey("EffectSound")) engine::Prefs::SetInt("EffectSound", 0);
}

// The stored value is a mute flag: 0 or no key means sound is on, any other value means off.
bool SFXManager::SoundIsOn() { return engine::Prefs::GetInt("EffectSound", 0) == 0; }

// A muted switch or a missing source returns silently, while a bad index is logged, since that
// points to a wrongly filled list. The mute test comes first, so a bad index shows up in the log
// only while sound is on. With 26 clips, index 25 plays and index 26 is an error.
void SFXManager::Effect(int index, float volume) {
    if (!SoundIsOn()) return;
    auto* source = SFXSource.Get();
    if (!source) return;
    if (index < 0 || index >= static_cast<int>(SoundList.size()) || !SoundList[index]) {
        engine::Log::Error("SFXManager: no clip at index " + std::to_string(index));
        return;
    }
    source->PlayOneShot(SoundList[index], volume);
}

// Replaces the clip of the single background source, so starting one track ends the use of the
// previous one. While muted it returns before touching the source, and the clip stays as it was.
void SFXManager::Music(int index) {
    if (!SoundIsOn()) return;
    auto* source = BGSource.Get();
    if (!source) return;
    if (index < 0 || index >= static_cast<int>(SoundList.size()) || !SoundList[index]) {
        engine::Log::Error("SFXManager: no clip at index " + std::to_string(index));
        return;
    }
    source->clip = SoundList[index];
    source->Play();
}

// The numbers below are positions in SoundList, so reordering the list changes which sound each
// method plays. Indices 6 and 7 go to the background source; the rest are effects, some with a
// lowered volume.
void SFXManager::InteractiveFound() { Effect(0, 0.5f); }
void SFXManager::MissionCompleted() { Effect(1, 1); }
void SFXManager::RoomCompleted() { Effect(2, 1); }
void SFXManager::PurchaseCompleted() { Effect(3, 1); }
void SFXManager::LevelCompleted() { Effect(4, 1); }
void SFXManager::XSound() { Effect(5, 1); }
void SFXManager::CityBG() { Music(6); }
void SFXManager::FarmBG() { Music(7); }
void SFXManager::UIButtons() { Effect(8, 1); }
void SFXManager::UISoundOnOff() { Effect(9, 1); }
void SFXManager::CarHorn() { Effect(10, 1); }
void SFXManager::Sheep() { Effect(11, 1); }
void SFXManager::Chicken() { Effect(12, 1); }
void SFXManager::Pig() { Effect(13, 1); }
void SFXManager::Donkey() { Effect(14, 1); }
void SFXManager::Horse() { Effect(15, 1); }
void SFXManager::Ufo() { Effect(16, 1); }
void SFXManager::Cow() { Effect(17, 0.25f); }
void SFXManager::Cat() { Effect(18, 1); }
void SFXManager::Train() { Effect(19, 0.25f); }
void SFXManager::Dog() { Effect(20, 1); }
void SFXManager::Musicians() { Effect(21, 1); }
void SFXManager::RewardSuccessSound() { Effect(22, 1); }
void SFXManager::ItemGoesToUI() { Effect(23, 0.8f); }
void SFXManager::MissClickonMap() { Effect(24, 0.8f); }
void SFXManager::ChestOpening() { Effect(25, 0.9f); }

void SFXManager::StopBGMusic() {
    if (auto* source = BGSource.Get()) source->Stop();
}

void SFXManager::Reflect(engine::TypeInfo<SFXManager>& t) {
    // The size is compared first, then each slot, and the first problem found is the one reported.
    // A new clip therefore needs kClipCount raised together with the list.
    t.Check([](const SFXManager& m) -> std::string {
        if (m.SoundList.size() != static_cast<std::size_t>(kClipCount))
            return "SoundList needs " + std::to_string(kClipCount) + " clips, it has " + std::to_string(m.SoundList.size());
        for (std::size_t i = 0; i < m.SoundList.size(); ++i)
            if (!m.SoundList[i]) return "SoundList[" + std::to_string(i) + "] has no clip";
        return "";
    });
    t.Field("SoundList", &SFXManager::SoundList)
        .Field("SFXSource", &SFXManager::SFXSource)
        .Field("BGSource", &SFXManager::BGSource)
        .Method("InteractiveFound", &SFXManager::InteractiveFound)
        .Method("MissionCompleted", &SFXManager::MissionCompleted)
        .Method("RoomCompleted", &SFXManager::RoomCompleted)
        .Method("PurchaseCompleted", &SFXManager::PurchaseCompleted)
        .Method("LevelCompleted", &SFXManager::LevelCompleted)
        .Method("XSound", &SFXManager::XSound)
        .Method("CityBG", &SFXManager::CityBG)
        .Method("FarmBG", &SFXManager::FarmBG)
        .Method("UIButtons", &SFXManager::UIButtons)
        .Method("UISoundOnOff", &SFXManager::UISoundOnOff)
        .Method("CarHorn", &SFXManager::CarHorn)
        .Method("Sheep", &SFXManager::Sheep)
        .Method("Chicken", &SFXManager::Chicken)
        .Method("Pig", &SFXManager::Pig)
        .Method("Donkey", &SFXManager::Donkey)
        .Method("Horse", &SFXManager::Horse)
        .Method("Ufo", &SFXManager::Ufo)
        .Method("Cow", &SFXManager::Cow)
        .Method("Cat", &SFXManager::Cat)
        .Method("Train", &SFXManager::Train)
        .Method("Dog", &SFXManager::Dog)
        .Method("Musicians", &SFXManager::Musicians)
        .Method("RewardSuccessSound", &SFXManager::RewardSuccessSound)
        .Method("ItemGoesToUI", &SFXManager::ItemGoesToUI)
        .Method("MissClickonMap", &SFXManager::MissClickonMap)
        .Method("ChestOpening", &SFXManager::ChestOpening)
        .Method("StopBGMusic", &SFXManager::StopBGMusic);
}

} // namespace game
