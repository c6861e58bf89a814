#pragma once
// A flash in the paper's idle clip.
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class PaperIdleEvent : public effects::OneEffectEvent<PaperIdleEvent, effects::Play> {
public:
    static constexpr const char* kField = "_flashParticle";
    static constexpr const char* kEvent = "FlashParticle";
};

} // namespace game
