#pragma once
// The sound manager: one list of clips by index, a one-shot player for effects and a
// background player for the map music. Lives for the whole run.
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class SFXManager : public engine::Behaviour {
public:
    static inline engine::Ref<SFXManager> instance;
    static constexpr int kClipCount = 26;

    std::vector<engine::AudioClip*> SoundList; // 26 clips, indices 0 to 25
    engine::Ref<engine::AudioSource> SFXSource;
    engine::Ref<engine::AudioSource> BGSource;

    void InteractiveFound();
    void MissionCompleted();
    void RoomCompleted();
    void PurchaseCompleted();
    void LevelCompleted();
    void XSound();
    void CityBG();
    void FarmBG();
    void UIButtons();
    void UISoundOnOff();
    void CarHorn();
    void Sheep();
    void Chicken();
    void Pig();
    void Donkey();
    void Horse();
    void Ufo();
    void Cow();
    void Cat();
    void Train();
    void Dog();
    void Musicians();
    void RewardSuccessSound();
    void ItemGoesToUI();
    void MissClickonMap();
    void ChestOpening();
    void StopBGMusic();

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<SFXManager>& t);

private:
    static bool SoundIsOn();
    void Effect(int index, float volume);
    void Music(int index);
};

} // namespace game
