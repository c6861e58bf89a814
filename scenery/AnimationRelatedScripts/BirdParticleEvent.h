#pragma once
// Bird food thrown in the clip.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class BirdParticleEvent : public engine::Behaviour {
public:
    effects::Effect birdFoodParticle;

    void BirdFoodParticlePlay() { effects::Play(birdFoodParticle); }

    static void Reflect(engine::TypeInfo<BirdParticleEvent>& t) {
        t.Field("birdFoodParticle", &BirdParticleEvent::birdFoodParticle).Method("BirdFoodParticlePlay", &BirdParticleEvent::BirdFoodParticlePlay);
    }
    std::string_view TypeName() const override { return "BirdParticleEvent"; }
};

} // namespace game
