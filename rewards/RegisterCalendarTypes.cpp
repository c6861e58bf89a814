/*
 * Registers the calendar's enum, its data asset and its behaviours, using a different registry
 * call for each of the three kinds.
 */
#include "rewards/RewardsRegistration.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"
#include "rewards/DailyReward/DailyRewards.h"
#include "rewards/DailyrewardManager.h"

namespace game {

void RegisterCalendarTypes() {
    using DailyRewardSystem::RewardType;
    // Only DIAMOND gets a name here; another enumerator would need its own pair.
    engine::RegisterEnum<RewardType>({{"DIAMOND", RewardType::DIAMOND}});
    engine::RegisterAssetType<DailyRewardSystem::DailyRewardDataBase>("DailyRewardDataBase");
    engine::RegisterType<DailyRewardSystem::DailyRewards>("DailyRewards");
    engine::RegisterType<DailyrewardManager>("DailyrewardManager");
}

} // namespace game
