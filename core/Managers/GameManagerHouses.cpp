// The map controller's houses: entering and leaving an interior.

#include "core/Managers/GameManager.h"

#include "core/Managers/GameManagerParts.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Camera.h"

namespace game {

using namespace gm_internal;

// Sets the house flags before raising IsHouseOn, so its listeners already see which house is
// active. Zero means the first house.
void GameManager::HouseIn(int houseCount) {
    houseOn = true;
    SpecialMissionsClick::specialMissionCanClick = true; // story characters ignore taps inside
    if (_camera) _camera->orthographicSize = 5;
    house2Active = houseCount != 0;
    house1Active = houseCount == 0;
    if (PanZoom::Instance) PanZoom::Instance->onlyZoom = true;
    TapAndCollectItems::IsHouseOn.Raise();
    if (ShopManager::Instance) {
        ShopManager::Instance->CloseCompass();
        ShopManager::Instance->DisableCompass();
    }
    // The list is copied, so the source lists stay intact. The general contents go off before the
    // house's own go on, so an object in both lists ends up shown.
    tempList = houseCount == 1 ? contentsThatCloseInHouse2 : contentsThatCloseInHouse;
    for (auto& o : allScrollContent) engine::SetActive(o, false);
    for (auto& o : tempList) engine::SetActive(o, true);
}

void GameManager::ActiveMoveMap(MoveMap* movemap) { activeMoveMap.Reset(movemap); }

// A null interior clears the active map instead of keeping the previous one.
void GameManager::ActiveMoveMap(engine::Object* interior) {
    ActiveMoveMap(interior ? interior->GetComponent<MoveMap>() : nullptr);
}

// Undoes the entry: flags and pan limits are reset before IsHouseOff is raised, so listeners see
// the map as already open again.
void GameManager::HouseOff() {
    if (_camera) _camera->orthographicSize = 5;
    house1Active = house2Active = false;
    engine::SetActive(chestRewardedHolder, true);
    activeMoveMap.Reset();
    houseOn = false;
    SpecialMissionsClick::specialMissionCanClick = false;
    isMouseOverPurchasePanel = false;
    if (PanZoom::Instance) PanZoom::Instance->onlyZoom = false;
    TapAndCollectItems::IsHouseOff.Raise();
    if (ShopManager::Instance) ShopManager::Instance->EnableCompass();
    engine::SetActive(plusSignDiamondHolder, true);
    engine::SetActive(diamondHolderButton, true);
    engine::SetActive(panelDownUpButton, true);
    for (auto& o : allScrollContent) engine::SetActive(o, true);
    if (_camera) _camera->orthographicSize = 5;
}

// The buttons are hidden after HouseIn because it switches on the objects in tempList. In the
// other order, a button in that list would reappear over the tutorial.
void GameManager::EnterHouseWithTutorial() {
    engine::SetActive(houseTutorial, true);
    HouseIn(0);
    engine::SetActive(homeButton, false);
    engine::SetActive(chestRewardedHolder, false);
    engine::SetObjectActive(storyMenuButton, false);
    engine::SetActive(shopButton, false);
}

} // namespace game
