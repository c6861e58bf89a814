#pragma once
// The base of everything that draws.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Anything that draws: sorted by layer, then order in layer.
class Renderer : public Component {
public:
    Renderer() { kinds_ |= kRendererKind; }
    Renderer(const Renderer&) = default;
    bool enabled = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // World bounds of what is drawn; false when nothing is.
    virtual bool GetBounds(Rect&) const { return false; }
};

} // namespace engine
