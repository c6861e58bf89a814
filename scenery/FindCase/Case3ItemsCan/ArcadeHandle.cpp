/*
 * Turns the handle to 50 degrees in 1 s, then Pulled returns it in 0.5 s, flips the screen and may
 * free the item.
 */
#include "scenery/FindCase/Case3ItemsCan/ArcadeHandle.h"

namespace game {

void ArcadeHandle::OnPointerDown(engine::PointerEvent* /*event*/) {
    engine::Object* handle = Need(parent, "handle");
    if (!handle) return;
    engine::Ref<ArcadeHandle> self(this);
    tween::Rotate(handle->transform(), {0, 0, 50}, 1).WhenDone([self] {
        if (self) self->Pulled();
    });
}

void ArcadeHandle::Pulled() {
    if (parent) tween::Rotate(parent->transform(), {0, 0, 0}, 0.5f);
    isScreenOn = !isScreenOn;
    reveal::SetActive(arcadeScreen, isScreenOn);
    if (isScreenOn && !ItemFound()) {
        ItemActive(true);
        JumpItemOut({-0.8f, -1, 0}, 0.2f);
        reveal::PlayFoundSound();
    }
    // Counts each completed pull, including those that switch the screen off.
    RaiseCounter();
}

} // namespace game
