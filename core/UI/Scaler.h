#pragma once
// Turns the camera zoom into the sizes of item pop-ups and trails.
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class Scaler : public engine::Behaviour {
public:
    static inline engine::Ref<Scaler> Instance;

    engine::Ref<engine::Camera> _camera;
    float _currentCameraSize = 0;
    float _maxCameraSize = 5;
    float _minCameraSize = 2;
    float _cameraDistance = 0;
    float _cameraFloat = 0; // 0 at the smallest orthographic size, 1 at the largest
    float popUpOptimalScale = 0;
    float popUpMaxScale = 0.095f;
    float popUpMinScale = 0.062f;
    float _popUpDistance = 0;
    float trailOptimalScale = 0;
    float trailMaxScale = 0.54f;
    float trailMinScale = 0.3f;
    float trailDistance = 0;
    float diamondTrailOptimalScale = 0;
    float diamondTrailMaxScale = 0.105f;
    float diamondTrailMinScale = 0.035f;
    float diamondTrailDistance = 0;

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<Scaler>& t);
};

} // namespace game
