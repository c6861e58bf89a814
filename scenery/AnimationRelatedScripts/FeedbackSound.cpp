#include "scenery/AnimationRelatedScripts/FeedbackSound.h"

#include "core/Managers/SFXManager.h"

namespace game {

namespace {

using Play = void (SFXManager::*)();
constexpr Play kSounds[] = {&SFXManager::CarHorn, &SFXManager::Sheep,  &SFXManager::Chicken, &SFXManager::Pig,
                            &SFXManager::Donkey,  &SFXManager::Horse,  &SFXManager::Ufo,     &SFXManager::Cow,
                            &SFXManager::Cat,     &SFXManager::Train,  &SFXManager::Dog,     &SFXManager::Musicians};

} // namespace

engine::Routine FeedbackSound::Sound() {
    if (soundPlaying_) co_return;
    soundPlaying_ = true;
    auto index = static_cast<std::size_t>(objectType);
    if (index < std::size(kSounds) && SFXManager::instance) (SFXManager::instance.Get()->*kSounds[index])();
    co_await engine::Wait{5};
    soundPlaying_ = false;
}

} // namespace game
