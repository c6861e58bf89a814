/*
 * A reveal stores a preference flag, shows the item and starts "Action"; DoMoveIE makes the item
 * jump and enables its tap area after a delay.
 */
#include "scenery/FarmInteractives/LadyAlien.h"

#include "platform/engine/Prefs.h"

namespace game {

void LadyAlien::Reveal() {
    ItemSprite(true);
    engine::Prefs::SetInt("LadyAlienCompp", 1);
    reveal::AllowItemTaps();
    StartAction("Action");
}

engine::Async LadyAlien::DoMoveIE() {
    engine::Object* item = Item();
    if (!item) co_return;
    // References are taken before the wait because raw pointers could not show afterwards whether
    // their objects still exist.
    engine::Ref<LadyAlien> self(this);
    engine::Ref<engine::Object> held(item);
    item->SetActive(true);
    tween::LocalJump(item->transform(), {12.26f, 11.01f, 0}, 0.5f, 1, 0.5f);
    co_await engine::Delay{500};
    // The alien or its item may be gone by now.
    if (!self || !held) co_return;
    if (auto* c = held->GetComponent<engine::TapArea>()) c->enabled = true;
}

} // namespace game
