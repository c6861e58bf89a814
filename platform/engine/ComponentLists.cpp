// The engine's lists of components by kind, kept as components are attached and freed.
#include <algorithm>
#include <bit>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
// Each kind is a single bit, and its list index is that bit's position: 1 gives 0, 4 gives 2.
int KindIndex(ComponentKind kind) { return std::countr_zero(static_cast<unsigned>(kind)); }
} // namespace

const std::vector<Component*>& Engine::ComponentsOfKind(ComponentKind kind) const {
    return componentLists_[KindIndex(kind)];
}

void Engine::ListComponent(Component& c) {
    if (c.listed_ || !c.kinds_) return;
    c.listed_ = true;
    for (int i = 0; i < kComponentKindCount; ++i) {
        if (!(c.kinds_ & (1u << i))) continue;
        // A component of several kinds has a separate slot per list, taken as the size before the
        // push.
        c.listSlots_[i] = static_cast<std::uint32_t>(componentLists_[i].size());
        componentLists_[i].push_back(&c);
    }
}

void Engine::UnlistComponent(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    for (int i = 0; i < kComponentKindCount; ++i) {
        if (!(c.kinds_ & (1u << i))) continue;
        auto& list = componentLists_[i];
        // The entry is set to null, not erased, so the other components' slots and walks by index
        // stay valid.
        if (c.listSlots_[i] < list.size() && list[c.listSlots_[i]] == &c) list[c.listSlots_[i]] = nullptr;
    }
    componentListsDirty_ = true;
}

void Engine::CompactComponentLists() {
    if (!componentListsDirty_) return;
    componentListsDirty_ = false;
    for (int i = 0; i < kComponentKindCount; ++i) {
        auto& list = componentLists_[i];
        // Erasing shifts later entries, so the slots are rewritten: [a, null, b] becomes [a, b]
        // and b's slot goes from 2 to 1.
        std::erase(list, nullptr);
        for (std::size_t s = 0; s < list.size(); ++s) list[s]->listSlots_[i] = static_cast<std::uint32_t>(s);
    }
}

} // namespace engine
