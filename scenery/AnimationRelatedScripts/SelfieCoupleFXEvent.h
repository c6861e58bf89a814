#pragma once
// The camera flash of the couple taking a selfie.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class SelfieCoupleFXEvent : public engine::Behaviour {
public:
    effects::Effect _flash;

    void FlashEvent() { effects::Play(_flash); }

    static void Reflect(engine::TypeInfo<SelfieCoupleFXEvent>& t) {
        t.Field("_flash", &SelfieCoupleFXEvent::_flash).Method("FlashEvent", &SelfieCoupleFXEvent::FlashEvent);
    }
    std::string_view TypeName() const override { return "SelfieCoupleFXEvent"; }
};

} // namespace game
