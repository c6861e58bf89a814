#pragma once
// A component type of the find-case screen that the scene data may attach; it does nothing.
#include "platform/engine/Object.h"

namespace game {

class FindCasePopUp : public engine::Behaviour {};

} // namespace game
