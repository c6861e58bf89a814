#pragma once
// The house part of the content check: what the house code reads of a map with houses.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneIndex;
}

namespace game {

class TapAndCollectItems;

// Each house item (house 1 or 2) listed once in the map controller's list of its house with its
// found marker in the matching marker list, marker names unique (they form the found keys);
// house 1's list entries among the contents the house swaps in; the tapped house with a tap
// area clear of the map's items; each interior with a drag controller, four edge markers and a
// place on the camera; a `HouseUI` with house 1's back button. A scene without houses passes.
void CheckHouseContent(const engine::Engine& engine, const std::function<void(std::string)>& report);
void CheckHouseContent(const engine::SceneIndex& scene, const std::function<void(std::string)>& report);

// The area from whose opening the houses take taps (their items count as reachable from then).
int HouseItemsOpenFromArea(const engine::Engine& engine);
// The items of `items` that lie in a house.
int HouseItemCount(const std::vector<TapAndCollectItems*>& items);

} // namespace game
