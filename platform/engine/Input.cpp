/*
 * Turns raw device state into the per-frame input the game reads. Engine::Step calls Sample once,
 * before the other phases; it keeps the previous state beside the new one, and the static queries
 * compare the two on the current engine's Input. Answers therefore stay the same throughout a
 * frame. Mouse and fingers are also merged into one pointer, which is what the mouse queries
 * report.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
Input& Current() { return Engine::Current().input(); }
constexpr const char* kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Escape", "Return", "Backspace", "Up", "Down", "Left", "Right"};
// Checks only the number of names; their order must follow the Key enum by hand, since KeyFromName
// casts the index to a Key.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
} // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // The match is exact and case-sensitive: "0" gives Key::Digit0, while "a" or "Digit0" gives
    // nullopt.
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

bool Input::GetKeyDown(Key key) {
    auto& in = Current();
    int k = static_cast<int>(key);
    // True only in the frame where the key went from up to down. Key::Count is not a valid
    // argument, as it would index past the array.
    return in.keys_[k] && !in.prevKeys_[k];
}
bool Input::GetKey(Key key) { return Current().keys_[static_cast<int>(key)]; }
bool Input::GetKeyUp(Key key) {
    auto& in = Current();
    int k = static_cast<int>(key);
    return !in.keys_[k] && in.prevKeys_[k];
}

int Input::touchCount() { return static_cast<int>(Current().touches_.size()); }
Touch Input::GetTouch(int index) {
    auto& t = Current().touches_;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}

bool Input::GetMouseButtonDown(int button) {
    auto& in = Current();
    return button == 0 && in.pointer_ && !in.prevPointer_;
}
bool Input::GetMouseButton(int button) { return button == 0 && Current().pointer_; }
bool Input::GetMouseButtonUp(int button) {
    auto& in = Current();
    return button == 0 && !in.pointer_ && in.prevPointer_;
}
Vec2 Input::mousePosition() { return Current().pointerPos_; }

void Input::Sample(const InputDevice& device) {
    prevKeys_ = keys_;
    keys_ = device.keys_;

    touches_.clear();
    for (const auto& f : device.fingers_) {
        // Fingers are matched by id, not by position in the list, so lifting one doesn't disturb
        // the others. A finger moving from (10, 10) to (14, 10) reports Moved with a delta of (4,
        // 0).
        auto prev = std::find_if(prevFingers_.begin(), prevFingers_.end(),
                                 [&](const auto& p) { return p.id == f.id; });
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (prev == prevFingers_.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - prev->position;
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches_.push_back(t);
    }
    for (const auto& p : prevFingers_) {
        bool still = std::any_of(device.fingers_.begin(), device.fingers_.end(),
                                 [&](const auto& f) { return f.id == p.id; });
        // A lifted finger is listed once more, after the live ones, at its last known position.
        // The next Sample no longer finds it in prevFingers_.
        if (!still) touches_.push_back({p.id, p.position, {}, TouchPhase::Ended});
    }

    prevPointer_ = pointer_;
    mousePos_ = device.mousePos_;
    mouseDown_ = device.mouseDown_;
    pointer_ = mouseDown_ || !device.fingers_.empty();
    if (!device.fingers_.empty())
        pointerPos_ = device.fingers_.front().position;
    else if (!prevFingers_.empty())
        pointerPos_ = prevFingers_.front().position; // where the finger lifted
    else
        pointerPos_ = mousePos_;
    // Must come last: the touch phases and the lift position above still need the previous frame's
    // fingers.
    prevFingers_ = device.fingers_;
}

} // namespace engine
