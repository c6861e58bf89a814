#pragma once
// Moves its object onto `posSet` whenever it is enabled.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class PositonSetting : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> posSet;

    void OnEnable() override {
        if (posSet) transform().SetPosition(posSet->position());
    }

    static void Reflect(engine::TypeInfo<PositonSetting>& t) { t.Field("posSet", &PositonSetting::posSet); }
};

} // namespace game
