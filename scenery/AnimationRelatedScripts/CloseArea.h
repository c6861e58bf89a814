#pragma once
// A marker component the scene data may attach; it does nothing.
#include "platform/engine/Object.h"

namespace game {

class CloseArea : public engine::Behaviour {};

} // namespace game
