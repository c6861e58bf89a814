#include "core/UI/MoveMap.h"

#include <cmath>

#include "core/Managers/ShopManager.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Vec3;

void MoveMap::Init() {
    _camera = engine::Camera::main();
    firstPos = transform().localPosition();
    Vec3 p = transform().position();
    if (clampRight) distRight = std::fabs(clampRight->position().x - p.x);
    if (clampLeft) distLeft = std::fabs(clampLeft->position().x - p.x);
    if (clampUp) distUp = std::fabs(clampUp->position().y - p.y);
    if (clampBottom) distBottom = std::fabs(clampBottom->position().y - p.y);
}

Vec3 MoveMap::ClampVector(Vec3 v) const {
    if (!_camera) return v;
    float s = _camera->orthographicSize;
    float h = s * _camera->aspect();
    Vec3 c = _camera->transform().position();
    v.x = PanZoom::ClampLowerWins(v.x, c.x + h - distRight, c.x - h + distLeft);
    if (s <= cameraZoomLimit)
        v.y = PanZoom::ClampLowerWins(v.y, c.y + s - distUp, c.y - s + distBottom);
    else
        v.y = PanZoom::ClampLowerWins(v.y, c.y - s + distBottom, c.y + s - distUp);
    return v;
}

namespace {
engine::Async CircleAfterMove(engine::Ref<engine::Transform> item) {
    co_await engine::Delay{200};
    auto* shop = ShopManager::Instance.Get();
    if (item && shop) shop->InstantiateCircle(item.Get());
}
} // namespace

void MoveMap::MoveToMagnifyGlass(engine::Transform* item) {
    if (!item || !_camera) return;
    Vec3 c = _camera->transform().position();
    Vec3 p = transform().position();
    Vec3 i = item->position();
    Vec3 target = ClampVector({c.x + p.x - i.x, c.y + p.y - i.y, p.z});
    tween::Move(transform(), target, 0.2f);
    CircleAfterMove(item);
}

void MoveMap::Reflect(engine::TypeInfo<MoveMap>& t) {
    t.Field("clampRight", &MoveMap::clampRight)
        .Field("clampLeft", &MoveMap::clampLeft)
        .Field("clampUp", &MoveMap::clampUp)
        .Field("clampBottom", &MoveMap::clampBottom)
        .Field("isThirdHouse", &MoveMap::isThirdHouse)
        .Field("cameraZoomLimit", &MoveMap::cameraZoomLimit)
        .Field("zValue", &MoveMap::zValue);
}

} // namespace game
