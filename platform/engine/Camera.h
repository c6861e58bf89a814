#pragma once
// Orthographic camera, 2D tap areas and the canvas that places interface objects.
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace engine {

// Looks along +z; screen pixels have (0, 0) at the bottom left.
class Camera : public Behaviour {
public:
    Camera() { kinds_ |= kCameraKind; }
    float orthographicSize = 5;
    bool orthographic = true;

    static Camera* main();
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The world rectangle the camera sees.
    Rect viewRect() const;
    // z of the result is the camera's z plus the given depth.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float worldPerPixel() const;
};

// A box that takes pointer presses in world space.
class TapArea : public Component {
public:
    TapArea() { kinds_ |= kTapAreaKind; }
    TapArea(const TapArea&) = default;
    bool enabled = true;
    Vec2 size{1, 1};
    Vec2 offset;
    // The box in world space (scaled with the object; rotation ignored).
    Rect worldBounds() const;
    bool OverlapPoint(Vec2 world) const { return worldBounds().Contains(world); }
};

// Root of an interface tree. Its rectangle is the screen (scaled by scaleFactor)
// and it sits in front of the camera, so interface objects have world positions.
class Canvas : public Behaviour {
public:
    float scaleFactor = 1;
    float planeDistance = 10;
    int sortingOrder = 0;
    // The canvas rectangle's size in canvas pixels.
    Vec2 size() const;
};

} // namespace engine
