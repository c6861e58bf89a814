/*
 * Supplies only a field name and an event name; the OneEffectEvent base does the work, with
 * ShowAndPlay as its action.
 */
#pragma once
// The blind man's effect.
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class BlindManFXEvent : public effects::OneEffectEvent<BlindManFXEvent, effects::ShowAndPlay> {
public:
    static constexpr const char* kField = "_blindManFX";
    static constexpr const char* kEvent = "BlindMan";
};

} // namespace game
