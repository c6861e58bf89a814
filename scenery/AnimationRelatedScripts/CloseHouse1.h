#pragma once
// Closes 1.5 s after the scene starts.
#include "scenery/AnimationRelatedScripts/CloseLater.h"

namespace game {

class CloseHouse1 : public CloseLater {
public:
    CloseHouse1() : CloseLater(1.5) {}
};

} // namespace game
