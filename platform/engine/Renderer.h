#pragma once
// The base of everything that draws.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A sorting layer's index in the engine's layer table, kept beside the layer's name. It is looked
// up again only when the name differs from the one it was found for or the table was replaced,
// so code and scene data may set the name directly. A copy starts unresolved.
class SortingLayerSlot {
public:
    SortingLayerSlot() = default;
    SortingLayerSlot(const SortingLayerSlot&) {}
    SortingLayerSlot& operator=(const SortingLayerSlot&) {
        tableVersion_ = 0;
        return *this;
    }
    int Index(const Engine& engine, const std::string& name) const;

private:
    mutable std::string name_;
    mutable int index_ = 0;
    mutable std::uint32_t tableVersion_ = 0; // of the engine's layer table; 0: unresolved
};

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
    // The index of sortingLayerName in the engine's sorting layers (0 when it is not one).
    int sortingLayer() const;

private:
    SortingLayerSlot sortingLayer_;
};

} // namespace engine
