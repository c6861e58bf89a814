/*
 * Returns the static state of the core managers, helpers and UI to its starting values in one
 * call: references emptied, the session counter and mode flags cleared, event lists left without
 * listeners. Static members outlive the scenes and objects that filled them, so a second start in
 * the same process would otherwise see the old values. Objects that are to be found through an
 * Instance or hear an event must register after this has run.
 */
#include "core/Statics.h"

#include "core/Helpers/Compass.h"
#include "core/Helpers/Cross.h"
#include "core/Managers/AudioManager.h"
#include "core/Managers/DiamondManager.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/Initialize.h"
#include "core/Managers/InteractiveManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/Managers/MainMenuManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/CanvasManager.h"
#include "core/UI/InteractiveTutorial.h"
#include "core/UI/PanZoom.h"
#include "core/UI/Scaler.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetMove.h"
#include "core/UI/WorldToUI.h"

namespace game {

void ResetCoreStatics() {
    // The managers of the loaded scenes.
    GameManager::Instance = nullptr;
    MainMenuManager::Instance = nullptr;
    DiamondManager::Instance = nullptr;
    AudioManager::Instance = nullptr;
    HouseUI::Instance = nullptr;
    ShopManager::Instance = nullptr;
    InteractiveManager::instance = nullptr;
    Initialize::instance = nullptr;
    SFXManager::instance = nullptr;
    Compass::Instance = nullptr;
    Cross::Instance = nullptr;
    // PanZoom::OnCreate fills this again; until then callers that test it, such as the cloud
    // reveal, skip the camera flags.
    PanZoom::Instance = nullptr;
    Scaler::Instance = nullptr;
    TargetMove::Instance = nullptr;
    InteractiveTutorial::Instance = nullptr;
    CanvasManager::Instance = nullptr;

    // The run and the map being played.
    Initialize::sessionCount = 0;
    SceneController::extremeModeActive = false;
    SceneController::hardModeActive = false;
    LevelDataManager::currentLevelData = nullptr;
    LevelDataManager::panzoom = nullptr;
    TapAndCollectItems::warnedMissingEntries_.clear();

    // Events.
    EventManager::SpecialSkillsSetup.Clear();
    EventManager::UpdateSpecialSkillTexts.Clear();
    EventManager::UpdateCompassItem.Clear();
    // With the listeners gone, raising this or IncreaseMGCount reaches nobody; the purchase panel
    // notices the unchanged count and stores the new tool itself.
    EventManager::IncreaseCompassCount.Clear();
    EventManager::IncreaseMGCount.Clear();
    MagnifierTutorial::resetMagnifierTutorial.Clear();
    TapAndCollectItems::IsHouseOn.Clear();
    TapAndCollectItems::IsHouseOff.Clear();
    SnapToScroll::SnapToScrollBar.Clear();
    WorldToUI::JumpToUI.Clear();
}

} // namespace game
