#pragma once
// Closes as the scene starts.
#include "platform/engine/Object.h"

namespace game {

class CloseSelfCompass : public engine::Behaviour {
public:
    void OnFirstFrame() override { object().SetActive(false); }
};

} // namespace game
