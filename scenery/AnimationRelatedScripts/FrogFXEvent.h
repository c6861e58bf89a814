/*
 * Binds the "FrogEvent" clip event to `_frogParticle`, whose object is activated before the effect
 * is played.
 */
#pragma once
// The frog's splash.
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class FrogFXEvent : public effects::OneEffectEvent<FrogFXEvent, effects::ShowAndPlay> {
public:
    static constexpr const char* kField = "_frogParticle";
    static constexpr const char* kEvent = "FrogEvent";
};

} // namespace game
