// The map controller's level end: the panel, the way on to the next map and the home button.

#include "core/Managers/GameManager.h"

#include "core/Managers/GameManagerParts.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/ShopManager.h"
#include "core/MapChain.h"
#include "missions/StoryCanvasManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/UiButton.h"

namespace game {

using namespace gm_internal;

void GameManager::EndLevel() {
    // The last map of the chain ends with no panel.
    const chain::Map* map = chain::Played(static_cast<int>(RecordType()), SceneController::extremeModeActive);
    if (!map || chain::Next(*map)) ClearAllInLevel();
}

engine::Async GameManager::ClearAllInLevel() {
    engine::Ref<GameManager> self(this);
    if (SFXManager::instance) SFXManager::instance->LevelCompleted();
    if (ShopManager::Instance) ShopManager::Instance->CloseCompass();
    // The extreme maps and the map that leads to the first of them show the extreme panel.
    const chain::Map* map = chain::Played(SceneNumber(), SceneController::extremeModeActive);
    const chain::Map* next = map ? chain::Next(*map) : nullptr;
    if (SceneController::extremeModeActive || (next && next->isExtreme()))
        engine::SetActive(nextMapExtremePanel, true);
    else
        engine::SetActive(nextMapPanel, true);
    CloseClickAndButtons();

    co_await engine::Delay{200};
    if (!self) co_return;
    co_await engine::Delay{200};
    if (!self) co_return;
    StoryCanvasManager::confettiPlay.Raise();
    if (auto* houses = HouseUI::Instance.Get()) { // an open interior closes
        if (houses->house1BackButton) houses->house1BackButton->onClick.Invoke();
        if (houses->house2BackButton) houses->house2BackButton->onClick.Invoke();
    }
}

void GameManager::MoveToVillageScene() { StartRoutine(MoveToNextScene()); }

engine::Routine GameManager::MoveToNextScene() {
    engine::SetActive(cloudsOpening, true);
    co_await engine::Wait{0.5};
    int scene = SceneNumber();
    const chain::Map* map = chain::Played(scene, SceneController::extremeModeActive);
    if (!map) {
        engine::Log::Warning("level end: scene " + std::to_string(scene) + " has no next map");
        co_return;
    }
    chain::SetAllClear(*map, 1);
    if (const chain::Map* next = chain::Next(*map))
        SceneController::LoadLevel(next->level, next->isHard(), next->isExtreme());
    else
        engine::Log::Info("the last map of the chain is clear");
}

void GameManager::MovetoMainCor() {
    if (_homeButtonSound) _homeButtonSound->Play();
    StartRoutine(MovetoMain());
}

engine::Routine GameManager::MovetoMain() {
    engine::SetActive(cloudsOpening, true);
    co_await engine::Wait{0.5};
    if (SFXManager::instance)
        SFXManager::instance->StopBGMusic();
    else
        engine::Log::Warning("home button: there is no sound manager");
    // Straight to the start scene: the current map and the hard and extreme flags stay.
    object().engine().LoadScene(0);
}

} // namespace game
