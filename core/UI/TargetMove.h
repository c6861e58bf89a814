#pragma once
// A simpler camera controller: pinch zoom on the main camera and a drag that moves its
// own object by a follow rate, without bounds.
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class MoveMap;

class TargetMove : public engine::Behaviour {
public:
    static inline engine::Ref<TargetMove> Instance;

    engine::Vec3 _touchStart;
    engine::Vec3 _direction;
    engine::Ref<engine::Camera> _camera;
    float _zoomOutMin = 2;
    float _zoomOutMax = 5;
    float _mapMinX = 0, _mapMaxX = 0, _mapMinY = 0, _mapMaxY = 0;
    bool crossCheck = false;
    bool isMouseOverUI = false;
    bool isMouseOverUITutorial = false;
    bool zoom = false;
    bool onlyZoom = false;
    engine::Ref<MoveMap> moveMap;
    float cameraSpeed = 0;

    void OpenPan() { isMouseOverUI = false; }
    void Move();
    void Zoom(float increment);
    engine::Vec3 ClampCamera(engine::Vec3 target) const;

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<TargetMove>& t);

private:
};

} // namespace game
