/*
 * Shows a hint once, guarded by a stored flag.
 */
#include "core/UI/ShopPanelTut.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"

namespace game {

using engine::Prefs;

void ShopPanelTut::TutorialCheck() {
    if (Prefs::GetInt("ShopButtonTut", 0) != 0) return;
    // Stored before the wait, so another call during that second finds the flag set and does not
    // start a second routine.
    Prefs::SetInt("ShopButtonTut", 1);
    StartRoutine(ShowLater());
}

engine::Routine ShopPanelTut::ShowLater() {
    co_await engine::Wait{1.0};
    object().SetActive(true);
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("ShopTut");
}

void ShopPanelTut::Reflect(engine::TypeInfo<ShopPanelTut>& t) { t.Method("TutorialCheck", &ShopPanelTut::TutorialCheck); }

} // namespace game
