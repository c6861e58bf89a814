/*
 * Compares the registered game types with the component types named in scene files. The folder
 * version parses each scene into a set of type names keyed by scene number, and the map version
 * does the comparing without touching the disk. It works both ways: an unheld type must stand in
 * the exception table, and a table row must name a game type that no scene holds.
 */
#include "game/ContentCheckPlacement.h"

#include <algorithm>
#include <regex>

#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "platform/engine/Assets.h"

namespace game {

// Built on the first call and shared afterwards. The rows view string literals, so the views stay
// valid for the whole run.
const std::vector<TypeWithoutSceneObject>& TypesWithoutSceneObject() {
    static const std::vector<TypeWithoutSceneObject> table = {
        {"TargetMove", "a second camera controller that nothing refers to; beside PanZoom it would move the camera twice"},
        {"ExtraModManager", "a component type without behaviour that no scene object needs"},
        {"CollidersPositionSet", "a component type without behaviour that no scene object needs"},
        {"Distance", "a component type without behaviour that no scene object needs"},
        {"PanHouse", "a component type without behaviour that no scene object needs"},
    };
    return table;
}

namespace {

// Recurses through arrays and objects and ends at any other value. Parts of an unexpected shape
// are passed over without an error, so a component whose type is not a string adds nothing.
void CollectTypes(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_array()) {
        for (const auto& n : node) CollectTypes(n, out);
        return;
    }
    if (!node.is_object()) return;
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (const auto& comp : *c)
            if (comp.is_object())
                if (auto t = comp.find("type"); t != comp.end() && t->is_string()) out.insert(t->get<std::string>());
    // Only these three keys are followed, so a component nested under another key is not
    // collected.
    for (const char* key : {"children", "objects", "templates"})
        if (auto k = node.find(key); k != node.end()) CollectTypes(*k, out);
}

} // namespace

std::set<std::string> TypesHeldBy(const nlohmann::json& scene) {
    std::set<std::string> out;
    CollectTypes(scene, out);
    return out;
}

// A type that is neither held nor listed gives a line, and so does a listed type that is held. A
// type that is held and unlisted, or listed and unheld, gives none.
std::vector<std::string> CheckPlacement(const std::map<int, std::set<std::string>>& heldByScene) {
    const auto& types = GameComponentTypes();
    // The map iterates by ascending scene number, so the first entry is the lowest: a type held in
    // scenes 5 and 3 gives {3, 5}, and the message names 3.
    auto heldIn = [&](std::string_view type) {
        std::vector<int> scenes;
        for (const auto& [scene, held] : heldByScene)
            if (held.count(std::string(type))) scenes.push_back(scene);
        return scenes;
    };
    auto listed = [](std::string_view type) {
        const auto& table = TypesWithoutSceneObject();
        return std::any_of(table.begin(), table.end(), [&](const auto& row) { return row.type == type; });
    };
    std::vector<std::string> problems;
    for (const auto& type : types)
        if (heldIn(type).empty() && !listed(type)) problems.push_back("no shipped scene holds a " + type);
    for (const auto& row : TypesWithoutSceneObject()) {
        // A row that names no game type gets this line alone; whether a scene holds it is not
        // looked at.
        if (std::find(types.begin(), types.end(), row.type) == types.end()) {
            problems.push_back("the types without a scene object list " + std::string(row.type) +
                               ", which is no game type");
            continue;
        }
        auto scenes = heldIn(row.type);
        if (!scenes.empty())
            problems.push_back("the types without a scene object list " + std::string(row.type) + ", which scene " +
                               std::to_string(scenes.front()) + " holds");
    }
    return problems;
}

// Throws if the scenes folder cannot be opened.
std::vector<std::string> CheckPlacement(const std::filesystem::path& dataDir) {
    std::map<int, std::set<std::string>> held;
    static const std::regex name("scene([0-9]+)\\.json");
    std::smatch m;
    for (const auto& f : std::filesystem::directory_iterator(dataDir / "scenes")) {
        std::string file = f.path().filename().string();
        // The whole file name must match: scene12.json is stored under 12, while scene12.json.bak
        // is skipped. The match points into the file string, which therefore has to outlive the
        // conversion.
        if (std::regex_match(file, m, name)) held[std::stoi(m[1])] = TypesHeldBy(engine::ParseDataFile(f.path()));
    }
    return CheckPlacement(held);
}

} // namespace game
