#pragma once
// The map camera controller: one-finger drag pans, two-finger pinch zooms, and the view
// is kept inside the open part of the map. Also carries the flags that tell a tap from a
// drag (crossCheck) and freeze the camera.
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

namespace game {

class MoveMap;

class PanZoom : public engine::Behaviour {
public:
    static inline engine::Ref<PanZoom> Instance;

    engine::Vec3 _touchStart;
    engine::Vec3 _direction;
    engine::Vec3 _cameraSavedPosition;
    engine::Ref<engine::Camera> _camera;
    float _zoomOutMin = 2;
    float _zoomOutMax = 5;
    float _mapMinX = 0, _mapMaxX = 0, _mapMinY = 0, _mapMaxY = 0;
    bool crossCheck = false;
    bool isMouseOverUI = false;
    bool isMouseOverUITutorial = false;
    bool zoom = false;
    bool onlyZoom = false;
    bool canZoom = false; // true: pinches are ignored
    engine::Ref<MoveMap> moveMap;
    engine::Ref<MoveMap> moveMap2;
    bool justOnce = false;

    void OpenPan() { isMouseOverUI = false; }
    void Move();
    void Zoom(float increment);
    engine::Vec3 ClampCamera(engine::Vec3 target) const;

    // Clamps with the lower limit winning when the limits cross.
    static float ClampLowerWins(float v, float lo, float hi) { return v > hi ? (hi < lo ? lo : hi) : (v < lo ? lo : v); }
    // The L-shaped bounds of a map whose first area ends at x 7.5 and y -5.46: R and B are
    // the right and lower bounds of the full map; pos is the camera, s and h its half sizes.
    static void LShape(float& maxX, float& minY, engine::Vec3 pos, float s, float h, float R, float B);

    // Shared by both camera controllers.
    // The primary pointer on the map plane (z 0).
    static engine::Vec3 PointerOnMap(const engine::Camera& camera);
    // The change of the distance between two fingers since the last frame, in pixels.
    static float PinchChange();
    // True while pan and zoom are frozen (a pressed interface element, a tutorial, a panel).
    static bool Frozen(bool overUI, bool overTutorial);
    // A camera position inside the bounds for the camera's current size.
    static engine::Vec3 Clamp(const engine::Camera& camera, engine::Vec3 target, float minX, float maxX, float minY,
                              float maxY);
    // One smoothed zoom step within the size limits.
    static void ZoomStep(engine::Camera& camera, float increment, float minSize, float maxSize);

    void OnCreate() override;
    void OnLateFrame() override;

    static void Reflect(engine::TypeInfo<PanZoom>& t);

private:
    // On VILLAGE and WORLDS with three open areas the open part is an L.
    void LShapedRule();
    tween::TweenHandle dragTween_;
};

} // namespace game
