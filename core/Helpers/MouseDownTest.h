#pragma once
// Freezes the map camera while the interface element it sits on is pressed.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class PanZoom;

class MouseDownTest : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<PanZoom> _panZoom;

    void OnPointerDown(engine::PointerEvent* event) override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<MouseDownTest>& t);
};

} // namespace game
