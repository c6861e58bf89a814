/*
 * Hands four behaviour classes to the engine's type registry, each under a string equal to its
 * class name; renaming a class does not change the registered string.
 */
#include "rewards/RewardsRegistration.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/AdsManager.h"
#include "rewards/FreeVideoHouses.h"
#include "rewards/RVPopupController.h"
#include "rewards/RewardManager.h"

namespace game {

void RegisterAdsTypes() {
    engine::RegisterType<AdsManager>("AdsManager");
    engine::RegisterType<RVPopupController>("RVPopupController");
    engine::RegisterType<RewardManager>("RewardManager");
    engine::RegisterType<FreeVideoHouses>("FreeVideoHouses");
}

} // namespace game
