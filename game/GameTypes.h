#pragma once
// Registers every game component and asset type with the engine's type registry, so scene
// files and data assets can name them. Each folder registers its own classes (core, rewards,
// missions, scenery: each type in the folder's Register…Types.cpp, beside its class); this
// calls them all, bottom up. Safe to call more than once.

#include <string>
#include <vector>

namespace game {

void RegisterGameTypes();
// The names of the component types RegisterGameTypes registers, in its order (registers them).
const std::vector<std::string>& GameComponentTypes();

} // namespace game
