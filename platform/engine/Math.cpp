/*
 * Builds, combines and applies quaternions, and converts them to and from Euler angles in degrees.
 */
#include "platform/engine/Math.h"

namespace engine {

Quat Quat::AxisAngle(Vec3 axis, float degrees) {
    float len = axis.Length();
    if (len == 0) return {};
    float half = degrees * kDeg2Rad * 0.5f;
    // Dividing by the length lets the axis have any size: 90 degrees about (0, 2, 0) gives y and w
    // of about 0.707.
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // q = y * x * z, so z is applied first.
    return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Needs a unit quaternion. A 90-degree turn about y takes (1, 0, 0) to (0, 0, -1).
Vec3 Quat::Rotate(Vec3 v) const {
    // v' = q v q^-1, expanded.
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

Vec3 Quat::ToEuler() const {
    // Inverse of Euler(): rotation matrix of y * x * z.
    float m12 = 2 * (y * z - w * x); // -sin(pitch)
    // Rounding can push the value past 1, where asin returns NaN.
    float sx = Clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sx);
    float yaw, roll;
    if (std::fabs(sx) < 0.9999f) {
        yaw = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        roll = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis, so yaw
        // takes it all: Euler (90, 30, 10) comes back as (90, 20, 0).
        yaw = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        roll = 0;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

} // namespace engine
