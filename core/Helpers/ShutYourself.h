#pragma once
// Hides its object when an animation event says so.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class ShutYourself : public engine::Behaviour {
public:
    void ShutYourselfEvent() { object().SetActive(false); }

    static void Reflect(engine::TypeInfo<ShutYourself>& t) {
        t.Method("ShutYourselfEvent", &ShutYourself::ShutYourselfEvent);
    }
};

} // namespace game
