#pragma once
// A trail behind a moving object: while enabled and emitting it keeps the positions its
// object passed through in the last `time` seconds (sampled once per frame).
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    // Making one starts the trail sampling of the current engine.
    TrailRenderer();

    bool emitting = true;
    float startWidth = 1;
    float endWidth = 0;
    float time = 5;                 // seconds a point stays
    float minVertexDistance = 0.1f; // world distance before a new point is added

    struct Point {
        Vec3 position;
        double time;
    };
    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    // Drops old points and adds the object's position (the frame calls this).
    void Sample(double now);
    bool GetBounds(Rect& out) const override;

private:
    std::vector<Point> points_;
};

} // namespace engine
