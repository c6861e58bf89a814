#pragma once
// The statics of rewards/ as a new process finds them. Statics.cpp lists every one of them
// that holds the game's state.
namespace game {

void ResetRewardsStatics();

} // namespace game
