/*
 * Registers the components of the item-pair and timer modes with the engine, each under a string
 * equal to its class name; renaming a class does not change its string.
 */
#include "missions/MissionsRegistration.h"
#include "missions/PairMode/PairCount.h"
#include "missions/PairMode/PairManager.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "missions/TimerMode/TimerModeManager.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterModeTypes() {
    // Item-pair mode.
    engine::RegisterType<PairManager>("PairManager");
    engine::RegisterType<PairTapAndCollect>("PairTapAndCollect");
    engine::RegisterType<PairCount>("PairCount");
    // Timer mode.
    engine::RegisterType<TimerModeManager>("TimerModeManager");
}

} // namespace game
