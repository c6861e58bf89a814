/*
 * Takes one reward icon through a cycle: enabling resets it and looks up its counter, MoveItem
 * hands its motion from the animator to the physics steps, and arrival switches the object off. A
 * step does nothing until MoveItem has run and a target was found. The reset covers position,
 * trail, animator and timer, so the same object can be shown again.
 */
#include "rewards/UIItemsMovement.h"

#include "core/Managers/DiamondManager.h"
#include "core/Managers/ShopManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TrailRenderer.h"

namespace game {

namespace {

// The counter icon beside a tool's number: the third child of the number's parent.
engine::Transform* CounterIcon(const engine::Ref<engine::Object>& numbers) {
    auto* holder = numbers ? numbers->parent() : nullptr;
    // Index 2 needs at least three children; with fewer the result is null and the icon has no
    // target.
    if (!holder || holder->childCount() <= 2) return nullptr;
    return &holder->transform().GetChild(2);
}

} // namespace

// Saved once in local space, before any flight, because OnEnable needs the place the icon started
// from.
void UIItemsMovement::OnCreate() { firstPos = transform().localPosition(); }

void UIItemsMovement::OnEnable() {
    trail = object().GetComponent<engine::TrailRenderer>();
    if (trail) trail->enabled = false;
    if (auto* anim = object().GetComponent<engine::Animator>()) {
        myAnim = anim;
        anim->Rebind();
        anim->Advance(0);
        anim->SetEnabled(true);
    }
    // Written after the animator has been advanced, so this position wins over one set by that
    // step.
    transform().SetLocalPosition(firstPos);
    lerpScaler = 0;
    itemCanMove = false;
    target = FindTarget();
}

engine::Transform* UIItemsMovement::FindTarget() const {
    switch (uIType) {
    case UIItemsManager::UIType::DIAMOND: {
        auto* wallet = DiamondManager::Instance.Get();
        return wallet && wallet->diamondImage ? &wallet->diamondImage->transform() : nullptr;
    }
    case UIItemsManager::UIType::COMPASS:
        return ShopManager::Instance ? CounterIcon(ShopManager::Instance->_compassNumbers) : nullptr;
    case UIItemsManager::UIType::MAGNIFIER:
        return ShopManager::Instance ? CounterIcon(ShopManager::Instance->_mGlassNumbers) : nullptr;
    }
    return nullptr;
}

void UIItemsMovement::MoveItem() {
    // The animator is stopped first so that it does not compete with the flight for the transform.
    if (myAnim) myAnim->SetEnabled(false);
    if (trail) trail->enabled = true;
    itemCanMove = true;
}

void UIItemsMovement::OnPhysicsStep() {
    // Without a counter to fly to, the icon stays until its effect hides.
    if (!itemCanMove || !target) return;
    engine::Vec3 goal = target->position();
    engine::Vec3 here = transform().position();
    if (engine::Vec3::Distance(goal, here) <= kArriveDistance) {
        itemCanMove = false;
        object().SetActive(false);
        return;
    }
    lerpScaler += engine::Time::fixedDeltaTime();
    // With speed 7 and steps of 0.02 s, the first step covers 0.14 of the remaining way and the
    // second 0.28; the eighth reaches 1.12, is clamped to 1 and lands on the goal, and the step
    // after it hides the icon.
    transform().SetPosition(engine::Vec3::Lerp(here, goal, engine::Clamp01(speed * lerpScaler)));
}

void UIItemsMovement::Reflect(engine::TypeInfo<UIItemsMovement>& t) {
    t.Field("uIType", &UIItemsMovement::uIType)
        .Field("speed", &UIItemsMovement::speed)
        .Method("MoveItem", &UIItemsMovement::MoveItem);
}

} // namespace game
