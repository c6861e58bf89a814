#pragma once
// Marks the diamond counter that opens the shop panel.
#include "platform/engine/Object.h"

namespace game {

class DiamondHolderToShopPanel : public engine::Behaviour {};

} // namespace game
