#pragma once
// A refrigerator: the default shake.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Refrigerator : public FindCaseClick {
public:
    std::string_view TypeName() const override { return "Refrigerator"; }
};

} // namespace game
