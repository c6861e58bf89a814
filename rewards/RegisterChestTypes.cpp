/*
 * Registers the chest manager and the single chest with the engine's type registry, both by class
 * name.
 */
#include "rewards/RewardsRegistration.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/ChestRewardManager.h"

namespace game {

void RegisterChestTypes() {
    engine::RegisterType<ChestRewardManager>("ChestRewardManager");
    engine::RegisterType<ChestRewardChest>("ChestRewardChest");
}

} // namespace game
