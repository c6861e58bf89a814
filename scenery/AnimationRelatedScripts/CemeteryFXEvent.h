/*
 * Lets one clip event play four ghost effects together, while a pair of others switches the smoke
 * trail on and off.
 */
#pragma once
// Ghosts and smoke of the cemetery clip.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class CemeteryFXEvent : public engine::Behaviour {
public:
    effects::Effect _ghost, _ghost1, _ghost2, _ghost3, _smokeTrail;

    void GhostEvent() {
        // The ghosts are played without a SetActive call here, unlike the smoke, which is
        // controlled purely by switching it. Another ghost would have to join this list as well as
        // Reflect.
        for (auto* g : {&_ghost, &_ghost1, &_ghost2, &_ghost3}) effects::Play(*g);
    }
    void SmokeEvent() { effects::SetActive(_smokeTrail, true); }
    void SmokeEventOff() { effects::SetActive(_smokeTrail, false); }

    static void Reflect(engine::TypeInfo<CemeteryFXEvent>& t) {
        t.Field("_ghost", &CemeteryFXEvent::_ghost)
            .Field("_ghost1", &CemeteryFXEvent::_ghost1)
            .Field("_ghost2", &CemeteryFXEvent::_ghost2)
            .Field("_ghost3", &CemeteryFXEvent::_ghost3)
            .Field("_smokeTrail", &CemeteryFXEvent::_smokeTrail)
            .Method("GhostEvent", &CemeteryFXEvent::GhostEvent)
            .Method("SmokeEvent", &CemeteryFXEvent::SmokeEvent)
            .Method("SmokeEventOff", &CemeteryFXEvent::SmokeEventOff);
    }
};

} // namespace game
