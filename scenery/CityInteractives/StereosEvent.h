#pragma once
// Ends the animation of its piece and makes the piece tappable again.
#include "scenery/Reveal/DisableAnimatorReceiver.h"

namespace game {

class StereosEvent : public DisableAnimatorReceiver {
public:
    static void Reflect(engine::TypeInfo<StereosEvent>& t) { DisableAnimatorReceiver::ReflectCommon(t); }
};

} // namespace game
