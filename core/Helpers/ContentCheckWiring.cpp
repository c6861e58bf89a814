/*
 * Walks the object tree of the loaded scene and reports reference fields that still hold the value
 * of their type's default instance, unless a declaration excuses them. CheckWiring starts at the
 * roots, CheckObject compares each component with its prototype, and OptionalReason decides
 * whether an empty field matters. Which fields are references is learned by running their readers
 * against a Probe. The conditions behind the declarations question the scene through a shared
 * static cache, which CheckScope switches on for one check.
 */
#include "core/Helpers/ContentCheckWiring.h"

#include <map>
#include <nlohmann/json.hpp>

#include "core/Helpers/OptionalReference.h"
#include "core/MapChain.h"
#include "core/UI/HouseClick.h"
#include "core/UI/PurchasePanel.h"
#include "core/UI/TapAndCollectItems.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/UiScrollView.h"

namespace game {

namespace {

// Built on the first call, so a declaration can arrive before anything else here has been used.
std::vector<OptionalReferenceEntry>& Entries() {
    static std::vector<OptionalReferenceEntry> entries = [] {
        // The engine's own types, whose Reflect knows nothing of the game.
        std::vector<OptionalReferenceEntry> out;
        // The argument only carries a type, so the null pointers passed below are never
        // dereferenced. The dynamic_cast also accepts classes derived from T, so one entry covers
        // them too.
        auto of = [](auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            return [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        };
        // Pushed straight into the local list: AddOptionalReference would call Entries() again
        // while its static is still being initialised.
        out.push_back({typeid(engine::ScrollView), of((engine::ScrollView*)nullptr), "viewport",
                       "the view's own rectangle stands in for it"});
        out.push_back({typeid(engine::AudioSource), of((engine::AudioSource*)nullptr), "clip",
                       "a source that plays one-shots, or the clip the code picks"});
        return out;
    }();
    return entries;
}

// Reads a field's value without an instance and notes whether it asked for an object,
// component or asset; every other kind of value fails on the probe.
class Probe final : public engine::FieldReader {
public:
    // Abandons a read at once; IsReference catches it and goes on to the next trial value.
    struct Refused {};
    bool reference = false;

    bool applying() const override { return false; }
    void Raise(const std::string&) override { throw Refused{}; }
    engine::Object* ReadObject(const engine::Json&) override { return Note(); }
    engine::Component* ReadComponent(const engine::Json&, engine::Component* (*)(engine::Component*),
                                     std::type_index) override {
        Note();
        return nullptr;
    }
    void* ReadAsset(const engine::Json&, std::type_index) override { return Note(); }
    // An event binding is refused without a note, so it does not count as a reference.
    void ReadBinding(const engine::Json&, engine::EventBinding*) override { throw Refused{}; }
    void Enter(std::string_view) override {}
    void Leave() override {}

private:
    std::nullptr_t Note() {
        // The flag outlives a later Raise in the same read, because IsReference looks at it after
        // the catch.
        reference = true;
        return nullptr;
    }
};

// Works by trial: a reader that asks for an object on {} settles it at once, one that refuses {}
// gets a second chance with [{}], and one that refuses both, such as a number's, gives false. The
// instance passed is null, so the read has nothing to store into.
bool IsReference(const engine::FieldInfo& f) {
    // A single reference takes an object value; a list of them an array of one.
    for (const auto& value : {engine::Json::object(), engine::Json::array({engine::Json::object()})}) {
        Probe probe;
        try {
            f.read(nullptr, value, probe);
        } catch (const Probe::Refused&) {
        }
        if (probe.reference) return true;
    }
    return false;
}

// The reference fields of each type, worked out once.
const std::vector<const engine::FieldInfo*>& ReferencesOf(const engine::ComponentType& type) {
    // Keyed by address, so a ComponentType must stay where it is. Map nodes do not move, so a
    // returned list stays valid while other types are added. A type without references keeps an
    // empty list and is not probed again. Fields without a `same` function are left out, which
    // lets CheckObject call it untested.
    static std::map<const engine::ComponentType*, std::vector<const engine::FieldInfo*>> cache;
    auto [it, fresh] = cache.try_emplace(&type);
    if (fresh)
        for (const auto& f : type.description.fields())
            if (f.same && IsReference(f)) it->second.push_back(&f);
    return it->second;
}

// Goes depth first, an object's own components before its children, and does not ask whether the
// object is active, so hidden panels are checked as well.
void CheckObject(const engine::Object& o, const std::string& scene, std::vector<std::string>& problems) {
    const auto& registry = engine::TypeRegistry::Instance();
    for (const auto& c : o.components()) {
        const engine::ComponentType* type = registry.TypeOf(*c);
        if (!type || type->transform) continue;
        const engine::Component* blank = type->prototype();
        if (!blank) continue; // no default instance to tell an empty value by
        for (const engine::FieldInfo* f : ReferencesOf(*type)) {
            // Empty means equal to the prototype: a null reference matches the prototype's null
            // and goes on to OptionalReason, while a filled one differs and is passed over. The
            // const_casts are there because `self` takes a mutable component; the values are only
            // compared.
            if (!f->same(type->self(const_cast<engine::Component*>(c.get())),
                         type->self(const_cast<engine::Component*>(blank))))
                continue;
            // Asked last, since a condition may have to search the whole scene.
            if (OptionalReason(*c, f->name)) continue;
            problems.push_back(scene + ": \"" + engine::SceneFile::PathOf(o) + "\" " + type->name + "." + f->name +
                               " is not set");
        }
    }
    for (const auto& child : o.children()) CheckObject(*child, scene, problems);
}

} // namespace

namespace detail {
// Type and field together identify a declaration. The first one stays, so a later one with another
// reason or condition has no effect.
void AddOptionalReference(OptionalReferenceEntry entry) {
    for (const auto& e : Entries())
        if (e.type == entry.type && e.field == entry.field) return; // Reflect runs more than once
    Entries().push_back(std::move(entry));
}
} // namespace detail

namespace scene_has {
namespace {
// While a check runs, each answer is worked out once: the conditions are asked for every
// component, and each answer walks the whole scene.
struct Answers {
    bool active = false;
    // -1 means not counted yet; 0 is a real count.
    int houses = -1;
    std::map<int, bool> answers;
};
Answers& Cache() {
    static Answers cache;
    return cache;
}
// Each question needs a key of its own, as two sharing a number would share the first one's
// answer. Outside a check nothing is kept, so the answer follows the scene.
bool Once(int key, bool (*work)()) {
    auto& cache = Cache();
    if (!cache.active) return work();
    auto [it, fresh] = cache.answers.try_emplace(key);
    if (fresh) it->second = work();
    return it->second;
}
} // namespace

int Number();
// Keeps the count and not the yes or no, so one search serves both houses: with one HouseClick,
// House(1) is true and House(2) is false.
bool House(int number) {
    auto count = [] { return static_cast<int>(engine::Engine::Current().FindObjectsOfType<HouseClick>(true).size()); };
    auto& cache = Cache();
    if (!cache.active) return count() >= number;
    if (cache.houses < 0) cache.houses = count();
    return cache.houses >= number;
}
bool Stories() { return Once(3, [] { return engine::Engine::Current().FindObjectOfType<StoryManager>(true) != nullptr; }); }
bool StoryCharacters() {
    return Once(4, [] { return engine::Engine::Current().FindObjectOfType<SpecialMissionsClick>(true) != nullptr; });
}
bool Items() { return Once(5, [] { return engine::Engine::Current().FindObjectOfType<TapAndCollectItems>(true) != nullptr; }); }
bool PairItems() {
    return Once(6, [] { return engine::Engine::Current().FindObjectOfType<PairTapAndCollect>(true) != nullptr; });
}
bool Purchases() { return Once(7, [] { return engine::Engine::Current().FindObjectOfType<PurchasePanel>(true) != nullptr; }); }
// Not kept, because it needs just the scene number and no search.
bool HardSets() { return chain::HardScene(Number()); }
int Number() { return engine::Engine::Current().activeSceneNumber(); }

// Answers kept for the length of one check.
struct CheckScope {
    CheckScope() { Cache() = Answers{.active = true}; }
    // Runs on an early exit too, so answers about one scene cannot leak into the check of the
    // next.
    ~CheckScope() { Cache() = Answers{}; }
};
} // namespace scene_has

const std::vector<OptionalReferenceEntry>& OptionalReferences() { return Entries(); }

// Compares the name before running `applies`, which may search the scene. An entry whose condition
// fails does not end the search. The pointer leads into the list, so do not hold it across a new
// declaration, which may move the entries.
const std::string* OptionalReason(const engine::Component& c, std::string_view field) {
    for (const auto& e : Entries())
        if (e.field == field && e.applies(c)) return &e.reason;
    return nullptr;
}

std::vector<std::string> ReferenceFields(const engine::ComponentType& type) {
    std::vector<std::string> out;
    for (const auto* f : ReferencesOf(type)) out.push_back(f->name);
    return out;
}

// The roots come from `engine`, but the conditions ask Engine::Current(), so the two must be the
// same engine.
std::vector<std::string> CheckWiring(const engine::Engine& engine) {
    std::vector<std::string> problems;
    std::string scene = "scene " + std::to_string(engine.activeSceneNumber());
    // Must exist before the first CheckObject call, or each condition searches the scene anew.
    scene_has::CheckScope answersOnce;
    for (const auto& root : engine.sceneRoots()) CheckObject(*root, scene, problems);
    return problems;
}

} // namespace game
