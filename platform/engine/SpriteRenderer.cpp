/*
 * Works out a sprite's bounds from its size and transform, and gets the current engine's
 * PresentationSystem at construction.
 */
#include "platform/engine/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/PresentationSystem.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { PresentationSystem::ForCurrent(); }

Rect SpriteRenderer::CentredBounds(const Transform& t, Vec2 size) {
    Vec3 c = t.position();
    Vec3 s = t.lossyScale();
    // Mirroring must not give negative sizes: width 2 at scale -3 becomes 6.
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool SpriteRenderer::GetBounds(Rect& out) const {
    if (sprite.empty()) return false;
    out = CentredBounds(transform(), spriteSize);
    return true;
}

} // namespace engine
