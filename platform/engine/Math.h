/*
 * Everything here is plain data handled by value: no shared state, no call order. Vec2 turns into
 * Vec3 implicitly with z 0, while the way back is an explicit xy(). Equality on these types is
 * exact per component, and Approximately is the tolerant test for single floats. Angles passed to
 * or read from Quat are in degrees.
 */
#pragma once
// Small vector, colour, rectangle and rotation types shared by the engine and the game.
#include <algorithm>
#include <cmath>

namespace engine {

// A float count as an int: NaN reads as 0, values beyond int range as its ends.
inline int ClampToInt(double v) {
    // NaN is the only value unequal to itself. It would also fail both range tests below and reach
    // the cast, which is undefined for it.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    if (v <= -2147483648.0) return -2147483647 - 1;
    // In range by now, so the cast is defined; it drops the fraction toward zero: 2.9 gives 2 and
    // -2.9 gives -2.
    return static_cast<int>(v);
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    // Component-wise a / b, 0 where b is 0.
    static constexpr Vec3 SafeDivide(Vec3 a, Vec3 b) {
        // Each axis is tested on its own: {6, 4, 2} by {2, 0, 1} gives {3, 0, 2}. SetParent relies
        // on this when a parent is scaled to zero on an axis.
        return {b.x == 0 ? 0.0f : a.x / b.x, b.y == 0 ? 0.0f : a.y / b.y, b.z == 0 ? 0.0f : a.z / b.z};
    }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped, so values outside 0 to 1 extrapolate: from 2 to 6 with t 1.5 gives 8.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const {
        // All four edges are included, so a point on an edge shared by two rectangles is in both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Touching counts as overlapping: spans 0 to 10 and 10 to 15 meet at 10 and pass.
        return o.x <= x + width && o.x + o.width >= x && o.y <= y + height && o.y + o.height >= y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Quat {
    // The defaults form the identity rotation, which is why Identity() can return an empty
    // initializer.
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Identity() { return {}; }
    static Quat AxisAngle(Vec3 axis, float degrees);
    // Applied as z, then x, then y (roll, pitch, yaw), angles in degrees.
    static Quat Euler(Vec3 degrees);
    Vec3 ToEuler() const; // degrees, each in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    // This is the conjugate, which equals the inverse only for a unit-length quaternion.
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

// The upper bound is applied last, so it wins if the bounds cross: Clamp(5, 3, 1) gives 1. A NaN
// in v passes through.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

} // namespace engine
