#pragma once
// Registers every game component and asset type with the engine's type registry,
// so scene files and data assets can name them. Safe to call more than once.

#include <string>
#include <vector>

namespace game {

void RegisterGameTypes();
// The names of the component types RegisterGameTypes registers, in its order (registers them).
const std::vector<std::string>& GameComponentTypes();

// One per area of the game; each is defined beside the classes it registers.
void RegisterStartupTypes();
void RegisterMapTypes();
void RegisterToolTypes();
void RegisterAdsTypes();
// Reward effects, analytics buttons and the small services.
void RegisterRewardEffectTypes();
void RegisterCalendarTypes();
void RegisterModeTypes();
void RegisterHouseTypes();
void RegisterMenuAndChestTypes();
void RegisterStoryTypes();
void RegisterSceneryTypes();

} // namespace game
