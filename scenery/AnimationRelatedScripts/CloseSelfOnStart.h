#pragma once
// Closes a second after the scene starts.
#include "scenery/AnimationRelatedScripts/CloseLater.h"

namespace game {

class CloseSelfOnStart : public CloseLater {
public:
    CloseSelfOnStart() : CloseLater(1) {}
};

} // namespace game
