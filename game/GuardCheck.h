#pragma once
// Checks the scenery that guards hidden items: each guard can be tapped (a tap area, switched
// on, nothing in front of it once it is shown) and, once used, a tap on its item reaches the
// item: a guard over its item turns its own tap area off; any other piece stands beside its
// item and switches the item on.
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneIndex;
}

namespace game {

// One line per problem; empty when every guard is sound.
std::vector<std::string> CheckGuards(const engine::Engine& engine);
std::vector<std::string> CheckGuards(const engine::SceneIndex& scene);

} // namespace game
