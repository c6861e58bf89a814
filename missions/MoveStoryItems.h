#pragma once
// A story character's items.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace game {

class MoveStoryItems : public engine::Behaviour {
public:
    // Raised with the diamonds of the diamond house's video.
    static inline engine::Event<int> giveRewardDiamond;

    std::string_view TypeName() const override { return "MoveStoryItems"; }
};

} // namespace game
