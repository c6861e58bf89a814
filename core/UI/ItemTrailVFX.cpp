/*
 * Keeps the object on its target's position frame by frame, while a routine started at each
 * enabling switches it off after three seconds.
 */
#include "core/UI/ItemTrailVFX.h"

namespace game {

void ItemTrailVFX::OnEnable() { StartRoutine(SwitchOffLater()); }

engine::Routine ItemTrailVFX::SwitchOffLater() {
    co_await engine::Wait{3.0};
    if (object().activeSelf()) object().SetActive(false);
}

void ItemTrailVFX::OnFrame() {
    if (target) transform().SetPosition(target->position());
}

void ItemTrailVFX::Reflect(engine::TypeInfo<ItemTrailVFX>& t) { t.Field("target", &ItemTrailVFX::target); }

} // namespace game
