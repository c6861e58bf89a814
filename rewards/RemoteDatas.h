#pragma once
// Tunable values, on the start-up object; fixed defaults for the whole run.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class RemoteDatas : public engine::Behaviour {
public:
    // Economy variant, read by the chest meter when it is created (target 50 with 1, else 25)
    // and by the story reward label ("+2" with 0 or 1, "+1" with 2).
    static inline int economy = 0;

    static void Reflect(engine::TypeInfo<RemoteDatas>&) {}
};

} // namespace game
