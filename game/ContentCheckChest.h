#pragma once
// The content check of the chest screen and the level end: a chest meter with its button,
// chests and at least one content row per chest, each chest with its buttons, labels and
// looks; on a map of the chain, level-end panels whose button enters the next map, the cloud
// cover shown before the map is left and a home button that returns to the start scene.
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneIndex;
} // namespace engine

namespace game {

// One line per problem; empty when the scene is sound (or has neither).
std::vector<std::string> CheckChestAndLevelEnd(const engine::Engine& engine);
std::vector<std::string> CheckChestAndLevelEnd(const engine::SceneIndex& scene);

} // namespace game
