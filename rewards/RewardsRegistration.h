#pragma once
// The registration of the rewards folder's types with the engine's type registry, one function
// per area, each defined in its Register…Types.cpp beside the classes it registers.
// game::RegisterGameTypes calls them.

namespace game {

// Rewarded videos: the ads manager, the offer pop-up, the reward panel, the free-video houses.
void RegisterAdsTypes();
// Reward effects, analytics, the review prompt, the tunables and the small services.
void RegisterRewardEffectTypes();
// The five-day calendar and the timed reward.
void RegisterCalendarTypes();
// The chest meter and its chests.
void RegisterChestTypes();

} // namespace game
