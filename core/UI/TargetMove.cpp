/*
 * Pans and zooms the map from touch and mouse input. A drag moves this component's own transform,
 * while a pinch changes the camera and then clamps it to the map limits. Input is handled first in
 * each frame, and the limits are adjusted afterwards for the village map when its area count is 2.
 * `zoom` and `crossCheck` carry the gesture's state from frame to frame.
 */
#include "core/UI/TargetMove.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Input.h"

namespace game {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

void TargetMove::OnCreate() {
    Instance = this;
    _camera = engine::Camera::main();
}

void TargetMove::OnFrame() {
    Move();
    auto* gm = GameManager::Instance.Get();
    if (!gm || !_camera || gm->AreaCount() != 2) return;
    if (SceneController::activeLevel() != SceneController::Levels::VILLAGE) return;
    float s = _camera->orthographicSize;
    PanZoom::LShape(_mapMaxX, _mapMinY, _camera->transform().position(), s, s * _camera->aspect(), 22.43f, -20.2f);
}

void TargetMove::Move() {
    if (!_camera) return;
    // Cleared only once all fingers are up, so the finger left over from a pinch does not start a
    // drag.
    if (Input::touchCount() == 0) zoom = false;
    if (PanZoom::Frozen(isMouseOverUI, isMouseOverUITutorial)) return;

    if (Input::touchCount() == 2) {
        crossCheck = true;
        zoom = true;
        Zoom(PanZoom::PinchChange() * 0.005f);
    }

    // A press only records its starting point; dragging begins on a later frame.
    if (Input::GetMouseButtonDown(0)) {
        _touchStart = PanZoom::PointerOnMap(*_camera);
        crossCheck = false;
        return;
    }

    if (Input::GetMouseButton(0) && Input::touchCount() != 2 && !zoom) {
        // Points from the pointer back to the press: pressed at x 3 and now at 1 gives 2, so a
        // `cameraSpeed` of 0.5 moves the transform by 1.
        _direction = _touchStart - PanZoom::PointerOnMap(*_camera);
        _direction.z = 0;
        if (!onlyZoom) {
            Vec3 p = transform().position();
            transform().SetPosition(Vec3::Lerp(p, p + _direction, engine::Clamp01(cameraSpeed)));
        }
        // Movement of 0.005 or less leaves `crossCheck` as it was, so a still press does not set
        // it.
        if (_direction.Length() > 0.005f) crossCheck = true;
    }
}

void TargetMove::Zoom(float increment) {
    PanZoom::ZoomStep(*_camera, increment, _zoomOutMin, _zoomOutMax);
    auto& t = _camera->transform();
    // Clamped after the zoom step, so the limits are applied with the camera's new size.
    t.SetPosition(ClampCamera(t.position()));
}

Vec3 TargetMove::ClampCamera(Vec3 target) const {
    return PanZoom::Clamp(*_camera, target, _mapMinX, _mapMaxX, _mapMinY, _mapMaxY);
}

void TargetMove::Reflect(engine::TypeInfo<TargetMove>& t) {
    t.Field("_zoomOutMin", &TargetMove::_zoomOutMin)
        .Field("_zoomOutMax", &TargetMove::_zoomOutMax)
        .Field("_mapMinX", &TargetMove::_mapMinX)
        .Field("_mapMaxX", &TargetMove::_mapMaxX)
        .Field("_mapMinY", &TargetMove::_mapMinY)
        .Field("_mapMaxY", &TargetMove::_mapMaxY)
        .Field("moveMap", &TargetMove::moveMap)
        .Field("cameraSpeed", &TargetMove::cameraSpeed)
        .Method("OpenPan", &TargetMove::OpenPan);
}

} // namespace game
