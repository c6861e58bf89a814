#pragma once
// A beach figure that plays the state named like itself.
#include "scenery/AnimationRelatedScripts/NamedAnimator.h"

namespace game {

class BeachAnim : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animator;

    void OnFirstFrame() override {
        _animator.Reset(GetComponent<engine::Animator>());
        PlayStateNamedLikeObject(_animator.Get(), object());
    }
};

} // namespace game
