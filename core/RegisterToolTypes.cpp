#include "core/GameTypes.h"

namespace game {

void RegisterToolTypes() {}

} // namespace game
