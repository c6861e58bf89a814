#pragma once
// A sorting group draws its object's subtree as one unit at its own layer and order.
#include <string>

#include "platform/engine/Object.h"

namespace engine {

class Engine;

class SortingGroup : public Component {
public:
    SortingGroup() = default;
    SortingGroup(const SortingGroup&) = default;
    bool enabled = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The nearest enabled group on the renderer's object or its ancestors, or nullptr.
    static SortingGroup* Of(const Renderer& renderer);
    // The index of sortingLayerName in the engine's sorting layers (0 when it is not one).
    int sortingLayer() const;

private:
    SortingLayerSlot sortingLayer_;
};

// Where a renderer draws: its group's layer and order when it is in a group, else its own.
struct SortingKey {
    int layer = 0; // index in the engine's sorting layers
    int order = 0;
    auto operator<=>(const SortingKey&) const = default;
};
SortingKey SortingKeyOf(const Renderer& renderer);

} // namespace engine
