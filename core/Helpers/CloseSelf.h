#pragma once
// Hides its object half a second after its first frame (once).
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace game {

class CloseSelf : public engine::Behaviour {
public:
    void OnFirstFrame() override { StartRoutine(CloseLater()); }

private:
    engine::Routine CloseLater() {
        co_await engine::Wait{0.5};
        object().SetActive(false);
    }
};

} // namespace game
