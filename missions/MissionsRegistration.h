#pragma once
// The registration of the missions folder's types with the engine's type registry, one function
// per area, each defined in its Register…Types.cpp beside the classes it registers.
// game::RegisterGameTypes calls them.

namespace game {

// The story controller, the cases menu and button, the reveal and the story characters.
void RegisterStoryTypes();
// The item-pair and timer modes.
void RegisterModeTypes();

} // namespace game
