#pragma once
// A flash in the paper's idle clip.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class PaperIdleEvent : public engine::Behaviour {
public:
    effects::Effect _flashParticle;

    void FlashParticle() { effects::Play(_flashParticle); }

    static void Reflect(engine::TypeInfo<PaperIdleEvent>& t) {
        t.Field("_flashParticle", &PaperIdleEvent::_flashParticle).Method("FlashParticle", &PaperIdleEvent::FlashParticle);
    }
    std::string_view TypeName() const override { return "PaperIdleEvent"; }
};

} // namespace game
