#pragma once
// Checks the main menu's cards against what the menu code reads: one card per level record,
// standing in the records' order, each with its button, lock and progress text at the fixed
// child positions and entering the scene of its record.
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneIndex;
} // namespace engine

namespace game {

// One line per problem; none for a scene without a main menu.
std::vector<std::string> CheckMenuCards(const engine::Engine& engine);
std::vector<std::string> CheckMenuCards(const engine::SceneIndex& scene);

} // namespace game
