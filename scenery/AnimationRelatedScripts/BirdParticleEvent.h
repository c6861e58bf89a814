#pragma once
// Bird food thrown in the clip.
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class BirdParticleEvent : public effects::OneEffectEvent<BirdParticleEvent, effects::Play> {
public:
    static constexpr const char* kField = "birdFoodParticle";
    static constexpr const char* kEvent = "BirdFoodParticlePlay";
};

} // namespace game
