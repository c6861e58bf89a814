/*
 * Shows a marker for 0.3 seconds where a press is released. Pressing clears PanZoom's crossCheck
 * and releasing starts ShowCross, which shows nothing if that flag has been set again in between
 * or if crossCheckTutorial is on.
 */
#include "core/Helpers/Cross.h"

#include "core/UI/PanZoom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace game {

void Cross::OnCreate() {
    Instance = this;
    if (auto* cameraObject = object().engine().FindWithTag("MainCamera")) {
        _camera = cameraObject->GetComponent<engine::Camera>();
        _panZoom = cameraObject->GetComponent<PanZoom>();
    }
    if (_cross) _crossAnimator = _cross->GetComponent<engine::Animator>();
}

void Cross::OnPointerDown(engine::PointerEvent*) {
    if (_panZoom) _panZoom->crossCheck = false;
}

void Cross::OnPointerUp(engine::PointerEvent* event) {
    // Without an event the current mouse position stands in for the release point.
    StartRoutine(ShowCross(event ? event->position : engine::Input::mousePosition()));
}

engine::Routine Cross::ShowCross(engine::Vec2 screen) {
    if ((_panZoom && _panZoom->crossCheck) || crossCheckTutorial || !_cross || !_camera) co_return;
    engine::Vec3 at = _camera->ScreenToWorldPoint({screen.x, screen.y, 0}) + engine::Vec3{0, 0, 5};
    _cross->transform().SetPosition(at);
    _cross->SetActive(true);
    if (_crossAnimator) _crossAnimator->SetBool("Cross", true);
    co_await engine::Wait{0.3};
    // The references are tested again because other code can run during the wait and the objects
    // may be gone by then.
    if (_crossAnimator) _crossAnimator->SetBool("Cross", false);
    if (_cross) _cross->SetActive(false);
}

void Cross::Reflect(engine::TypeInfo<Cross>& t) {
    t.Field("_cross", &Cross::_cross).Field("crossCheckTutorial", &Cross::crossCheckTutorial);
}

} // namespace game
