#include "core/GameTypes.h"

namespace game {

void RegisterMapTypes() {}

} // namespace game
