#include "core/GameTypes.h"

namespace game {

void RegisterStartupTypes() {}

} // namespace game
