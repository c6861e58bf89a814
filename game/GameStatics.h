#pragma once
// Every static of the game back at what a new process starts with: each folder's list
// (core/, missions/, rewards/, scenery/: Statics.cpp). The game never calls it: a process
// starts with them so. Tests call it around each test that runs the game.
namespace game {

void ResetGameStatics();

} // namespace game
