// The map controller's area reveals: the clouds and the beach opening over a camera move.

#include "core/Managers/GameManager.h"

#include "core/Managers/GameManagerParts.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/PanZoom.h"
#include "core/UI/PanelCloseAndOpen.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace game {

using namespace gm_internal;

// Common start of both reveals. It raises isMouseOverMapWhileMoving, which the calling routine
// must lower again. That happens even without a camera, so the callers need no special case.
void GameManager::StartRevealMove(const engine::Ref<engine::Transform>& target) {
    if (ShopManager::Instance) ShopManager::Instance->OpenCompassAndMGVisual();
    isMouseOverMapWhileMoving = true;
    if (PanZoom::Instance) PanZoom::Instance->crossCheck = false;
    if (!_camera) return;
    // The zoom jumps to 5 at once, while the position takes two seconds.
    _camera->orthographicSize = 5;
    if (target) tween::Move(_camera->transform(), target->position(), 2.0f);
}

void GameManager::CloudsAndCameraMove() {
    engine::SetActive(_newAreaPanel, false);
    StartRoutine(CloudReveal());
}

// Counted from the start, the clouds begin to open at 1.5 s, the buttons return at 2.0 s as the
// camera arrives, and the cloud object is hidden at 6.8 s, leaving its animation 5.3 s.
engine::Routine GameManager::CloudReveal() {
    StartRevealMove(_cameraCloudPos);
    co_await engine::Wait{1.5};
    if (_cloudsAnimator) _cloudsAnimator->SetBool("CloudsOpen", true);
    isMouseOverMapWhileMoving = false;
    co_await engine::Wait{0.5};
    OpenClickAndButtons(false);
    // The search passes true to include inactive objects; a switched-off toggle would otherwise
    // not be found and could not be switched on.
    if (auto* toggle = object().engine().FindObjectOfType<PanelCloseAndOpen>(true)) toggle->object().SetActive(true);
    co_await engine::Wait{4.8};
    engine::SetActive(_clouds, false);
}

void GameManager::CloudsAndCameraMoveBeach() {
    // Stays true until BeachReveal lowers it two seconds later.
    canHouseClick = true;
    engine::SetActive(_newAreaPanelBeach, false);
    StartRoutine(BeachReveal());
}

engine::Routine GameManager::BeachReveal() {
    StartRevealMove(_beachPos);
    co_await engine::Wait{1.5};
    if (_cloudsAnimatorBeach) _cloudsAnimatorBeach->SetBool("CloudsOpenBeach", true);
    co_await engine::Wait{0.5};
    isMouseOverMapWhileMoving = false;
    canHouseClick = false;
    isMouseOverPurchasePanel = false;
    SetCantClickSkills(false);
    // Scene 1 does not get its buttons back here, which is why the flags above are cleared
    // separately.
    if (SceneNumber() != 1) OpenClickAndButtons(false);
    co_await engine::Wait{2.8};
    engine::SetActive(_cloudsBeach, false);
    engine::SetActive(_cloudsBeach1, false);
}

void GameManager::BeachComplete() {
    EnterHouseWithTutorial();
    engine::SetActive(houseShine, true);
    isMouseOverMapWhileMoving = false;
    isMouseOverPurchasePanel = false;
    SetCantClickSkills(false);
}

} // namespace game
