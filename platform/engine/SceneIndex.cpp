/*
 * Walks the hierarchy once, files each component's slot under its exact dynamic type, and answers
 * type queries by joining the buckets that match. Joined lists are remembered per type asked for.
 * Buckets and remembered lists hold indices into entries_, so a new walk clears all three
 * together.
 */
#include "platform/engine/SceneIndex.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

void SceneIndex::RefreshIfChanged() {
    if (engine_->hierarchyVersion() != version_) Refresh();
}

void SceneIndex::Refresh() {
    version_ = engine_->hierarchyVersion();
    entries_.clear();
    byType_.clear();
    asked_.clear();
    objects_ = 0;
    engine_->VisitAll([this](Object& o) {
        ++objects_;
        for (const auto& c : o.components()) {
            byType_[std::type_index(typeid(*c))].push_back(static_cast<std::uint32_t>(entries_.size()));
            entries_.push_back({c.get(), Ref<Component>(c.get())});
        }
    }, true);
}

// The returned reference stays valid while other types are asked for, since unordered_map nodes
// don't move, but not past Refresh.
const std::vector<std::uint32_t>& SceneIndex::SlotsOf(const std::type_info& type, bool (*matches)(Component&)) const {
    auto [it, fresh] = asked_.try_emplace(std::type_index(type));
    if (!fresh) return it->second;
    std::vector<std::uint32_t>& slots = it->second;
    int buckets = 0;
    for (const auto& [kind, kindSlots] : byType_) {
        // Every component of a bucket has the same dynamic type: one that still lives answers for all.
        auto live = std::find_if(kindSlots.begin(), kindSlots.end(), [&](std::uint32_t s) { return bool(entries_[s].life); });
        if (live == kindSlots.end() || !matches(*entries_[*live].component)) continue;
        slots.insert(slots.end(), kindSlots.begin(), kindSlots.end());
        ++buckets;
    }
    // One bucket is already ascending; joining {0, 3} and {1} gives 0, 3, 1, which needs sorting
    // back to hierarchy order.
    if (buckets > 1) std::sort(slots.begin(), slots.end());
    return slots;
}

} // namespace engine
