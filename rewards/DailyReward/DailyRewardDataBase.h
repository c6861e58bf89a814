#pragma once
// The table of the timed diamond reward (a data asset).
#include <vector>

#include "platform/engine/TypeRegistry.h"

namespace game::DailyRewardSystem {

enum class RewardType { DIAMOND = 0 };

struct Reward {
    RewardType type = RewardType::DIAMOND;
    int Amount = 0;
};

struct DailyRewardDataBase {
    std::vector<Reward> rewards;

    int rewardsCount() const { return static_cast<int>(rewards.size()); }
    Reward GetReward(int index) const { return rewards[static_cast<std::size_t>(index)]; }
};

} // namespace game::DailyRewardSystem
