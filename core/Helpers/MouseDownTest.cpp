/*
 * A press raises isMouseOverUI on the linked PanZoom; OnFrame polls for the release, so letting go
 * away from the element lowers it too.
 */
#include "core/Helpers/MouseDownTest.h"

#include "core/UI/PanZoom.h"
#include "platform/engine/Input.h"

namespace game {

void MouseDownTest::OnPointerDown(engine::PointerEvent*) {
    if (_panZoom) _panZoom->isMouseOverUI = true;
}

void MouseDownTest::OnFrame() {
    if (engine::Input::GetMouseButtonUp(0) && _panZoom) _panZoom->isMouseOverUI = false;
}

void MouseDownTest::Reflect(engine::TypeInfo<MouseDownTest>& t) { t.Field("_panZoom", &MouseDownTest::_panZoom); }

} // namespace game
