#pragma once
// The pulse of the magnifier button; reset stops it for good.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace game {

class MagnifierTutorial : public engine::Behaviour {
public:
    static inline engine::Event<> resetMagnifierTutorial;

    std::string_view TypeName() const override { return "MagnifierTutorial"; }
};

} // namespace game
