#pragma once
// Keeps its object under the main camera.
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class CameraOffset : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> _camera;

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<CameraOffset>& t);
};

} // namespace game
