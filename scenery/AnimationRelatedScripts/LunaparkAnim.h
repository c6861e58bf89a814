#pragma once
// A fairground piece whose animation is chosen by its name.
#include "scenery/AnimationRelatedScripts/NamedAnimator.h"

namespace game {

class LunaparkAnim : public NamedAnimator {
public:
    static constexpr Entry kNames[] = {{"Balloon", 1}, {"Flag", 2}};
    LunaparkAnim() : NamedAnimator("Lunapark", kNames) {}

    static void Reflect(engine::TypeInfo<LunaparkAnim>& t) { NamedAnimator::ReflectCommon(t); }
};

} // namespace game
