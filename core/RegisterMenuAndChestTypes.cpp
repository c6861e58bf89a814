/*
 * Registers the main menu item and the reward chest script by name, in one call.
 */
#include "core/GameTypes.h"
#include "core/UI/MainMenuItem.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/ChestRewardChest.h"

namespace game {

void RegisterMenuAndChestTypes() {
    engine::RegisterType<MainMenuItem>("MainMenuItem");
    engine::RegisterType<ChestRewardChest>("ChestRewardChest");
}

} // namespace game
