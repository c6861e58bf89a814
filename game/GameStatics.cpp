/*
 * Puts the game's statics back by calling each folder's own reset, core first.
 */
#include "game/GameStatics.h"

#include "core/Statics.h"
#include "missions/Statics.h"
#include "rewards/Statics.h"
#include "scenery/Statics.h"

namespace game {

void ResetGameStatics() {
    ResetCoreStatics();
    ResetMissionsStatics();
    ResetRewardsStatics();
    ResetSceneryStatics();
}

} // namespace game
