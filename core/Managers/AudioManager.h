#pragma once
// Plays the claim sound of the cases menu. Lives for the whole run.
#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> Instance;

    engine::AudioClip* claimSound = nullptr;

    // Full volume, no sound-switch test: the listener volume mutes it when sound is off.
    void PlayClaimSound();

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<AudioManager>& t);

private:
    engine::Ref<engine::AudioSource> audioSource_;
};

} // namespace game
