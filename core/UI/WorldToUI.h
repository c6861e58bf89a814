#pragma once
// Declares a jump-to-interface event that nothing raises yet.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace game {

class WorldToUI : public engine::Behaviour {
public:
    static inline engine::Event<engine::Transform*, engine::RectTransform*> JumpToUI;
};

} // namespace game
