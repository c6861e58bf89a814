/*
 * Reports reference fields left at their default value. A probe first finds out which fields of a
 * type are references by letting each read a sample value, and the result is cached per type. The
 * walk then goes down from each scene root and compares those fields with the same fields of the
 * type's blank prototype. A match means unset and is reported, unless the field is declared
 * optional.
 */
#include "game/ContentCheckWiring.h"

#include <map>
#include <nlohmann/json.hpp>

#include "core/Helpers/OptionalReference.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"

namespace game {

namespace {

// Reads a field's value without an instance and notes whether it asked for an object,
// component or asset; every other kind of value fails on the probe.
class Probe final : public engine::FieldReader {
public:
    // Thrown to break off a read as soon as the value turns out not to fit; IsReference catches
    // it.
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
    // Event bindings are refused, so they do not count as references.
    void ReadBinding(const engine::Json&, engine::EventBinding*) override { throw Refused{}; }
    void Enter(std::string_view) override {}
    void Leave() override {}

private:
    // Returns nullptr_t because that converts to the object pointer and the asset pointer alike.
    std::nullptr_t Note() {
        reference = true;
        return nullptr;
    }
};

// A list field refuses the bare object, then reads the array's one element and sets the flag on
// the second try.
bool IsReference(const engine::FieldInfo& f) {
    // A single reference takes an object value; a list of them an array of one.
    for (const auto& value : {engine::Json::object(), engine::Json::array({engine::Json::object()})}) {
        // A new probe for each shape keeps the two tries apart. The flag is read after the catch,
        // so a request noted before a refusal still counts.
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
    // Keyed by the type's address, so a type must stay where it is for as long as the cache is
    // used.
    static std::map<const engine::ComponentType*, std::vector<const engine::FieldInfo*>> cache;
    auto [it, fresh] = cache.try_emplace(&type);
    if (fresh)
        for (const auto& f : type.description.fields())
            if (f.same && IsReference(f)) it->second.push_back(&f);
    return it->second;
}

void CheckObject(const engine::Object& o, const std::string& scene, std::vector<std::string>& problems) {
    const auto& registry = engine::TypeRegistry::Instance();
    for (const auto& c : o.components()) {
        const engine::ComponentType* type = registry.TypeOf(*c);
        // Transforms and components the registry does not know are not checked.
        if (!type || type->transform) continue;
        const engine::Component* blank = type->prototype();
        if (!blank) continue; // no default instance to tell an empty value by
        for (const engine::FieldInfo* f : ReferencesOf(*type)) {
            // Equal to the blank means never set, so a list with one entry differs from an empty
            // one and passes. The casts are there because self takes a non-const pointer.
            if (!f->same(type->self(const_cast<engine::Component*>(c.get())),
                         type->self(const_cast<engine::Component*>(blank))))
                continue;
            if (OptionalReason(*c, f->name)) continue;
            problems.push_back(scene + ": \"" + engine::SceneFile::PathOf(o) + "\" " + type->name + "." + f->name +
                               " is not set");
        }
    }
    // Children follow their parent's own lines, so problems come out in depth-first order.
    for (const auto& child : o.children()) CheckObject(*child, scene, problems);
}

} // namespace

std::vector<std::string> ReferenceFields(const engine::ComponentType& type) {
    std::vector<std::string> out;
    for (const auto* f : ReferencesOf(type)) out.push_back(f->name);
    return out;
}

std::vector<std::string> CheckWiring(const engine::Engine& engine) {
    std::vector<std::string> problems;
    std::string scene = "scene " + std::to_string(engine.activeSceneNumber());
    // A named local, so the scope lasts until the walk over all roots has ended.
    scene_has::CheckScope answersOnce;
    for (const auto& root : engine.sceneRoots()) CheckObject(*root, scene, problems);
    return problems;
}

} // namespace game
