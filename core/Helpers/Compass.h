#pragma once
// The compass arrow: points at its target and lives 7 seconds once started.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class Compass : public engine::Behaviour {
public:
    static inline engine::Ref<Compass> Instance;

    engine::Ref<engine::Transform> target;
    bool timerCheck = false;
    float _count = 7;
    engine::Ref<engine::Animator> _animator;
    bool isItemActive = false;

    // Degrees from the world's right axis to (dx, dy), counter-clockwise, in (-180, 180].
    static float AngleTo(float dx, float dy);

    void OnCreate() override;
    void OnPhysicsStep() override;

    static void Reflect(engine::TypeInfo<Compass>& t);
};

} // namespace game
