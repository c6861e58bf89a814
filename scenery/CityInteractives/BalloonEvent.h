/*
 * Switches its own object off when a clip calls DisableObject, and accepts a second event,
 * OnCompleteCoin, without acting on it.
 */
#pragma once
// Animation events of an animated balloon.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class BalloonEvent : public engine::Behaviour {
public:
    void DisableObject() {
        // The animator is optional; the object is deactivated either way.
        if (auto* a = GetComponent<engine::Animator>()) a->SetEnabled(false);
        object().SetActive(false);
    }
    void OnCompleteCoin() {}

    static void Reflect(engine::TypeInfo<BalloonEvent>& t) {
        t.Method("DisableObject", &BalloonEvent::DisableObject).Method("OnCompleteCoin", &BalloonEvent::OnCompleteCoin);
    }
};

} // namespace game
