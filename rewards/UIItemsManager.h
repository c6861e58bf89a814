#pragma once
// The reward effects' manager: the kinds of reward effect.
#include "platform/engine/Object.h"

namespace game {

class UIItemsManager : public engine::Behaviour {
public:
    enum class UIType { DIAMOND = 0, COMPASS = 1, MAGNIFIER = 2 };

    std::string_view TypeName() const override { return "UIItemsManager"; }
};

} // namespace game
