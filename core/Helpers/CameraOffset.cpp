/*
 * Looks up the main camera once, at creation, then copies its x and y each frame with z at 0;
 * without a camera nothing moves.
 */
#include "core/Helpers/CameraOffset.h"

#include "platform/engine/Engine.h"

namespace game {

void CameraOffset::OnCreate() {
    if (auto* o = object().engine().FindWithTag("MainCamera")) _camera = o->GetComponent<engine::Camera>();
}

void CameraOffset::OnFrame() {
    if (!_camera) return;
    engine::Vec3 c = _camera->transform().position();
    transform().SetPosition({c.x, c.y, 0});
}

void CameraOffset::Reflect(engine::TypeInfo<CameraOffset>&) {}

} // namespace game
