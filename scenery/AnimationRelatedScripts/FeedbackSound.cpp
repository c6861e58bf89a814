/*
 * Sound starts the sound for the object's type and then holds a flag for five seconds, during
 * which further taps are dropped, not queued.
 */
#include "scenery/AnimationRelatedScripts/FeedbackSound.h"

#include "core/Managers/SFXManager.h"

namespace game {

namespace {

// Plays the sound of `type`; a value outside the table plays nothing.
void PlayFor(FeedbackSound::ObjectType type) {
    SFXManager* sfx = SFXManager::instance.Get();
    // Without a sound manager nothing plays, yet the caller still waits its five seconds.
    if (!sfx) return;
    using T = FeedbackSound::ObjectType;
    switch (type) {
    case T::CAR: return sfx->CarHorn();
    case T::SHEEP: return sfx->Sheep();
    case T::CHICKEN: return sfx->Chicken();
    case T::PIG: return sfx->Pig();
    case T::DONKEY: return sfx->Donkey();
    case T::HORSE: return sfx->Horse();
    case T::UFO: return sfx->Ufo();
    case T::COW: return sfx->Cow();
    case T::CAT: return sfx->Cat();
    case T::TRAIN: return sfx->Train();
    case T::DOG: return sfx->Dog();
    case T::MUSICIANS: return sfx->Musicians();
    }
}

} // namespace

engine::Routine FeedbackSound::Sound() {
    if (soundPlaying_) co_return;
    // Set before the wait, so a second routine started meanwhile ends at the check above.
    soundPlaying_ = true;
    PlayFor(objectType);
    co_await engine::Wait{5};
    soundPlaying_ = false;
}

} // namespace game
