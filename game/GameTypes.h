#pragma once
// Registers every game component and asset type with the engine's type registry, so scene
// files and data assets can name them. Each folder (core, rewards, missions, scenery) registers
// its own classes, one function per area in a Register…Types.cpp at the folder's top, declared
// in the folder's registration header; this calls them all, bottom up. Safe to call more than once.

#include <string>
#include <vector>

namespace game {

void RegisterGameTypes();
// The names of the component types RegisterGameTypes registers, in its order (registers them).
const std::vector<std::string>& GameComponentTypes();

} // namespace game
