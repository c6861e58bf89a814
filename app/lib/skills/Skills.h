#pragma once
// The player's skills, one file each. The order the player asks them in is in
// SimulatedPlayer.cpp.
#include <memory>

#include "app/lib/Skill.h"

namespace app::skills {

// Moments.
std::unique_ptr<Skill> SayScene();  // "map started: WORLDS", "entered the start scene (scene 0)"
std::unique_ptr<Skill> SayFinds();  // a map entered with finds: "resuming with ..."; every tenth find, areas unlocked
std::unique_ptr<Skill> SayPanels(); // "panel shown: ..."
std::unique_ptr<Skill> SayMagnifierPulse(); // "tutorial shown: magnifier pulse", and done
std::unique_ptr<Skill> ReadMenuCards();     // "menu: WORLDS open 40/230", each card once a visit

// Play.
std::unique_ptr<Skill> TakeCalendarReward();     // the day's calendar reward, once
std::unique_ptr<Skill> ClaimTimedReward();       // the timed reward's video when it is ready
std::unique_ptr<Skill> EnterMapCard();           // the open menu's card of the map being played
std::unique_ptr<Skill> PlayPairs();              // the pair mode: two of a kind, panels, "pair found: Apple"
std::unique_ptr<Skill> PlayFindCase();           // the find-case screen: its pop-up, items, back button
std::unique_ptr<Skill> WatchTimer();             // the timer mode: watch the clock until it passes zero
std::unique_ptr<Skill> WaitAtStartScene();       // the start scene hands over by itself
std::unique_ptr<Skill> OpenNewArea();            // press the new-area panel, wait out the reveal
std::unique_ptr<Skill> EnterHouse();             // tap house 1; "house 1 entered", "left", "complete"
std::unique_ptr<Skill> FindInHouse();            // tap, zoom in or drag the interior to its items
std::unique_ptr<Skill> LeaveHouse();             // the back button once nothing is left inside
std::unique_ptr<Skill> FinishLevel();            // the level-end panel's button; the chain's last map ends it
std::unique_ptr<Skill> OpenChest();              // the full chest meter: the free chest, videos for the others
std::unique_ptr<Skill> GiveUpWithoutFinds();     // two minutes of play without a find
std::unique_ptr<Skill> FollowInteractiveTutorial(); // read the first page, tap its button
std::unique_ptr<Skill> TapBlockingButtons();     // while item taps are blocked; an offer left open
std::unique_ptr<Skill> FollowFirstTutorial();       // wait for the hint, tap the item, turn the pages
std::unique_ptr<Skill> FollowZoomHint();            // pinch when the zoom hint shows
std::unique_ptr<Skill> SpotSlowlyWhileNew();        // a moment after each find until the hints are learnt
std::unique_ptr<Skill> ClaimSolvedCases();       // open the cases menu, claim, close it
std::unique_ptr<Skill> SolveStories();           // tap an open story's character
std::unique_ptr<Skill> UseScenery();             // poke the scenery in view, and what covers an item
std::unique_ptr<Skill> TapItemsInView();         // the nearest item a tap reaches
std::unique_ptr<Skill> FollowDragHint();            // no drag before the drag hint
std::unique_ptr<Skill> UseHintToolWhenStuck();   // none in view: the magnifier, else the compass
std::unique_ptr<Skill> DragTowardNearestItem();  // when none is in view

// The stored purse with a tool whose button the map hides counted as none (a map without the
// tool buttons hides neither).
Purse UsableTools(const Sight&);

// Out of tools with no item in view: a free video. `open` taps the offer (asked after the
// item taps); `follow` taps the pop-up's watch button and holds still while the video plays
// (asked before the skills that tap whatever is in front).
struct VideoSkill {
    std::unique_ptr<Skill> follow, open;
};
VideoSkill WatchVideoWhenOutOfTools();

} // namespace app::skills
