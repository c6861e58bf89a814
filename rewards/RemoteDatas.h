#pragma once
// Tunable values; fixed defaults for the whole run.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class RemoteDatas : public engine::Behaviour {
public:
    // Economy variant: 1 sets the chest target to 50, otherwise 25.
    static inline int economy = 0;

    static void Reflect(engine::TypeInfo<RemoteDatas>&) {}
    std::string_view TypeName() const override { return "RemoteDatas"; }
};

} // namespace game
