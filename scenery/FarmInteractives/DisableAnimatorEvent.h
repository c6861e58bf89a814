#pragma once
// A tap freezes the animation of its object where it is.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"

namespace game {

class DisableAnimatorEvent : public engine::Behaviour, public engine::PointerDownHandler {
public:
    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        if (auto* a = GetComponent<engine::Animator>()) a->SetEnabled(false);
    }
};

} // namespace game
