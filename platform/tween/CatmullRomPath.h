#pragma once
// A Catmull-Rom curve through points, sampled so it can be walked at an even speed.
#include <vector>

#include "platform/engine/Math.h"

namespace tween {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // Passes through every point, in order; `resolution` samples per segment (at least 1).
    CatmullRomPath(const std::vector<engine::Vec3>& points, int resolution);

    // The point a share `s` (0 to 1) of the way along the curve, by length.
    engine::Vec3 At(float s) const;
    float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    engine::Vec3 front() const { return samples_.empty() ? engine::Vec3{} : samples_.front(); }
    engine::Vec3 back() const { return samples_.empty() ? engine::Vec3{} : samples_.back(); }

    // The curve between b and c, with a and d its neighbours, at u (0 to 1).
    static engine::Vec3 Point(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, float u);

private:
    std::vector<engine::Vec3> samples_;
    std::vector<float> lengths_; // length from the start to each sample
};

} // namespace tween
