#include "platform/engine/Sorting.h"

#include "platform/engine/Engine.h"

namespace engine {

SortingGroup* SortingGroup::Of(const Renderer& renderer) {
    for (Object* o = &renderer.object(); o; o = o->parent())
        for (auto* g : o->GetComponents<SortingGroup>())
            if (g->enabled) return g;
    return nullptr;
}

SortingKey SortingKeyOf(const Renderer& renderer) {
    const Engine& e = renderer.object().engine();
    if (auto* g = SortingGroup::Of(renderer)) return {e.SortingLayerIndex(g->sortingLayerName), g->sortingOrder};
    return {e.SortingLayerIndex(renderer.sortingLayerName), renderer.sortingOrder};
}

} // namespace engine
