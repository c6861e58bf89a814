#pragma once
// The registration of the scenery folder's types with the engine's type registry, defined in
// RegisterSceneryTypes.cpp beside the classes it registers. game::RegisterGameTypes calls it.

namespace game {

// The interactive pieces of the maps and houses, the ambient scenery and the find-case screen.
void RegisterSceneryTypes();

} // namespace game
