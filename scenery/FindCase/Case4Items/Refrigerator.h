#pragma once
// A refrigerator: the default shake.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Refrigerator : public FindCaseClick {};

} // namespace game
