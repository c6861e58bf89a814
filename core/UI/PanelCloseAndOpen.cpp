/*
 * Toggles the bottom bar by sliding its panels a fixed distance, together with the scroll area and
 * the panels of PanelsDownWithScroll. Each slide is relative to the current position, so clickable
 * refuses presses until the running one is over, and isPanelClosed changes only at that point.
 */
#include "core/UI/PanelCloseAndOpen.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/UI/PanelsDownWithScroll.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tweens.h"

namespace game {

void PanelCloseAndOpen::OnCreate() {
    if (scroll) return;
    engine::Object* parent = object().parent();
    if (parent && parent->childCount() > 5) scroll.Reset(parent->GetChild(5)->rectTransform());
}

void PanelCloseAndOpen::OnFirstFrame() {
    const LevelDatasBase* record = GameManager::Record();
    if (!record || record->levelType != SceneController::Levels::WORLDS) return;
    // On WORLDS the button is hidden below a count of 35: 34 hides it, 35 keeps it. Without a
    // manager the saved count is read directly. The test is made once, on the first frame.
    float count = GameManager::Instance ? GameManager::Instance->TotalItemCount()
                                        : engine::Prefs::GetFloat("TotalItemCount" + GameManager::Suffix(), 0.0f);
    if (count < 35) object().SetActive(false);
}

void PanelCloseAndOpen::PanelCloseAndOpenButton() {
    if (!clickable) return;
    clickable = false;
    bool raise = isPanelClosed;
    // Equal and opposite distances bring the panels back to where they were: -200, then +200. The
    // scroll area travels 94 instead.
    float dy = raise ? 200.0f : -200.0f;
    for (auto& p : panels)
        if (p) tween::AnchorPosY(*p, p->anchoredPosition().y + dy, 0.5f);
    if (scroll) tween::AnchorPosY(*scroll, scroll->anchoredPosition().y + (raise ? 94.0f : -94.0f), 0.5f);
    if (auto* others = object().engine().FindObjectOfType<PanelsDownWithScroll>(true)) {
        if (raise)
            others->PanelsUp();
        else
            others->PanelsDown();
    }
    // An awaited delay, so that hiding the button during the move cannot leave it stuck.
    [](engine::Ref<PanelCloseAndOpen> self, bool raised) -> engine::Async {
        // As long as the half-second slides. The button may be gone afterwards, so the reference
        // is tested before use.
        co_await engine::Delay{500};
        if (!self) co_return;
        // A raised bar shows the down arrow, a lowered one the up arrow.
        if (self->arrowUp) self->arrowUp->SetActive(!raised);
        if (self->arrowDown) self->arrowDown->SetActive(raised);
        self->clickable = true;
        self->isPanelClosed = !raised;
    }(engine::Ref<PanelCloseAndOpen>(this), raise);
}

void PanelCloseAndOpen::PanelOpen(bool /*fromGameManager*/) {
    // The toggle picks its direction from this flag, so setting it first selects the raising
    // branch.
    isPanelClosed = true;
    PanelCloseAndOpenButton();
}

void PanelCloseAndOpen::Reflect(engine::TypeInfo<PanelCloseAndOpen>& t) {
    t.Field("arrowDown", &PanelCloseAndOpen::arrowDown)
        .Field("arrowUp", &PanelCloseAndOpen::arrowUp)
        .Field("panels", &PanelCloseAndOpen::panels)
        .Field("scroll", &PanelCloseAndOpen::scroll)
        .Method("PanelCloseAndOpenButton", &PanelCloseAndOpen::PanelCloseAndOpenButton)
        .Method("PanelOpen", &PanelCloseAndOpen::PanelOpen);
}

} // namespace game
