#pragma once
// The last created canvas of this kind, for whoever needs it.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace game {

class CanvasManager : public engine::Behaviour {
public:
    static inline engine::Ref<CanvasManager> Instance;

    void OnCreate() override { Instance.Reset(this); }
};

} // namespace game
