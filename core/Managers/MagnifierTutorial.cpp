/*
 * Draws attention to the magnifier with an animation after a delay, until the reset event ends the
 * tutorial for good. Two saved flags carry the progress between runs: one lets the animation start
 * at once on enabling, the other makes OnEnable go straight to Reset.
 */
#include "core/Managers/MagnifierTutorial.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"

namespace game {

using engine::Prefs;

void MagnifierTutorial::OnCreate() { anim.Reset(GetComponent<engine::Animator>()); }

void MagnifierTutorial::OnEnable() {
    reset_ = resetMagnifierTutorial.Subscribe(this, [this] { Reset(); });
    if (Prefs::GetInt("MagnifierClickedOnce", 0) == 1) {
        Reset();
    } else if (Prefs::GetInt("timerhasdone", 0) == 1) {
        timerStart = true;
        if (anim) anim->SetEnabled(true);
    }
}

void MagnifierTutorial::OnFrame() {
    timer += engine::Time::deltaTime();
    // timerStart keeps this from firing again on later frames, as the timer itself keeps growing.
    if (timer > kPulseAfter && !timerStart) StartPulse();
}

void MagnifierTutorial::StartPulse() {
    Prefs::SetInt("timerhasdone", 1);
    if (anim) anim->SetEnabled(true);
    timerStart = true;
}

void MagnifierTutorial::Reset() {
    Prefs::SetInt("MagnifierClickedOnce", 1);
    if (anim) {
        // The pose is restored before the animator is disabled, so the object is not left frozen
        // in mid-animation.
        anim->ResetToDefaultPose();
        anim->SetEnabled(false);
    }
    timerStart = true;
    SetEnabled(false);
}

void MagnifierTutorial::OnDisable() { reset_.Unsubscribe(); }

void MagnifierTutorial::Reflect(engine::TypeInfo<MagnifierTutorial>& t) {
    t.Field("timer", &MagnifierTutorial::timer).Field("timerStart", &MagnifierTutorial::timerStart);
}

} // namespace game
