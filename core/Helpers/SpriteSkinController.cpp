/*
 * Finds the animator on the object or, with isParented, on its parent, and switches it off until
 * the first visibility event.
 */
#include "core/Helpers/SpriteSkinController.h"

#include "platform/engine/Log.h"

namespace game {

void SpriteSkinController::OnCreate() {
    engine::Object* holder = isParented ? object().parent() : &object();
    anim.Reset(holder ? holder->GetComponent<engine::Animator>() : nullptr);
    if (!anim) {
        engine::Log::Warning("SpriteSkinController on \"" + object().name() + "\" finds no animator");
        return;
    }
    anim->SetEnabled(false);
}

} // namespace game
