/*
 * Gives an animation clip named events that switch and play the dragon's effects. The flames are
 * activated and played, the field and smoke are only switched, and a single off event covers the
 * field, the smoke and the extinguisher.
 */
#pragma once
// Flames, fire and smoke of the baby dragon's clip.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class BabyDragonFXEvent : public engine::Behaviour {
public:
    effects::Effect _flameThrowerRight, _flameThrowerLeft, _fireField, _smoke, _fireExtinguisher;

    // Both objects are activated before either effect is played, so the two sides start together.
    // The off event below does not touch the flames.
    void BabyDragonFlameThrowerEvent() {
        effects::SetActive(_flameThrowerRight, true);
        effects::SetActive(_flameThrowerLeft, true);
        effects::Play(_flameThrowerLeft);
        effects::Play(_flameThrowerRight);
    }
    void BabyDragonFireFieldAndSmokeActiveEvent() {
        effects::SetActive(_fireField, true);
        effects::SetActive(_smoke, true);
    }
    void BabyDragonFireFieldAndSmokeInactiveEvent() {
        // The extinguisher is switched off here too, although it is FireExtinguisher and not the
        // matching on event that shows it. The loop runs over addresses, so the fields themselves
        // are passed and not copies.
        for (auto* e : {&_fireField, &_smoke, &_fireExtinguisher}) effects::SetActive(*e, false);
    }
    void FireExtinguisher() { effects::ShowAndPlay(_fireExtinguisher); }

    static void Reflect(engine::TypeInfo<BabyDragonFXEvent>& t) {
        t.Field("_flameThrowerRight", &BabyDragonFXEvent::_flameThrowerRight)
            .Field("_flameThrowerLeft", &BabyDragonFXEvent::_flameThrowerLeft)
            .Field("_fireField", &BabyDragonFXEvent::_fireField)
            .Field("_smoke", &BabyDragonFXEvent::_smoke)
            .Field("_fireExtinguisher", &BabyDragonFXEvent::_fireExtinguisher)
            .Method("BabyDragonFlameThrowerEvent", &BabyDragonFXEvent::BabyDragonFlameThrowerEvent)
            .Method("BabyDragonFireFieldAndSmokeActiveEvent", &BabyDragonFXEvent::BabyDragonFireFieldAndSmokeActiveEvent)
            .Method("BabyDragonFireFieldAndSmokeInactiveEvent",
                    &BabyDragonFXEvent::BabyDragonFireFieldAndSmokeInactiveEvent)
            .Method("FireExtinguisher", &BabyDragonFXEvent::FireExtinguisher);
    }
};

} // namespace game
