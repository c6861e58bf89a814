#pragma once
// A vehicle that drives to `_destination` for ever: there in 30 s, back unseen in 1 s.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class CarsMove : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _destination;
    engine::Vec3 _startPos;

    void OnCreate() override { _startPos = transform().position(); }
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<CarsMove>& t) { t.Field("_destination", &CarsMove::_destination); }
};

} // namespace game
