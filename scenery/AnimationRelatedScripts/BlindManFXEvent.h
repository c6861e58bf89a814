#pragma once
// The blind man's effect.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class BlindManFXEvent : public engine::Behaviour {
public:
    effects::Effect _blindManFX;

    void BlindMan() { effects::ShowAndPlay(_blindManFX); }

    static void Reflect(engine::TypeInfo<BlindManFXEvent>& t) {
        t.Field("_blindManFX", &BlindManFXEvent::_blindManFX).Method("BlindMan", &BlindManFXEvent::BlindMan);
    }
    std::string_view TypeName() const override { return "BlindManFXEvent"; }
};

} // namespace game
