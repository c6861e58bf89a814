#pragma once
// A vehicle whose drive is chosen by its name.
#include "scenery/AnimationRelatedScripts/NamedAnimator.h"

namespace game {

class CarAnim : public NamedAnimator {
public:
    static constexpr Entry kNames[] = {{"BusYellow(1)", 0}, {"CarRed", 1}, {"BusWhite", 2}};
    CarAnim() : NamedAnimator("Int", kNames) {}

    static void Reflect(engine::TypeInfo<CarAnim>& t) { NamedAnimator::ReflectCommon(t); }
};

} // namespace game
