#pragma once
// A piece that only shakes when tapped.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class ScaleObjects : public FindCaseClick {
public:
    std::string_view TypeName() const override { return "ScaleObjects"; }
};

} // namespace game
