#pragma once
// The reward panel: opens the rewarded-video offers.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class RVPopupController;

class RewardManager : public engine::Behaviour {
public:
    static inline engine::Ref<RewardManager> instance;

    engine::Ref<RVPopupController> rvPopup; // template

    // Offer 2: one magnifier for a video.
    void GiveOneMagnifierReward();
    // Offer 3: one compass for a video.
    void GiveOneCompassReward();
    // A copy of the pop-up beside the panel, set to the offer.
    void InstantiateRVPopup(int index, const std::string& id);

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<RewardManager>& t);
    std::string_view TypeName() const override { return "RewardManager"; }
};

} // namespace game
