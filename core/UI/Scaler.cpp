/*
 * Maps the camera's orthographic size linearly to three scales, recomputed each frame while a
 * camera is set. OnCreate publishes the shared instance and computes the ranges once, so later
 * changes to the limits do not reach them.
 */
#include "core/UI/Scaler.h"

#include <cmath>

namespace game {

void Scaler::OnCreate() {
    Instance.Reset(this);
    _camera.Reset(object().engine().mainCamera());
    _cameraDistance = _maxCameraSize - _minCameraSize;
    _popUpDistance = popUpMaxScale - popUpMinScale;
    trailDistance = trailMaxScale - trailMinScale;
    diamondTrailDistance = diamondTrailMaxScale - diamondTrailMinScale;
}

void Scaler::OnFrame() {
    if (!_camera) return;
    _currentCameraSize = _camera->orthographicSize;
    // The two size limits must differ, as their difference is the divisor. At size 3.5 with limits
    // 2 and 5 this gives 0.5, and the default pop-up scale becomes 0.0785.
    _cameraFloat = std::fabs(_minCameraSize - _currentCameraSize) / _cameraDistance;
    popUpOptimalScale = popUpMinScale + _cameraFloat * _popUpDistance;
    trailOptimalScale = trailMinScale + _cameraFloat * trailDistance;
    diamondTrailOptimalScale = diamondTrailMinScale + _cameraFloat * diamondTrailDistance;
}

void Scaler::Reflect(engine::TypeInfo<Scaler>& t) {
    t.Field("_maxCameraSize", &Scaler::_maxCameraSize)
        .Field("_minCameraSize", &Scaler::_minCameraSize)
        .Field("popUpMaxScale", &Scaler::popUpMaxScale)
        .Field("popUpMinScale", &Scaler::popUpMinScale)
        .Field("trailMaxScale", &Scaler::trailMaxScale)
        .Field("trailMinScale", &Scaler::trailMinScale)
        .Field("diamondTrailMaxScale", &Scaler::diamondTrailMaxScale)
        .Field("diamondTrailMinScale", &Scaler::diamondTrailMinScale);
}

} // namespace game
