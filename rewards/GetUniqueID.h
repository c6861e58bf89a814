#pragma once
// A marker component without fields or behaviour.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class GetUniqueID : public engine::Behaviour {
public:
    static void Reflect(engine::TypeInfo<GetUniqueID>&) {}
};

} // namespace game
