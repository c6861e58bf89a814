#pragma once
// A mounted deer head that wobbles on every tap and ends straight.
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/tween/Tweens.h"

namespace game {

class DeerHead : public engine::Behaviour, public engine::PointerDownHandler {
public:
    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        engine::Ref<engine::Transform> self(&transform());
        tween::ShakeRotation(transform(), 0.1f, 90, 10, 90, true).WhenDone([self] {
            if (self) self->SetRotation(engine::Quat::Identity());
        });
    }
};

} // namespace game
