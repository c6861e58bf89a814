/*
 * Turns touches into the position and size of the map camera, once per late frame. Move runs first
 * and pans or zooms within the current bounds; LShapedRule then derives two of those bounds from
 * where the camera now is, so they count from the next clamp on. The zoom flag links frames: a
 * pinch sets it, and it blocks panning until no finger is left on the screen.
 */
#include "core/UI/PanZoom.h"
#include "core/Helpers/OptionalReference.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/MoveMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Input;
using engine::Prefs;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kFirstAreaRight = 7.5f;
constexpr float kFirstAreaBottom = -5.46f;
} // namespace

void PanZoom::OnCreate() {
    Instance = this;
    _camera = GetComponent<engine::Camera>();
    transform().SetLocalPosition(_cameraSavedPosition);
    // Only the house interiors the scene sets.
    if (moveMap) moveMap->Init();
    if (moveMap2) moveMap2->Init();
}

void PanZoom::OnLateFrame() {
    Move();
    LShapedRule();
}

Vec3 PanZoom::PointerOnMap(const engine::Camera& camera) {
    Vec2 m = Input::mousePosition();
    Vec3 w = camera.ScreenToWorldPoint({m.x, m.y, 0});
    // Flattened so that differences between two pointer positions, and their lengths, stay in the
    // map plane.
    w.z = 0;
    return w;
}

// Needs two touches, which Move checks first. Fingers 180 pixels apart in the last frame and 200
// now give +20, a spread that zooms in.
float PanZoom::PinchChange() {
    auto t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    Vec2 prev0 = t0.position - t0.deltaPosition, prev1 = t1.position - t1.deltaPosition;
    return (t0.position - t1.position).Length() - (prev0 - prev1).Length();
}

bool PanZoom::Frozen(bool overUI, bool overTutorial) {
    auto* gm = GameManager::Instance.Get();
    return overUI || overTutorial || (gm && (gm->isMouseOverPurchasePanel || gm->isMouseOverMapWhileMoving));
}

// Shrinks the bounds by half the view, so the view's edges stay inside and not just its centre.
// With x from 0 to 20, size 4 and aspect 2, the half width is 8 and x is held to 8..12. If the map
// ends at 10, the limits cross (8 and 2) and x is always 8, which lines the view up with the left
// edge.
Vec3 PanZoom::Clamp(const engine::Camera& camera, Vec3 target, float minX, float maxX, float minY, float maxY) {
    float s = camera.orthographicSize;
    float h = s * camera.aspect();
    return {ClampLowerWins(target.x, minX + h, maxX - h), ClampLowerWins(target.y, minY + s, maxY - s), target.z};
}

// Goes 80 per cent of the way to the limited target, so the size nears a limit without passing it.
// The 20 pixel spread above arrives as 0.1: size 4 aims at 3.9 and becomes 3.92.
void PanZoom::ZoomStep(engine::Camera& camera, float increment, float minSize, float maxSize) {
    float s = camera.orthographicSize;
    float target = ClampLowerWins(s - increment, minSize, maxSize);
    camera.orthographicSize = s + (target - s) * 0.8f;
}

void PanZoom::Move() {
    if (!_camera) return;
    // Stands before the frozen test so that the flag is released even while the camera is frozen.
    // Until then, a finger left over from a pinch cannot pan from an outdated start point.
    if (Input::touchCount() == 0) zoom = false;

    auto* gm = GameManager::Instance.Get();
    if (Frozen(isMouseOverUI, isMouseOverUITutorial)) return;

    if (Input::touchCount() == 2 && !canZoom) {
        crossCheck = true;
        zoom = true;
        float difference = PinchChange();
        Zoom(difference * 0.005f);
        if (difference >= 0) {
            if (Prefs::GetInt("ZoomTutorial") == 0) Prefs::SetInt("ZoomTutorial", 1);
            // The value 1 was either stored just above or left by an earlier pinch, so a hint that
            // is shown again later is hidden too.
            if (Prefs::GetInt("ZoomTutorial") == 1) {
                engine::Object* hint = gm ? gm->zoomTutorial.Get() : nullptr;
                if (!hint) return;
                if (hint->activeInHierarchy()) hint->SetActive(false);
            }
        }
    }

    if (Input::GetMouseButtonDown(0)) {
        // This map point is the anchor of the whole drag; panning starts on a later frame, once
        // there is a movement to measure.
        _touchStart = PointerOnMap(*_camera);
        crossCheck = false;
        return;
    }

    if (Input::GetMouseButton(0) && Input::touchCount() != 2 && !zoom) {
        // Start minus current moves the camera against the finger: pressed at x 3 and now over x 1
        // gives +2, so the grabbed point returns under the finger. The anchor is not updated,
        // because the camera's own movement closes the gap.
        _direction = _touchStart - PointerOnMap(*_camera);
        _direction.z = 0;
        if (!onlyZoom) {
            // One tween per frame of the drag; the newest target replaces the last one.
            dragTween_.Kill();
            auto& t = tween::Move(transform(), ClampCamera(transform().position() + _direction), 0.1f)
                          .Ease(tween::Easing::Linear);
            dragTween_ = t.Handle();
        }
        float length = _direction.Length();
        // Measured even when onlyZoom stops the pan, so the movement still counts as a drag. The
        // far longer 0.2 below keeps a shaky tap from completing the drag tutorial.
        if (length > 0.005f) crossCheck = true;
        if (!justOnce && length > 0.2f) {
            Prefs::SetInt("DragTutorial", 1);
            if (gm && gm->dragTutorial) {
                gm->dragTutorial->SetActive(false);
                gm->openDragTut = true;
            }
            // Keeps the preference from being written again on every further frame of dragging.
            justOnce = true;
        }
    }
}

// Needs a camera, which Move has tested. A larger size widens the view, so the position is clamped
// again or the view could reach past the map's edge.
void PanZoom::Zoom(float increment) {
    ZoomStep(*_camera, increment, _zoomOutMin, _zoomOutMax);
    transform().SetPosition(ClampCamera(transform().position()));
}

Vec3 PanZoom::ClampCamera(Vec3 target) const { return Clamp(*_camera, target, _mapMinX, _mapMaxX, _mapMinY, _mapMaxY); }

// Chooses the bounds from the view's lower and right edges. With R 22.43 and B -20.2, a camera at
// (0, 0) with s 5 and h 9 sees down to -5 and right to 9, so maxX is 22.43 and minY -5.46. At (-3,
// -10) it sees down to -15 and right to 6, so maxX is 7.5 and minY -20.2. When neither case fits,
// as with a view wider than 7.5 resting exactly on -5.46, the previous bounds stay.
void PanZoom::LShape(float& maxX, float& minY, Vec3 pos, float s, float h, float R, float B) {
    if (pos.y - s > kFirstAreaBottom) {
        maxX = R;
        minY = pos.x + h > kFirstAreaRight ? kFirstAreaBottom : B;
    } else if (pos.x + h < kFirstAreaRight) {
        maxX = kFirstAreaRight;
        minY = B;
    }
}

void PanZoom::LShapedRule() {
    auto* gm = GameManager::Instance.Get();
    // Any other area count, like any other level below, leaves the bounds as they are.
    if (!gm || !_camera || gm->AreaCount() != 2) return;
    auto level = SceneController::activeLevel();
    float R, B;
    if (level == SceneController::Levels::VILLAGE) {
        R = 22.43f;
        B = -20.2f;
    } else if (level == SceneController::Levels::WORLDS) {
        R = 23.52f;
        B = -21.3f;
    } else {
        return;
    }
    float s = _camera->orthographicSize;
    LShape(_mapMaxX, _mapMinY, transform().position(), s, s * _camera->aspect(), R, B);
}

void PanZoom::Reflect(engine::TypeInfo<PanZoom>& t) {
    t.Field("_cameraSavedPosition", &PanZoom::_cameraSavedPosition)
        .Field("_zoomOutMin", &PanZoom::_zoomOutMin)
        .Field("_zoomOutMax", &PanZoom::_zoomOutMax)
        .Field("_mapMinX", &PanZoom::_mapMinX)
        .Field("_mapMaxX", &PanZoom::_mapMaxX)
        .Field("_mapMinY", &PanZoom::_mapMinY)
        .Field("_mapMaxY", &PanZoom::_mapMaxY)
        .Field("canZoom", &PanZoom::canZoom)
        .Field("moveMap", &PanZoom::moveMap)
        .Field("moveMap2", &PanZoom::moveMap2)
        .Method("OpenPan", &PanZoom::OpenPan);
    // A true result marks the reference as allowed to be empty; OnCreate skips an empty one.
    OptionalReference(t, "moveMap", "a map without houses", +[](const PanZoom&) { return !scene_has::House(1); });
    OptionalReference(t, "moveMap2", "a map with one house", +[](const PanZoom&) { return !scene_has::House(2); });
}

} // namespace game
