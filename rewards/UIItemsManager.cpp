/*
 * Plays one run of a reward effect. Enabling it starts the closing timer and the animator;
 * DiamondMove then hands the icons over to tweens and their own flights, and the close restores
 * everything for the next run.
 */
#include "rewards/UIItemsManager.h"

#include "platform/engine/Animator.h"
#include "platform/tween/Tweens.h"
#include "rewards/UIItemsMovement.h"

namespace game {

void UIItemsManager::OnCreate() {
    for (auto* item : object().GetComponentsInChildren<UIItemsMovement>(false)) uIItems.emplace_back(item);
    myAnimm = object().GetComponent<engine::Animator>();
}

void UIItemsManager::OnEnable() {
    StartRoutine(CloseAfterShow());
    if (myAnimm) myAnimm->SetEnabled(true);
    // Without this reset the speeds would keep growing from one show to the next.
    mainSpeed = 0;
}

engine::Routine UIItemsManager::CloseAfterShow() {
    engine::Wait shown{kShowSeconds};
    co_await shown;
    if (myAnimm) myAnimm->ResetToDefaultPose();
    // The routine has no further wait, so the loop below still runs after the root is hidden.
    object().SetActive(false);
    // Icons that arrived hid themselves; back on (under the hidden root) for the next show.
    for (auto& item : uIItems)
        if (item) item->object().SetActive(true);
}

void UIItemsManager::DiamondMove() {
    // Switched off first, so that the animator does not overwrite the transforms the tweens drive.
    if (myAnimm) myAnimm->SetEnabled(false);
    for (auto& ref : uIItems) {
        auto* item = ref.Get();
        if (!item) continue;
        // The icons get 0.3, 0.6, 0.9 and so on, so they spread out in flight.
        mainSpeed += kSpeedStep;
        item->speed = mainSpeed;
        tween::LocalRotate(item->transform(), engine::Vec3{0, 0, 0}, 0.7f).Delay(0.3f);
        tween::Scale(item->transform(), engine::Vec3{0.357f, 0.357f, 0.357f}, 0.7f).Delay(0.3f);
        item->itemCanMove = true;
    }
}

void UIItemsManager::Reflect(engine::TypeInfo<UIItemsManager>& t) {
    t.Method("DiamondMove", &UIItemsManager::DiamondMove);
}

} // namespace game
