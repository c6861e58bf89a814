#include "core/Managers/AudioManager.h"

#include "platform/engine/Engine.h"

namespace game {

void AudioManager::OnCreate() {
    // One copy for the run: the start scene is loaded again on every return to the menu.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&object());
        return;
    }
    Instance = this;
    engine::KeepAlive(&object());
    audioSource_ = GetComponent<engine::AudioSource>();
}

void AudioManager::PlayClaimSound() {
    if (auto* source = audioSource_.Get(); source && claimSound) source->PlayOneShot(claimSound, 1);
}

void AudioManager::Reflect(engine::TypeInfo<AudioManager>& t) {
    t.Field("claimSound", &AudioManager::claimSound).Method("PlayClaimSound", &AudioManager::PlayClaimSound);
}

} // namespace game
