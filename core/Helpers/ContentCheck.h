#pragma once
// Checks the loaded scene's hidden items and list entries against what the game code
// expects of them: one active list entry per item kind with its children in place, unique
// names and uniqueIDs, found-flag and list keys that no other key of the preference store
// shares, items that the code can reach (under an area parent, with a tap area, a sprite
// renderer, a first child and a pop-up template), and a level record whose total and area
// thresholds the scene's items can meet. A scene with rewards needs one reward panel with an
// offer pop-up template, free-video houses of distinct known tags clear of the items, on a map
// one reward effect of each kind that its clips can fly to the counters, and one analytics
// sender (also wherever items are found).
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// One line per problem; empty when the scene is sound. Run it after the scene's creation
// callbacks (the map's level record is picked then); a scene without items passes.
std::vector<std::string> CheckContent(const engine::Engine& engine);

// The preference keys of the game that are not made from object names, for the record
// suffix `suffix` (the per-map families end with it).
std::vector<std::string> FixedPreferenceKeys(const std::string& suffix);

} // namespace game
