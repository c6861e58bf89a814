#pragma once
// Checks that the shipped scenes hold every component type the game registers: a type that
// no scene holds is code no player meets. The few types that have no scene object of their
// own (abstract bases and the like) stand in one table, each with its reason.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct TypeWithoutSceneObject {
    std::string_view type;
    std::string_view reason;
};

// The game types no shipped scene needs to hold.
const std::vector<TypeWithoutSceneObject>& TypesWithoutSceneObject();

// The component types a scene file names: on its objects, their children and its templates.
std::set<std::string> TypesHeldBy(const nlohmann::json& scene);

// One line per game type that no scene of `heldByScene` (scene number → types held) holds and
// the table does not list, and per table row whose type is held after all or is no game type.
std::vector<std::string> CheckPlacement(const std::map<int, std::set<std::string>>& heldByScene);

// The same over every scene file of `dataDir`/scenes.
std::vector<std::string> CheckPlacement(const std::filesystem::path& dataDir);

} // namespace game
