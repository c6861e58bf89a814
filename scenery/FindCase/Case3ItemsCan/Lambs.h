#pragma once
// A lamp switched on and off by each tap.
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Reflect.h"
#include "scenery/FindCase/Case3ItemsCan/Toggle.h"

namespace game {

class Lambs : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Object> lambLight;
    // Should agree with the light's state in the scene: if this is false while the light is
    // active, the first tap leaves it lit.
    bool isLightOn = false;

    void OnPointerDown(engine::PointerEvent* /*event*/) override { reveal::Flip(isLightOn, lambLight); }

    static void Reflect(engine::TypeInfo<Lambs>& t) { t.Field("lambLight", &Lambs::lambLight).Field("isLightOn", &Lambs::isLightOn); }
};

} // namespace game
