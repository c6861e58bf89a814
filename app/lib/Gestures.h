#pragma once
// The gestures a person makes on the screen, and the hands that play them through the device
// input one frame at a time.
#include <optional>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace app {

class Sight;

struct Gesture {
    enum class Kind { Tap, Drag, Pinch };
    Kind kind = Kind::Tap;
    engine::Vec2 at{};    // where the finger lands; the centre of a pinch
    engine::Vec2 by{};    // how far a drag moves
    float spreadFrom = 0; // distance between the two fingers of a pinch, at its start and end
    float spreadTo = 0;

    static Gesture Tap(engine::Vec2 at) { return {.kind = Kind::Tap, .at = at}; }
    static Gesture Drag(engine::Vec2 from, engine::Vec2 by) { return {.kind = Kind::Drag, .at = from, .by = by}; }
    // Fingers moving apart zoom in, together zoom out.
    static Gesture Pinch(engine::Vec2 centre, float spreadFrom, float spreadTo) {
        return {.kind = Kind::Pinch, .at = centre, .spreadFrom = spreadFrom, .spreadTo = spreadTo};
    }
};

// A drag on a free point of the map that brings `world` toward the middle of the screen, as far
// as one finger stroke reaches; none when the camera or a free point is missing or it is there.
std::optional<Gesture> DragToward(const Sight& sight, engine::Vec3 world);

// Plays one gesture at a time through the device input, then rests a few frames.
class Hands {
public:
    static constexpr int kTapRestFrames = 12;  // let the item rise before the next tap
    static constexpr int kDragStepPixels = 60; // how far a finger moves in one frame
    static constexpr int kSettleFrames = 8;    // hold still at the end of a drag or pinch
    static constexpr int kDragRestFrames = 2;

    void Start(const Gesture& gesture);
    // Sets the device input for the next frame. False when the hands are free: nothing is
    // being played and the rest is over.
    bool Play(engine::InputDevice& device);
    // Lifts every finger and drops what was being played.
    void Release(engine::InputDevice& device);

private:
    // Where the fingers of a drag or pinch are this frame.
    std::vector<engine::InputDevice::Finger> MovingFingers();

    std::optional<Gesture> gesture_;
    int frame_ = 0;
    int moveFrames_ = 0;
    engine::Vec2 pointer_;
    engine::Vec2 step_;
    int rest_ = 0;
};

} // namespace app
