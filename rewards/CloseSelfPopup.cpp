/*
 * Waits out the pop-up's lifetime in a routine, then destroys the object that carries it.
 */
#include "rewards/CloseSelfPopup.h"

#include "platform/engine/Engine.h"

namespace game {

void CloseSelfPopup::OnFirstFrame() { StartRoutine(CloseLater()); }

engine::Routine CloseSelfPopup::CloseLater() {
    engine::Wait life{kLifeSeconds};
    co_await life;
    engine::Destroy(&object());
}

} // namespace game
