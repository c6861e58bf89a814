/*
 * Holds the declarations of reference fields that may stay empty and answers the scene questions
 * their conditions ask. AddOptionalReference fills the list and OptionalReason searches it by
 * field name and component. While a CheckScope lives, Once and House keep their first answers in a
 * shared cache; otherwise they search on each call.
 */
#include "core/Helpers/OptionalReference.h"

#include <map>

#include "core/MapChain.h"
#include "core/UI/HouseClick.h"
#include "core/UI/PurchasePanel.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UiScrollView.h"

namespace game {

namespace {

std::vector<OptionalReferenceEntry>& Entries() {
    static std::vector<OptionalReferenceEntry> entries = [] {
        // The engine's own types, whose Reflect knows nothing of the game.
        std::vector<OptionalReferenceEntry> out;
        // Only the pointer's type is used, to build a test that accepts T and classes derived from
        // it.
        auto of = [](auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            return [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        };
        out.push_back({typeid(engine::ScrollView), of((engine::ScrollView*)nullptr), "viewport",
                       "the view's own rectangle stands in for it"});
        out.push_back({typeid(engine::AudioSource), of((engine::AudioSource*)nullptr), "clip",
                       "a source that plays one-shots, or the clip the code picks"});
        return out;
    }();
    return entries;
}

} // namespace

namespace detail {
// A repeated type and field is dropped, so the list does not grow when a type is registered again.
void AddOptionalReference(OptionalReferenceEntry entry) {
    for (const auto& e : Entries())
        if (e.type == entry.type && e.field == entry.field) return; // Reflect runs more than once
    Entries().push_back(std::move(entry));
}
} // namespace detail

namespace scene_has {
namespace {
struct Answers {
    bool active = false;
    // Negative until the first count, so that a scene with 0 houses is not counted again.
    int houses = -1;
    std::map<std::type_index, bool> answers;
};
Answers& Cache() {
    static Answers cache;
    return cache;
}
} // namespace

// Scopes do not nest: the end of an inner one switches the cache off for the outer one as well.
CheckScope::CheckScope() { Cache() = Answers{.active = true, .answers = {}}; }
CheckScope::~CheckScope() { Cache() = Answers{}; }

// The key is the type alone, so two different questions about one type would get the same answer.
bool Once(std::type_index key, bool (*work)()) {
    auto& cache = Cache();
    if (!cache.active) return work();
    // The entry is made before `work` runs; map iterators survive insertions, so `work` may itself
    // call Once for another type.
    auto [it, fresh] = cache.answers.try_emplace(key);
    if (fresh) it->second = work();
    return it->second;
}

bool House(int number) {
    auto count = [] { return static_cast<int>(engine::Engine::Current().FindObjectsOfType<HouseClick>(true).size()); };
    auto& cache = Cache();
    if (!cache.active) return count() >= number;
    if (cache.houses < 0) cache.houses = count();
    return cache.houses >= number;
}
bool Items() {
    return Once(typeid(TapAndCollectItems),
                [] { return engine::Engine::Current().FindObjectOfType<TapAndCollectItems>(true) != nullptr; });
}
bool Purchases() {
    return Once(typeid(PurchasePanel),
                [] { return engine::Engine::Current().FindObjectOfType<PurchasePanel>(true) != nullptr; });
}
bool HardSets() { return chain::HardScene(Number()); }
int Number() { return engine::Engine::Current().activeSceneNumber(); }
} // namespace scene_has

const std::vector<OptionalReferenceEntry>& OptionalReferences() { return Entries(); }

// The first entry that matches and applies gives the reason; the pointer is good until the list
// next grows.
const std::string* OptionalReason(const engine::Component& c, std::string_view field) {
    for (const auto& e : Entries())
        if (e.field == field && e.applies(c)) return &e.reason;
    return nullptr;
}

} // namespace game
