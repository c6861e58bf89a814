/*
 * Puts the folder's static state back to its starting values in one call: references to null,
 * numbers to zero, strings to empty, and event handlers dropped.
 */
#include "rewards/Statics.h"

#include "rewards/AdsManager.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/DailyReward/DailyRewards.h"
#include "rewards/PushMessagingHandler.h"
#include "rewards/RemoteDatas.h"
#include "rewards/RewardManager.h"
#include "rewards/SingleRewarded.h"

namespace game {

void ResetRewardsStatics() {
    AdsManager::instance = nullptr;
    AnalyticsManager::instance = nullptr;
    // If this stayed set, the next RewardManager would destroy itself in OnCreate.
    RewardManager::instance = nullptr;
    ChestRewardManager::instance = nullptr;
    RewardManager::_chest = nullptr;

    AdsManager::adID = 0;
    AdsManager::rewardName.clear();
    AdsManager::rewardedAdUnitAndroid.clear();
    RemoteDatas::economy = 0;
    DailyRewardSystem::DailyRewards::tmpTimer = 0;

    SingleRewarded::rewardAction.Clear();
    PushMessagingHandler::DropHandlers();
}

} // namespace game
