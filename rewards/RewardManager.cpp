#include "rewards/RewardManager.h"

#include "platform/engine/Engine.h"
#include "rewards/RVPopupController.h"

namespace game {

void RewardManager::OnCreate() {
    if (!instance) instance = this;
}

void RewardManager::GiveOneMagnifierReward() { InstantiateRVPopup(2, "MagnifierReward"); }

void RewardManager::GiveOneCompassReward() { InstantiateRVPopup(3, "CompassReward"); }

void RewardManager::InstantiateRVPopup(int index, const std::string& id) {
    if (!rvPopup) return;
    auto* copy = engine::Instantiate(rvPopup->object(), object().parent());
    if (auto* popup = copy->GetComponent<RVPopupController>()) popup->SetIds(id, index);
}

void RewardManager::Reflect(engine::TypeInfo<RewardManager>& t) {
    t.Field("rvPopup", &RewardManager::rvPopup)
        .Method("GiveOneMagnifierReward", &RewardManager::GiveOneMagnifierReward)
        .Method("GiveOneCompassReward", &RewardManager::GiveOneCompassReward);
}

} // namespace game
