#pragma once
// The pulse of the magnifier button.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace game {

class MagnifierTutorial : public engine::Behaviour {
public:
    // Stops the pulse for good.
    static inline engine::Event<> resetMagnifierTutorial;

    std::string_view TypeName() const override { return "MagnifierTutorial"; }
};

} // namespace game
