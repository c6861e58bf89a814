/*
 * Drags the picture by moving its own transform while the camera keeps its place. Init records the
 * rest position and edge distances; ClampVector combines them with the camera's current size to
 * limit both the drag in OnLateFrame and the jump in MoveToMagnifyGlass. Init has to run first,
 * since without the camera both of those do nothing.
 */
#include "core/UI/MoveMap.h"

#include <algorithm>
#include <cmath>

#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Vec3;

void MoveMap::Init() {
    _camera = engine::Camera::main();
    firstPos = transform().localPosition();
    Vec3 p = transform().position();
    // Measured once in world units, unlike the rest position, which is local. A marker that is not
    // set leaves its distance unchanged.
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
    // With the camera at x 0, a half width of 5 and both distances 8, x may run from -3 to 3; at 3
    // the picture's left edge just meets the view's left edge.
    v.x = PanZoom::ClampLowerWins(v.x, c.x + h - distRight, c.x - h + distLeft);
    // Past the zoom limit the two bounds trade roles. At size 4 with both distances 3 and the
    // camera at y 0, the first form would cross (1 to -1), while the second gives -1 to 1.
    if (s <= cameraZoomLimit)
        v.y = PanZoom::ClampLowerWins(v.y, c.y + s - distUp, c.y - s + distBottom);
    else
        v.y = PanZoom::ClampLowerWins(v.y, c.y - s + distBottom, c.y + s - distUp);
    return v;
}

namespace {
engine::Async CircleAfterMove(engine::Ref<MoveMap> interior, engine::Ref<engine::Transform> item) {
    // Waits out the 0.2 second move so the circle is placed where the item ends up; either object
    // may be gone by then.
    co_await engine::Delay{200};
    auto* shop = ShopManager::Instance.Get();
    if (interior && item && shop) shop->InstantiateCircle(item.Get());
}
} // namespace

void MoveMap::MoveToMagnifyGlass(engine::Transform* item) {
    if (!item || !_camera) return;
    Vec3 c = _camera->transform().position();
    Vec3 p = transform().position();
    Vec3 i = item->position();
    // Shifts the picture by the gap between item and camera: camera at 0, picture at 1 and item at
    // 3 give -2, which carries the item to 0. Near an edge the clamp can stop it short of the
    // centre.
    Vec3 target = ClampVector({c.x + p.x - i.x, c.y + p.y - i.y, p.z});
    tween::Move(transform(), target, 0.2f);
    CircleAfterMove(engine::Ref<MoveMap>(this), engine::Ref<engine::Transform>(item));
}

void MoveMap::OnLateFrame() {
    using engine::Input;
    if (PanZoom::Instance && PanZoom::Instance->isMouseOverUI) return;
    if (!_camera) return;
    float size = _camera->orthographicSize;
    // The flag lets one snap back start per zoom-out instead of a new tween every frame.
    if (size >= kSnapBackSize && justOnce) {
        justOnce = false;
        tween::LocalMove(transform(), firstPos, 0.2f);
    }
    if (size < kSnapBackSize) justOnce = true;

    if (Input::GetMouseButtonDown(0)) {
        auto* gm = GameManager::Instance.Get();
        if (gm && gm->pinchTutorial && SceneController::activeLevel() == SceneController::Levels::WORLDS)
            gm->pinchTutorial->SetActive(false);
        firstMouseClick = PanZoom::PointerOnMap(*_camera);
        Vec3 p = transform().position();
        // Keeping the offset from the press stops the picture from jumping to the pointer.
        deltaPos = {p.x - firstMouseClick.x, p.y - firstMouseClick.y, 0};
        speed = 40;
    }

    if (Input::touchCount() == 2 || !Input::GetMouseButton(0)) return;
    if (isThirdHouse || size <= kSnapBackSize) {
        Vec3 target = ClampVector(PanZoom::PointerOnMap(*_camera) + deltaPos);
        Vec3 p = transform().position();
        // A share of the remaining way: at 60 frames a second, 40/60 covers about two thirds. The
        // cap at 1 prevents overshooting on slow frames.
        float t = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
        transform().SetPosition({p.x + (target.x - p.x) * t, p.y + (target.y - p.y) * t, p.z});
    }
    Vec3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, zValue});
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
