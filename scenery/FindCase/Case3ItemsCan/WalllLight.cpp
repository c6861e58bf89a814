/*
 * Switches the lamps in turn as a routine, then slides and turns the item out if they were lit and
 * it is uncollected.
 */
#include "scenery/FindCase/Case3ItemsCan/WalllLight.h"

namespace game {

engine::Routine WalllLight::OpenLight() {
    bool lighting = !isLightOn;
    for (auto& lamp : lambLight) {
        reveal::SetActive(lamp, lighting);
        // Also waits after the last lamp: five lamps at 0.1 s delay the item by 0.5 s.
        co_await engine::Wait{delay};
    }
    isLightOn = lighting;
    if (!lighting || ItemFound()) co_return;
    engine::Object* item = Item();
    if (!item) co_return;
    item->SetActive(true);
    engine::Ref<WalllLight> self(this);
    tween::LocalMove(item->transform(), {-0.68f, -2.93f, 0}, 0.5f).WhenDone([self] {
        if (self) self->ItemCompleted();
    });
    tween::Rotate(item->transform(), {0, 0, 270}, 0.5f);
    RaiseCounter();
    reveal::PlayFoundSound();
}

} // namespace game
