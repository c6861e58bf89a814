#pragma once
// A tap switches off the barrel effect of the map.
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"

namespace game {

class BarrelEffectDestroy : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Object> _barrelEffect;

    void OnCreate() override { _barrelEffect.Reset(object().engine().FindWithTag("BarrelEffect")); }
    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        if (_barrelEffect) _barrelEffect->SetActive(false);
    }
};

} // namespace game
