#pragma once
// Receiver of an animated piece's `DisableAnimator` event: stops its own animator and gives
// its own tap area back.
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class DisableAnimatorReceiver : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::TapArea> _boxCollider;

    void OnCreate() override {
        _animator.Reset(GetComponent<engine::Animator>());
        _boxCollider.Reset(GetComponent<engine::TapArea>());
    }
    void DisableAnimator() {
        if (_animator) _animator->SetEnabled(false);
        if (_boxCollider) _boxCollider->enabled = true;
    }

    template <class T>
    static void ReflectCommon(engine::TypeInfo<T>& t) {
        t.Method("DisableAnimator", &T::DisableAnimator);
    }
};

} // namespace game
