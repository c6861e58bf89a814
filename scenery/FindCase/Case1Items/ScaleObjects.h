#pragma once
// A piece that only shakes when tapped.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class ScaleObjects : public FindCaseClick {};

} // namespace game
