#pragma once
// Marks the diamond counter that opens the shop panel.
#include "platform/engine/Object.h"

namespace game {

class DiamondHolderToShopPanel : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "DiamondHolderToShopPanel"; }
};

} // namespace game
