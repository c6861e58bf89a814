#pragma once
// The components of an engine's hierarchy by type, gathered in one walk: for code that looks
// up many types over a scene that does not change meanwhile (the content check, the simulated
// player). Answers as Engine::FindObjectsOfType / FindObjectOfType would at the time of the
// walk, in hierarchy order (scene roots, then the objects that live for the run); activity is
// read at the query. A component destroyed since is left out; one added since, or an object
// moved, is seen only after Refresh (or RefreshIfChanged).
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

class Engine;

class SceneIndex {
public:
    explicit SceneIndex(const Engine& engine) : engine_(&engine) { Refresh(); }

    // Walks the hierarchy again.
    void Refresh();
    // Walks it again if anything was placed, moved or reordered there, or gained a component,
    // since the last walk (Engine::hierarchyVersion).
    void RefreshIfChanged();

    // Components of type T (or derived from it) on active objects, or on all objects.
    template <class T>
    std::vector<T*> All(bool includeInactive = false) const;
    template <class T>
    T* First(bool includeInactive = false) const;

    const Engine& engine() const { return *engine_; }
    // Objects and components the last walk saw (inactive included).
    std::size_t objectCount() const { return objects_; }
    std::size_t componentCount() const { return entries_.size(); }

private:
    struct Entry {
        Component* component;
        Ref<Component> life;
    };
    // Slots in entries_ (hierarchy order) of every component that is a `type`.
    const std::vector<std::uint32_t>& SlotsOf(const std::type_info& type,
                                              bool (*matches)(Component&)) const;
    bool Live(const Entry& e, bool includeInactive) const {
        return e.life && (includeInactive || e.component->object().activeInHierarchy());
    }

    const Engine* engine_;
    std::uint64_t version_ = 0; // the engine's hierarchy version at the walk
    std::size_t objects_ = 0;
    std::vector<Entry> entries_;
    // By exact dynamic type: the slots of its components.
    std::unordered_map<std::type_index, std::vector<std::uint32_t>> byType_;
    // By type asked for: the slots of every component that is one (memo of SlotsOf).
    mutable std::unordered_map<std::type_index, std::vector<std::uint32_t>> asked_;
};

template <class T>
std::vector<T*> SceneIndex::All(bool includeInactive) const {
    std::vector<T*> out;
    for (std::uint32_t slot : SlotsOf(typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; })) {
        const Entry& e = entries_[slot];
        if (Live(e, includeInactive)) out.push_back(dynamic_cast<T*>(e.component));
    }
    return out;
}

template <class T>
T* SceneIndex::First(bool includeInactive) const {
    for (std::uint32_t slot : SlotsOf(typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; })) {
        const Entry& e = entries_[slot];
        if (Live(e, includeInactive)) return dynamic_cast<T*>(e.component);
    }
    return nullptr;
}

} // namespace engine
