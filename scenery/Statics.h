#pragma once
// The statics of scenery/ as a new process finds them. Statics.cpp lists every one of them
// that holds the game's state.
namespace game {

void ResetSceneryStatics();

} // namespace game
