/*
 * Both visibility callbacks go through Run, which switches the animator's enabled state and leaves
 * the object itself active.
 */
#pragma once
// Runs a character's animator only while the character is on screen.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class SpriteSkinController : public engine::Behaviour {
public:
    bool isParented = false;
    // Not a reflected field, so the scene data does not fill it; while it is empty, Run does
    // nothing.
    engine::Ref<engine::Animator> anim;

    void OnCreate() override;
    void OnBecameVisible() override { Run(true); }
    void OnBecameInvisible() override { Run(false); }

    static void Reflect(engine::TypeInfo<SpriteSkinController>& t) {
        t.Field("isParented", &SpriteSkinController::isParented);
    }

private:
    void Run(bool on) {
        if (anim) anim->SetEnabled(on);
    }
};

} // namespace game
