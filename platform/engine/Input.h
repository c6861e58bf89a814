#pragma once
// Keys, touches and the primary pointer, sampled once at the start of each frame.
// Tests and the simulated player inject raw device state through InputDevice.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Return, Backspace, Up, Down, Left, Right,
    Count
};
std::optional<Key> KeyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // pixels
    Vec2 deltaPosition; // pixels since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Raw device state; what a device driver (or a test) writes.
class InputDevice {
public:
    void SetKey(Key key, bool down) { keys_[static_cast<int>(key)] = down; }
    void SetMouse(Vec2 position, bool buttonDown) { mousePos_ = position; mouseDown_ = buttonDown; }
    void SetMousePosition(Vec2 position) { mousePos_ = position; }
    void SetMouseButton(bool down) { mouseDown_ = down; }
    struct Finger {
        int id;
        Vec2 position;
    };
    void SetTouches(std::vector<Finger> fingers) { fingers_ = std::move(fingers); }
    void ClearTouches() { fingers_.clear(); }

private:
    friend class Input;
    std::array<bool, static_cast<int>(Key::Count)> keys_{};
    Vec2 mousePos_;
    bool mouseDown_ = false;
    std::vector<Finger> fingers_;
};

// What the game reads during a frame.
class Input {
public:
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    static int touchCount();
    static Touch GetTouch(int index);

    // Button 0 is the mouse's left button or the first finger.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    // Engine side.
    void Sample(const InputDevice& device);

private:
    std::array<bool, static_cast<int>(Key::Count)> keys_{}, prevKeys_{};
    std::vector<Touch> touches_;
    std::vector<InputDevice::Finger> prevFingers_;
    bool pointer_ = false, prevPointer_ = false;
    Vec2 pointerPos_;
    Vec2 mousePos_;
    bool mouseDown_ = false;
};

} // namespace engine
