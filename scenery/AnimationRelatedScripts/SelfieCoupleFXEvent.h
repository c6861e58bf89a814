#pragma once
// The camera flash of the couple taking a selfie.
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class SelfieCoupleFXEvent : public effects::OneEffectEvent<SelfieCoupleFXEvent, effects::Play> {
public:
    static constexpr const char* kField = "_flash";
    static constexpr const char* kEvent = "FlashEvent";
};

} // namespace game
