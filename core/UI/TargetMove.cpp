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

Vec3 TargetMove::PointerWorld() const {
    Vec2 m = Input::mousePosition();
    Vec3 w = _camera->ScreenToWorldPoint({m.x, m.y, 0});
    w.z = 0;
    return w;
}

void TargetMove::Move() {
    if (!_camera) return;
    if (Input::touchCount() == 0) zoom = false;
    auto* gm = GameManager::Instance.Get();
    if (isMouseOverUI || isMouseOverUITutorial ||
        (gm && (gm->isMouseOverPurchasePanel || gm->isMouseOverMapWhileMoving)))
        return;

    if (Input::touchCount() == 2) {
        crossCheck = true;
        zoom = true;
        auto t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
        float previous = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Length();
        float current = (t0.position - t1.position).Length();
        Zoom((current - previous) * 0.005f);
    }

    if (Input::GetMouseButtonDown(0)) {
        _touchStart = PointerWorld();
        crossCheck = false;
        return;
    }

    if (Input::GetMouseButton(0) && Input::touchCount() != 2 && !zoom) {
        _direction = _touchStart - PointerWorld();
        _direction.z = 0;
        if (!onlyZoom) {
            Vec3 p = transform().position();
            transform().SetPosition(Vec3::Lerp(p, p + _direction, engine::Clamp01(cameraSpeed)));
        }
        if (_direction.Length() > 0.005f) crossCheck = true;
    }
}

void TargetMove::Zoom(float increment) {
    float s = _camera->orthographicSize;
    float target = PanZoom::ClampLowerWins(s - increment, _zoomOutMin, _zoomOutMax);
    _camera->orthographicSize = s + (target - s) * 0.8f;
    auto& t = _camera->transform();
    t.SetPosition(ClampCamera(t.position()));
}

Vec3 TargetMove::ClampCamera(Vec3 target) const {
    float s = _camera->orthographicSize;
    float h = s * _camera->aspect();
    return {PanZoom::ClampLowerWins(target.x, _mapMinX + h, _mapMaxX - h),
            PanZoom::ClampLowerWins(target.y, _mapMinY + s, _mapMaxY - s), target.z};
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
