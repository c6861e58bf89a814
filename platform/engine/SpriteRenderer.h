#pragma once
// Draws one sprite; keeps the state the game and the tests read.
#include <string>

#include "platform/engine/Object.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    // Making one starts the visibility checks of the current engine.
    SpriteRenderer();

    std::string sprite;   // sprite asset name; empty: nothing drawn
    Color color;          // tint with alpha
    Vec2 spriteSize{1, 1}; // world size of the sprite at scale 1
    bool flipX = false;
    bool flipY = false;

    bool GetBounds(Rect& out) const override;
    // Bounds of a sprite of world size `size` at scale 1 on `t`.
    static Rect CentredBounds(const Transform& t, Vec2 size);
};

} // namespace engine
