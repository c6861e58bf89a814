/*
 * Turns control points into a polyline with running lengths, then finds positions by distance
 * rather than by curve parameter. The two arrays stay parallel: each sample has its length from
 * the start.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace tween {

using engine::Vec3;

// The weights give exactly b at u = 0 and c at u = 1, with a and d shaping only the bend between.
Vec3 CatmullRomPath::Point(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (b * 2.0f + (c - a) * u + (a * 2.0f - b * 5.0f + c * 4.0f - d) * u2 +
            (b * 3.0f - a - c * 3.0f + d) * u3) * 0.5f;
}

CatmullRomPath::CatmullRomPath(const std::vector<Vec3>& points, int resolution) {
    if (points.empty()) return;
    resolution = std::max(1, resolution);
    // A single point leaves one sample and length 0. Three points at resolution 10 give 1 + 2 * 10
    // = 21 samples.
    samples_.push_back(points.front());
    lengths_.push_back(0);
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec3 b = points[i], c = points[i + 1];
        // The ends continue the first and last segments in a straight line.
        Vec3 a = i > 0 ? points[i - 1] : b * 2.0f - c;
        Vec3 d = i + 2 < n ? points[i + 2] : c * 2.0f - b;
        for (int k = 1; k <= resolution; ++k) {
            // The segment's end is taken as given, so rounding cannot move the path off its
            // points.
            Vec3 p = k == resolution ? c : Point(a, b, c, d, static_cast<float>(k) / resolution);
            lengths_.push_back(lengths_.back() + Vec3::Distance(samples_.back(), p));
            samples_.push_back(p);
        }
    }
}

Vec3 CatmullRomPath::At(float s) const {
    if (samples_.empty()) return {};
    float total = length();
    if (s <= 0 || total <= 0) return s >= 1 ? samples_.back() : samples_.front();
    if (s >= 1) return samples_.back();
    float want = s * total;
    // Finds the first sample at or beyond the wanted length, then blends from the one before. With
    // lengths 0, 2, 6 and s = 0.5, want is 3, i is 2 and f is (3 - 2) / 4 = 0.25.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
    std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    if (i == 0) return samples_.front();
    float seg = lengths_[i] - lengths_[i - 1];
    float f = seg > 0 ? (want - lengths_[i - 1]) / seg : 0;
    return Vec3::Lerp(samples_[i - 1], samples_[i], f);
}

} // namespace tween
