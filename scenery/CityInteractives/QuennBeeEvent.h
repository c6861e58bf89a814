#pragma once
// Ends the animation of its piece and makes the piece tappable again.
#include "scenery/Reveal/DisableAnimatorReceiver.h"

namespace game {

class QuennBeeEvent : public DisableAnimatorReceiver {
public:
    static void Reflect(engine::TypeInfo<QuennBeeEvent>& t) { DisableAnimatorReceiver::ReflectCommon(t); }
};

} // namespace game
