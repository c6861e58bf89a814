#pragma once
// A marker component the scene data may attach; it does nothing.
#include "platform/engine/Object.h"

namespace game {

class CloseArea : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "CloseArea"; }
};

} // namespace game
