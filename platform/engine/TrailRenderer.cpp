/*
 * Samples a moving object's position into a time-ordered list and reports that list's bounding
 * rectangle, widened by half the trail's width.
 */
#include "platform/engine/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/PresentationSystem.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    kinds_ |= kTrailKind;
    PresentationSystem::ForCurrent();
}

void TrailRenderer::Sample(double now) {
    // Runs before the emitting test, so an existing trail still runs out once emission stops.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    if (!enabled || !emitting) return;
    Vec3 pos = transform().position();
    if (points_.empty() || Vec3::Distance(points_.back().position, pos) >= minVertexDistance)
        points_.push_back({pos, now});
    else
        points_.back().time = now; // the head stays fresh while the object rests
}

bool TrailRenderer::GetBounds(Rect& out) const {
    if (points_.empty()) return false;
    Vec2 lo = points_.front().position.xy(), hi = lo;
    for (const auto& p : points_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    // Half the wider end pads all four sides: widths 1 and 0 give 0.5.
    float half = std::max(startWidth, endWidth) * 0.5f;
    out = {lo.x - half, lo.y - half, hi.x - lo.x + 2 * half, hi.y - lo.y + 2 * half};
    return true;
}

} // namespace engine
