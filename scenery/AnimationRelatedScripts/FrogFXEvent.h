#pragma once
// The frog's splash.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class FrogFXEvent : public engine::Behaviour {
public:
    effects::Effect _frogParticle;

    void FrogEvent() { effects::ShowAndPlay(_frogParticle); }

    static void Reflect(engine::TypeInfo<FrogFXEvent>& t) {
        t.Field("_frogParticle", &FrogFXEvent::_frogParticle).Method("FrogEvent", &FrogFXEvent::FrogEvent);
    }
    std::string_view TypeName() const override { return "FrogFXEvent"; }
};

} // namespace game
