#pragma once
// One icon of a reward effect: flies to the counter of its kind once started, a growing
// share of the remaining way each physics step, and hides when it arrives.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "rewards/UIItemsManager.h"

namespace engine {
class Animator;
class TrailRenderer;
} // namespace engine

namespace game {

class UIItemsMovement : public engine::Behaviour {
public:
    static constexpr float kArriveDistance = 0.1f;

    UIItemsManager::UIType uIType = UIItemsManager::UIType::DIAMOND;
    engine::Ref<engine::Transform> target; // the counter's icon, found when enabled
    bool itemCanMove = false;
    float speed = 7;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Vec3 firstPos;
    engine::Ref<engine::Animator> myAnim;
    float lerpScaler = 0; // seconds of approach so far

    // Clip event of the icon's own animation: the flight starts with the trail on.
    void MoveItem();

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

    static void Reflect(engine::TypeInfo<UIItemsMovement>& t);

private:
    engine::Transform* FindTarget() const;
};

} // namespace game
