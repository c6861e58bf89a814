#include "core/Managers/HouseUI.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Prefs.h"

namespace game {

void HouseUI::CurrentHouse1Item(int value) { _currentHouseItem = value; }
void HouseUI::CurrentHouse2Item(int value) { _currentHouse2Item = value; }

int HouseUI::House1Completed() const {
    return engine::Prefs::GetInt(object().name() + GameManager::Suffix() + "1", 0);
}
void HouseUI::House1Completed(int value) {
    engine::Prefs::SetInt(object().name() + GameManager::Suffix() + "1", value);
}
int HouseUI::House2Completed() const {
    return engine::Prefs::GetInt(object().name() + GameManager::Suffix() + "2", 0);
}
void HouseUI::House2Completed(int value) {
    engine::Prefs::SetInt(object().name() + GameManager::Suffix() + "2", value);
}

void HouseUI::Initialize() {
    Instance.Reset(this);
    auto* gm = GameManager::Instance.Get();
    if (!gm) return;
    totalHouseItem = static_cast<int>(gm->houseItems.size());
    for (auto& item : gm->houseItems)
        if (item && item->IsFoundedSelf() == 1) CurrentHouse1Item(CurrentHouse1Item() + 1);
    CurrentHouse1Item(CurrentHouse1Item());
    if (SceneController::activeLevel() == SceneController::Levels::VILLAGE) {
        totalHouse2Item = static_cast<int>(gm->houseItems2.size());
        for (auto& item : gm->houseItems2)
            if (item && item->IsFoundedSelf() == 1) CurrentHouse2Item(CurrentHouse2Item() + 1);
        CurrentHouse2Item(CurrentHouse2Item());
    }
}

void HouseUI::Reflect(engine::TypeInfo<HouseUI>&) {}

} // namespace game
