/*
 * Two events without parameters, one for on and one for off, both go through one helper, so the
 * field and the stars always change together.
 */
#pragma once
// The ball pool's field and stars, switched by its clip.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class BallPoolFXEvent : public engine::Behaviour {
public:
    effects::Effect _field, _stars;

    void EffectsActive() { Switch(true); }
    void EffectsInActive() { Switch(false); }
    // Takes an argument and is not published in Reflect; the two wrappers above are the named
    // entry points.
    void Switch(bool on) {
        effects::SetActive(_field, on);
        effects::SetActive(_stars, on);
    }

    static void Reflect(engine::TypeInfo<BallPoolFXEvent>& t) {
        t.Field("_field", &BallPoolFXEvent::_field).Field("_stars", &BallPoolFXEvent::_stars)
            .Method("EffectsActive", &BallPoolFXEvent::EffectsActive)
            .Method("EffectsInActive", &BallPoolFXEvent::EffectsInActive);
    }
};

} // namespace game
