/*
 * Shows story progress on the canvas: it unlocks mission rows, enables claim buttons and plays the
 * confetti. Requests come through the static events or as direct calls from StoryManager, and both
 * end in the same methods. The event route works only between OnEnable and OnDisable.
 */
#include "missions/StoryCanvasManager.h"

#include "missions/CasesMenu.h"
#include "missions/StoryIndexing.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Particles.h"
#include "platform/engine/UiImage.h"
#include "rewards/AnalyticsManager.h"

namespace game {

namespace {
void RaiseNotifications() {
    // Adds one to the button's current count; without a button the notification is dropped.
    if (auto* button = StoryMenuButtonSmall::Instance.Get()) button->NotificationCount(button->NotificationCount() + 1);
}
} // namespace

void StoryCanvasManager::PlayConfetti() {
    if (confetti) confetti->Play();
}

void StoryCanvasManager::OpenTakeMissionButton(int storyIndex) {
    if (auto* row = StoryAt(takeMissionButton, storyIndex)) row->OpenMissionUI();
    // Raised even when the index has no row, since StoryAt returns null for a short list or an
    // empty slot.
    RaiseNotifications();
}

void StoryCanvasManager::OpenClaimButtons(int storyIndex) {
    ClaimButton* claim = StoryAt(claimButtons, storyIndex);
    // StoryBase raises openClaim for a done story on its first frame, so this method also runs for
    // old stories. Leaving here keeps a claimed one from adding a notification or an analytics
    // event.
    if (!claim || claim->isClaimed() == 1) return;
    claim->object().SetActive(true);
    claim->OpenClaimButton();
    RaiseNotifications();
    if (auto* analytics = AnalyticsManager::instance.Get()) analytics->LevelCompleteCase();
}

// The claim button does its own work; nothing raises completeClaim today.
void StoryCanvasManager::CompleteClaim(ClaimButton* /*claim*/) {}

void StoryCanvasManager::OnEnable() {
    // The callbacks capture `this`, so the handles are kept for OnDisable to end them.
    onConfetti_ = confettiPlay.Subscribe(this, [this] { PlayConfetti(); });
    onClaim_ = openClaim.Subscribe(this, [this](int i) { OpenClaimButtons(i); });
    onCompleteClaim_ = completeClaim.Subscribe(this, [this](ClaimButton* c) { CompleteClaim(c); });
    onTakeMission_ = openTakeMission.Subscribe(this, [this](int i) { OpenTakeMissionButton(i); });
}

void StoryCanvasManager::OnDisable() {
    onConfetti_.Unsubscribe();
    onClaim_.Unsubscribe();
    onCompleteClaim_.Unsubscribe();
    onTakeMission_.Unsubscribe();
}

void StoryCanvasManager::Reflect(engine::TypeInfo<StoryCanvasManager>& t) {
    t.Field("claimButtons", &StoryCanvasManager::claimButtons)
        .Field("takeMissionButton", &StoryCanvasManager::takeMissionButton)
        .Field("storyImage", &StoryCanvasManager::storyImage)
        .Field("confetti", &StoryCanvasManager::confetti)
        .Method("PlayConfetti", &StoryCanvasManager::PlayConfetti);
}

} // namespace game
