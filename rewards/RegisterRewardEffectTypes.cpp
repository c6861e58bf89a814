/*
 * Registers the reward-effect behaviours and the folder's small services by class name, together
 * with the enum that tells the effects' kinds apart.
 */
#include "rewards/RewardsRegistration.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/CloseSelfPopup.h"
#include "rewards/CustomButtonEvent.h"
#include "rewards/GetUniqueID.h"
#include "rewards/PushMessagingHandler.h"
#include "rewards/RemoteDatas.h"
#include "rewards/Review.h"
#include "rewards/SingleRewarded.h"
#include "rewards/UIItemsManager.h"
#include "rewards/UIItemsMovement.h"

namespace game {

void RegisterRewardEffectTypes() {
    using K = UIItemsManager::UIType;
    // SingleRewarded and UIItemsMovement both hold this enum in their uIType. The three pairs
    // cover all its enumerators, so a new kind needs a pair here as well.
    engine::RegisterEnum<K>({{"DIAMOND", K::DIAMOND}, {"COMPASS", K::COMPASS}, {"MAGNIFIER", K::MAGNIFIER}});
    engine::RegisterType<SingleRewarded>("SingleRewarded");
    engine::RegisterType<UIItemsManager>("UIItemsManager");
    engine::RegisterType<UIItemsMovement>("UIItemsMovement");
    engine::RegisterType<CloseSelfPopup>("CloseSelfPopup");
    engine::RegisterType<CustomButtonEvent>("CustomButtonEvent");
    engine::RegisterType<PushMessagingHandler>("PushMessagingHandler");
    engine::RegisterType<GetUniqueID>("GetUniqueID");
    engine::RegisterType<RemoteDatas>("RemoteDatas");
    engine::RegisterType<AnalyticsManager>("AnalyticsManager");
    engine::RegisterType<Review>("Review");
}

} // namespace game
