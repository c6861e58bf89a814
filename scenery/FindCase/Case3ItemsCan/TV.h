#pragma once
// A television switched on and off by each tap.
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Reflect.h"
#include "scenery/FindCase/Case3ItemsCan/Toggle.h"

namespace game {

class TV : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Object> tvScreen;
    // Reflected, so scene data can start the set switched on; the screen object isn't matched to
    // it until the first tap.
    bool isTVOn = false;

    void OnPointerDown(engine::PointerEvent* /*event*/) override { reveal::Flip(isTVOn, tvScreen); }

    static void Reflect(engine::TypeInfo<TV>& t) { t.Field("tvScreen", &TV::tvScreen).Field("isTVOn", &TV::isTVOn); }
};

} // namespace game
