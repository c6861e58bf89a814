#pragma once
// One record of the timed reward table.
#include "platform/engine/Reflect.h"
#include "rewards/DailyReward/RewardType.h"

namespace game::DailyRewardSystem {

struct Reward {
    RewardType type = RewardType::DIAMOND;
    int Amount = 0;

    static void Reflect(engine::TypeInfo<Reward>& t) {
        t.Field("type", &Reward::type).Field("Amount", &Reward::Amount);
    }
};

} // namespace game::DailyRewardSystem
