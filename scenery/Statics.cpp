/*
 * Returns scenery's static state to null.
 */
#include "scenery/Statics.h"

#include "scenery/FindCase/FindCaseManager.h"

namespace game {

// Statics last as long as the process, so an old Instance could otherwise linger.
void ResetSceneryStatics() { FindCaseManager::Instance = nullptr; }

} // namespace game
