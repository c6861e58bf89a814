/*
 * Turns sorting layer names into indexes and picks the layer and order a renderer draws at, taking
 * both from the nearest enabled group above it if there is one. Slots remember their last lookup,
 * and SetSortingLayers raises a version number that makes them look up again.
 */
#include "platform/engine/Sorting.h"

#include "platform/engine/Engine.h"

namespace engine {

int SortingLayerSlot::Index(const Engine& engine, const std::string& name) const {
    if (tableVersion_ != engine.sortingLayersVersion() || name_ != name) {
        name_ = name;
        index_ = engine.SortingLayerIndex(name);
        tableVersion_ = engine.sortingLayersVersion();
    }
    return index_;
}

int Renderer::sortingLayer() const { return sortingLayer_.Index(object().engine(), sortingLayerName); }

int SortingGroup::sortingLayer() const { return sortingLayer_.Index(object().engine(), sortingLayerName); }

SortingGroup* SortingGroup::Of(const Renderer& renderer) {
    // The search starts at the renderer's own object; a disabled group is passed over, so one
    // further up can still apply.
    for (Object* o = &renderer.object(); o; o = o->parent())
        for (auto* g : o->GetComponents<SortingGroup>())
            if (g->enabled) return g;
    return nullptr;
}

SortingKey SortingKeyOf(const Renderer& renderer) {
    if (auto* g = SortingGroup::Of(renderer)) return {g->sortingLayer(), g->sortingOrder};
    return {renderer.sortingLayer(), renderer.sortingOrder};
}

int Engine::SortingLayerIndex(std::string_view name) const {
    auto it = sortingLayerIndex_.find(name);
    // An unknown name shares index 0 with the first layer.
    return it == sortingLayerIndex_.end() ? 0 : it->second;
}

void Engine::SetSortingLayers(std::vector<std::string> layers) {
    config_.sortingLayers = std::move(layers);
    sortingLayerIndex_ = IndexLayers(config_.sortingLayers);
    ++sortingLayersVersion_;
}

Engine::LayerTable Engine::IndexLayers(const std::vector<std::string>& layers) {
    LayerTable table;
    // For {"A", "B", "A"} the table holds A at 0 and B at 1.
    for (std::size_t i = 0; i < layers.size(); ++i) table.emplace(layers[i], static_cast<int>(i)); // a repeat keeps its first place
    return table;
}

} // namespace engine
