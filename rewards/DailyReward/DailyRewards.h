#pragma once
// The timed diamond reward panel.
#include "platform/engine/Object.h"

namespace game::DailyRewardSystem {

class DailyRewards : public engine::Behaviour {
public:
    // Completes a claim.
    void OnClaimButtonClick() {}

    std::string_view TypeName() const override { return "DailyRewards"; }
};

} // namespace game::DailyRewardSystem
