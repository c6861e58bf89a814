#pragma once
// The player's skills, one file each. The order the player asks them in is in
// SimulatedPlayer.cpp.
#include <memory>

#include "app/lib/Skill.h"

namespace app::skills {

// Moments.
std::unique_ptr<Skill> SayScene();  // "entered WORLDS (scene 1)"
std::unique_ptr<Skill> SayFinds();  // "resuming with ...", every tenth find, areas unlocked
std::unique_ptr<Skill> SayPanels(); // "panel shown: ..."

// Play.
std::unique_ptr<Skill> WaitAtStartScene();       // the start scene hands over by itself
std::unique_ptr<Skill> StopAtUnbuiltPanels();    // panels the game cannot go past yet
std::unique_ptr<Skill> GiveUpWithoutFinds();     // two minutes of play without a find
std::unique_ptr<Skill> TapBlockingButtons();     // while item taps are blocked
std::unique_ptr<Skill> TapItemsInView();         // the nearest item a tap reaches
std::unique_ptr<Skill> DragTowardNearestItem();  // when none is in view

} // namespace app::skills
