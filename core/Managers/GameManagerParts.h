#pragma once
// What the files of GameManager (GameManager*.cpp) share; no other code includes it.
#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/ShopManager.h"
#include "core/MapChain.h"
#include "platform/engine/Engine.h"

namespace game::gm_internal {

inline int SceneNumber() {
    auto* e = engine::Engine::TryCurrent();
    return e ? e->activeSceneNumber() : -1;
}

inline bool NormalScene() { return chain::NormalScene(SceneNumber()); }

// The loaded record's type and total (the active level and 0 without a record).
inline SceneController::Levels RecordType() {
    auto* r = GameManager::Record();
    return r ? r->levelType : SceneController::activeLevel();
}

inline int RecordTotal() {
    auto* r = GameManager::Record();
    return r ? r->TotalItemCountOnScene : 0;
}

inline void SetCantClickSkills(bool value) {
    if (ShopManager::Instance) ShopManager::Instance->cantClickSkills = value;
}

inline void CloseCompassAndMGVisual() {
    if (ShopManager::Instance) ShopManager::Instance->CloseCompassAndMGVisual();
}

inline void ShowMagnifierCounter() {
    if (!ShopManager::Instance) return;
    auto& numbers = ShopManager::Instance->_mGlassNumbers;
    if (numbers && numbers->parent()) numbers->parent()->SetActive(true);
}

} // namespace game::gm_internal
