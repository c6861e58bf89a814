/*
 * Moves one of two effects to the worker's foot and plays it there; the two events differ only in
 * the effect they pass.
 */
#pragma once
// Comic hits at the foot of the cargo worker.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "scenery/AnimationRelatedScripts/Effects.h"

namespace game {

class CargoEvent : public engine::Behaviour {
public:
    effects::Effect _kaPow, _pow;
    engine::Ref<engine::Transform> _footPos;

    void KaPow() { AtFoot(_kaPow); }
    void Pow() { AtFoot(_pow); }

    static void Reflect(engine::TypeInfo<CargoEvent>& t) {
        t.Field("_kaPow", &CargoEvent::_kaPow)
            .Field("_pow", &CargoEvent::_pow)
            .Field("_footPos", &CargoEvent::_footPos)
            .Method("KaPow", &CargoEvent::KaPow)
            .Method("Pow", &CargoEvent::Pow);
    }

private:
    void AtFoot(const effects::Effect& e) {
        // Either reference may be unset, and then the event does nothing.
        if (!e || !_footPos) return;
        // Placed before Play so the hit starts at the foot: a foot at (1, 2, 0) gives (1.2, 2.2,
        // 0). The position is taken once per event.
        e->transform().SetPosition(_footPos->position() + engine::Vec3{0.2f, 0.2f, 0});
        e->Play();
    }
};

} // namespace game
