#pragma once
// A person on the map that plays the state named like itself.
#include "scenery/AnimationRelatedScripts/NamedAnimator.h"

namespace game {

class PeopleAnim : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animator;

    void OnCreate() override { _animator.Reset(GetComponent<engine::Animator>()); }
    void OnFirstFrame() override { PlayStateNamedLikeObject(_animator.Get(), object()); }
};

} // namespace game
