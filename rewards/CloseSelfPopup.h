#pragma once
// Removes its pop-up 5 s after the pop-up starts.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class CloseSelfPopup : public engine::Behaviour {
public:
    static constexpr double kLifeSeconds = 5;

    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<CloseSelfPopup>&) {}

private:
    engine::Routine CloseLater();
};

} // namespace game
