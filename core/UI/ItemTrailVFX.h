#pragma once
// The trail that follows a collected item on its way to the list.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class ItemTrailVFX : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

    void OnEnable() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<ItemTrailVFX>& t);

private:
    engine::Routine SwitchOffLater();
};

} // namespace game
