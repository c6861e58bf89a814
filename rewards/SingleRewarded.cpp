#include "rewards/SingleRewarded.h"

namespace game {

void SingleRewarded::OnEnable() {
    // Assigned, not unsubscribed first: a copy made of a live holder carries the original's handle.
    subscription_ = rewardAction.Subscribe(this, [this](UIItemsManager::UIType kind) { RewardEffectOpen(kind); });
}

void SingleRewarded::OnDisable() { subscription_.Unsubscribe(); }

void SingleRewarded::RewardEffectOpen(UIItemsManager::UIType uITypeRef) {
    if (uITypeRef == uIType && rewardEffect) rewardEffect->SetActive(true);
}

void SingleRewarded::Reflect(engine::TypeInfo<SingleRewarded>& t) {
    t.Field("rewardEffect", &SingleRewarded::rewardEffect).Field("uIType", &SingleRewarded::uIType);
}

} // namespace game
