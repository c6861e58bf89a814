/*
 * Turns a wish to move the map into a finger stroke, and plays strokes, taps and pinches as
 * touches, one call per frame. DragToward only computes a Gesture. Start stores it and resets the
 * frame counter, Play then advances that counter and sets or clears the touches, and once the
 * fingers lift it counts down a rest before it reports the hands as free.
 */
#include "app/lib/Gestures.h"

#include <algorithm>
#include <cmath>

#include "app/lib/Sight.h"
#include "platform/engine/Camera.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr int kTapFinger = 1;
constexpr int kDragFinger = 2;
constexpr int kPinchFingers[] = {3, 4};

// Rounds up so that no step exceeds kDragStepPixels: 150 pixels take 3 frames of 50. At least 1,
// because the result is used as a divisor.
int MoveFrames(float length) {
    return std::max(1, static_cast<int>(std::ceil(length / Hands::kDragStepPixels)));
}
} // namespace

std::optional<Gesture> DragToward(const Sight& sight, Vec3 world) {
    engine::Camera* cam = sight.camera;
    if (!cam) return std::nullopt;
    auto start = sight.FreeScreenPoint();
    if (!start) return std::nullopt;
    Vec3 c = cam->transform().position();
    float k = cam->worldPerPixel();
    if (k <= 0) return std::nullopt;
    // Dragging the map one way moves the camera the other way.
    Vec2 finger{-(world.x - c.x) / k, -(world.y - c.y) / k};
    auto& e = sight.engine;
    // One stroke covers at most 35 percent of the shorter screen side. On 1920 by 1080 that is 378
    // pixels, so a longer drag is cut to 378 in the same direction.
    float reach = 0.35f * static_cast<float>(std::min(e.screenWidth(), e.screenHeight()));
    float len = finger.Length();
    if (len < 1) return std::nullopt;
    if (len > reach) finger = finger * (reach / len);
    return Gesture::Drag(*start, finger);
}

void Hands::Start(const Gesture& gesture) {
    gesture_ = gesture;
    frame_ = 0;
    pointer_ = gesture.at;
    switch (gesture.kind) {
    case Gesture::Kind::Tap: break;
    case Gesture::Kind::Drag:
        moveFrames_ = MoveFrames(gesture.by.Length());
        step_ = gesture.by / static_cast<float>(moveFrames_);
        break;
    case Gesture::Kind::Pinch:
        // Each finger travels only half of the change in spread.
        moveFrames_ = MoveFrames(std::abs(gesture.spreadTo - gesture.spreadFrom) / 2);
        break;
    }
}

void Hands::Release(engine::InputDevice& device) {
    gesture_.reset();
    rest_ = 0;
    device.ClearTouches();
}

std::vector<engine::InputDevice::Finger> Hands::MovingFingers() {
    const Gesture& g = *gesture_;
    if (g.kind == Gesture::Kind::Drag) {
        // Frame 0 sets the finger down unmoved; frames 1 to moveFrames_ add one step each, which
        // sums to the whole drag.
        if (frame_ > 0) pointer_ += step_;
        return {{kDragFinger, pointer_}};
    }
    // A pinch: both fingers on a horizontal line through the centre, moving evenly.
    float t = static_cast<float>(frame_) / static_cast<float>(moveFrames_);
    float half = (g.spreadFrom + (g.spreadTo - g.spreadFrom) * t) / 2;
    return {{kPinchFingers[0], g.at - Vec2{half, 0}}, {kPinchFingers[1], g.at + Vec2{half, 0}}};
}

bool Hands::Play(engine::InputDevice& device) {
    if (!gesture_) {
        if (rest_ == 0) return false;
        --rest_;
        return true;
    }
    switch (gesture_->kind) {
    case Gesture::Kind::Tap:
        if (frame_++ == 0) {
            device.SetTouches({{kTapFinger, pointer_}});
        } else {
            device.ClearTouches();
            gesture_.reset();
            rest_ = kTapRestFrames;
        }
        return true;
    case Gesture::Kind::Drag:
    case Gesture::Kind::Pinch:
        if (frame_ <= moveFrames_) {
            device.SetTouches(MovingFingers());
        } else if (frame_ > moveFrames_ + kSettleFrames) {
            // With 3 move frames, frames 4 to 11 leave the touches as they are and frame 12 lifts
            // them.
            device.ClearTouches();
            gesture_.reset();
            rest_ = kDragRestFrames;
        }
        ++frame_;
        return true;
    }
    return true;
}

} // namespace app
