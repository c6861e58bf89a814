/*
 * Puts the mission code's static state back to its start: null instances, an open tap gate and
 * cleared events. StoryManager and StoryCanvasManager subscribe in OnEnable, so this has to run
 * before they are enabled, not after.
 */
#include "missions/Statics.h"

#include "missions/CasesMenu.h"
#include "missions/MoveStoryItems.h"
#include "missions/PairMode/PairCount.h"
#include "missions/PairMode/PairManager.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"

namespace game {

void ResetMissionsStatics() {
    StoryMenuButtonSmall::Instance = nullptr;
    ProgressCase::Instance = nullptr;
    PairCount::Instance = nullptr;
    PairManager::Instance = nullptr;

    SpecialMissionsClick::specialMissionCanClick = false;

    // Statics outlive the scene's objects, so a new static event in the mission classes needs its
    // own line here.
    StoryCanvasManager::confettiPlay.Clear();
    StoryCanvasManager::openClaim.Clear();
    StoryCanvasManager::completeClaim.Clear();
    StoryCanvasManager::openTakeMission.Clear();
    StoryManager::openStory.Clear();
    StoryManager::completeStory.Clear();
    StoryManager::moveStoryObjectToUI.Clear();
    MoveStoryItems::getPositions.Clear();
    MoveStoryItems::moveStoryItem.Clear();
    MoveStoryItems::giveRewardDiamond.Clear();
    TakeMissionButton::checkIfLastSettings.Clear();
}

} // namespace game
