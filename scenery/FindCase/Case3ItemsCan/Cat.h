/*
 * Each tap fires the isDrinking trigger on the assigned animator, or does nothing if there is
 * none; no counter or item is involved.
 */
#pragma once
// A cat that drinks on every tap.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Reflect.h"

namespace game {

class Cat : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Animator> animator;

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        if (animator) animator->SetTrigger("isDrinking");
    }

    static void Reflect(engine::TypeInfo<Cat>& t) { t.Field("animator", &Cat::animator); }
};

} // namespace game
