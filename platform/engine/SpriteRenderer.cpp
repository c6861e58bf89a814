/*
 * Registers with the current engine's presentation system and works out the sprite's world
 * rectangle.
 */
#include "platform/engine/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/PresentationSystem.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { PresentationSystem::ForCurrent(); }

bool SpriteRenderer::GetBounds(Rect& out) const {
    if (sprite.empty()) return false;
    Vec3 c = transform().position();
    Vec3 s = transform().lossyScale();
    // Mirroring makes a scale negative, but a size must not be: 2 at scale -3 gives 6. Rotation is
    // ignored.
    float w = std::fabs(spriteSize.x * s.x), h = std::fabs(spriteSize.y * s.y);
    out = {c.x - w / 2, c.y - h / 2, w, h};
    return true;
}

} // namespace engine
