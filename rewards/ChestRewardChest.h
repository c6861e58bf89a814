#pragma once
// One chest of the chest screen.
#include "platform/engine/Object.h"

namespace game {

class ChestRewardChest : public engine::Behaviour {
public:
    // The chest's video was watched: it opens.
    void ChestRewarded() {}

    std::string_view TypeName() const override { return "ChestRewardChest"; }
};

} // namespace game
