#pragma once
// Shows a reward effect when a grant of its kind is announced.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "rewards/UIItemsManager.h"

namespace game {

class SingleRewarded : public engine::Behaviour {
public:
    // Raised by the tool grants on maps; every enabled holder hears it.
    static inline engine::Event<UIItemsManager::UIType> rewardAction;

    engine::Ref<engine::Object> rewardEffect;
    UIItemsManager::UIType uIType = UIItemsManager::UIType::DIAMOND;

    void RewardEffectOpen(UIItemsManager::UIType uITypeRef);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeInfo<SingleRewarded>& t);

private:
    engine::Subscription subscription_;
};

} // namespace game
