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
std::unique_ptr<Skill> SayMagnifierPulse(); // "tutorial shown: magnifier pulse", and done

// Play.
std::unique_ptr<Skill> WaitAtStartScene();       // the start scene hands over by itself
std::unique_ptr<Skill> StopAtUnbuiltPanels();    // panels the game cannot go past yet
std::unique_ptr<Skill> GiveUpWithoutFinds();     // two minutes of play without a find
std::unique_ptr<Skill> FollowInteractiveTutorial(); // read the first page, tap its button
std::unique_ptr<Skill> TapBlockingButtons();     // while item taps are blocked
std::unique_ptr<Skill> FollowFirstTutorial();       // wait for the hint, tap the item, turn the pages
std::unique_ptr<Skill> FollowZoomHint();            // pinch when the zoom hint shows
std::unique_ptr<Skill> SpotSlowlyWhileNew();        // a moment after each find until the hints are learnt
std::unique_ptr<Skill> ClaimSolvedCases();       // open the cases menu, claim, close it
std::unique_ptr<Skill> SolveStories();           // tap an open story's character
std::unique_ptr<Skill> TapItemsInView();         // the nearest item a tap reaches
std::unique_ptr<Skill> FollowDragHint();            // no drag before the drag hint
std::unique_ptr<Skill> DragTowardNearestItem();  // when none is in view

} // namespace app::skills
