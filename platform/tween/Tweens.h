#pragma once
// The tween kinds and the calls that find and stop tweens. Every tween runs on game time
// (time scale 0 pauses it), keeps running while its object is inactive, reads its start
// value when it starts (after its delay) and stops, without its completion, once its target
// is destroyed. Unless told otherwise a tween eases with kDefaultEasing.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace engine {
class Camera;
class SpriteRenderer;
}

namespace tween {

using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// ---- transforms ----
Tween& Move(Transform& t, Vec3 to, float duration);
Tween& MoveY(Transform& t, float y, float duration); // world y only
Tween& LocalMove(Transform& t, Vec3 to, float duration);
Tween& Scale(Transform& t, Vec3 to, float duration); // local scale
Tween& Scale(Transform& t, float to, float duration);
// Euler angles in degrees; each axis turns the short way round.
Tween& Rotate(Transform& t, Vec3 euler, float duration);
Tween& LocalRotate(Transform& t, Vec3 euler, float duration);
// `jumps` hops of height `power` (along world or local y) on the way to `to`.
Tween& Jump(Transform& t, Vec3 to, float power, int jumps, float duration);
Tween& LocalJump(Transform& t, Vec3 to, float power, int jumps, float duration);
// Shakes around the start value and ends on it. `vibrato`: swings per second;
// `randomness` (0 to 180): how much each swing may fall short of `strength`;
// `fadeOut`: the swings shrink to nothing by the end. Degrees for rotation.
// A single strength applies to all three axes.
Tween& ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
Tween& ShakeRotation(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
Tween& ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                  bool fadeOut = true);
Tween& ShakeScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                  bool fadeOut = true);
// Through the way-points (world positions) from where the transform is, on a Catmull-Rom
// curve at an even speed; `resolution`: samples per segment for measuring its length.
Tween& Path(Transform& t, std::vector<Vec3> waypoints, float duration, int resolution = 10);

// ---- rect transforms ----
Tween& AnchorPos(RectTransform& r, Vec2 to, float duration);
Tween& AnchorPosX(RectTransform& r, float x, float duration);
Tween& AnchorPosY(RectTransform& r, float y, float duration);
Tween& Pivot(RectTransform& r, Vec2 to, float duration);

// ---- renderers ----
Tween& Fade(engine::SpriteRenderer& renderer, float alpha, float duration);

// ---- cameras ----
// The camera's orthographic size (its zoom).
Tween& OrthographicSize(engine::Camera& camera, float size, float duration);

// ---- anything ----
// From get() to `to`, through set(). It has no target: give it one with Target or Id.
Tween& Value(std::function<float()> get, std::function<void(float)> set, float to, float duration);
// An empty sequence on the current engine; it has no target unless given one.
Sequence& NewSequence();

// ---- finding and stopping ----
// A tween started on an object or any of its components is found through the object and
// through each of its components alike. An id is looked up on the current engine.
void Kill(const engine::Component& target, bool complete = false);
void Kill(const engine::Object& target, bool complete = false);
void Kill(const engine::Component* target, bool complete = false);
void Kill(const engine::Object* target, bool complete = false);
void Kill(const void* id, bool complete = false);
bool IsTweening(const engine::Component& target);
bool IsTweening(const engine::Object& target);
bool IsTweening(const engine::Component* target);
bool IsTweening(const engine::Object* target);
bool IsTweening(const void* id);

} // namespace tween
