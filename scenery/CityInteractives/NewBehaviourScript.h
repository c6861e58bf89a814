#pragma once
// A component the scene data may attach; it does nothing.
#include "platform/engine/Object.h"

namespace game {

class NewBehaviourScript : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "NewBehaviourScript"; }
};

} // namespace game
