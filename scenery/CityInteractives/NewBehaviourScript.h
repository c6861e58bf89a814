#pragma once
// A component the scene data may attach; it does nothing.
#include "platform/engine/Object.h"

namespace game {

class NewBehaviourScript : public engine::Behaviour {};

} // namespace game
