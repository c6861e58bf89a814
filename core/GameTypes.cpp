/*
 * Calls the registration function of each game area, once per process.
 */
#include "core/GameTypes.h"

namespace game {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls, so a nested call returns at once.
    done = true;
    RegisterStartupTypes();
    RegisterMapTypes();
    RegisterToolTypes();
    RegisterAdsTypes();
    RegisterRewardEffectTypes();
    RegisterCalendarTypes();
    RegisterModeTypes();
    RegisterHouseTypes();
    RegisterMenuAndChestTypes();
    RegisterStoryTypes();
    RegisterSceneryTypes();
}

} // namespace game
