/*
 * Turns a tap on a house into its wired event, after one shared test of whether taps count now.
 * The manager, the active level and the drag state can each refuse the tap.
 */
#include "core/UI/HouseClick.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"

namespace game {

namespace {
bool HouseTapAllowed() {
    auto* gm = GameManager::Instance.Get();
    if (!gm) return false;
    if (gm->AreaCount() <= 1 && SceneController::activeLevel() != SceneController::Levels::WORLDS) return false;
    if (PanZoom::Instance && PanZoom::Instance->crossCheck) return false;
    // The flag works as a block: true refuses the tap.
    return !gm->canHouseClick;
}
} // namespace

void HouseClick::OnPointerClick(engine::PointerEvent*) {
    if (!HouseTapAllowed()) return;
    auto* gm = GameManager::Instance.Get();
    // Shown on the first accepted tap only, since the stored 1 skips it later, even if no tutorial
    // object was set.
    if (engine::Prefs::GetInt("PinchTutorial", 0) == 0) {
        if (gm->pinchTutorial) gm->pinchTutorial->SetActive(true);
        engine::Prefs::SetInt("PinchTutorial", 1);
    }
    if (gm->houseTutorial) gm->houseTutorial->SetActive(false);
    if (gm->chestRewardedHolder) gm->chestRewardedHolder->SetActive(false);
    houseClickEvent.Invoke();
    // Set after the event, so this size wins over one set by its handlers.
    if (auto* cam = object().engine().mainCamera()) cam->orthographicSize = 5;
}

void HouseClick::Reflect(engine::TypeInfo<HouseClick>& t) { t.Field("houseClickEvent", &HouseClick::houseClickEvent); }

} // namespace game
