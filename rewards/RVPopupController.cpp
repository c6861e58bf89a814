/*
 * Runs one offer pop-up, which scales in, waits for either button and then destroys itself. SetIds
 * has to be called before the watch button is pressed, since the stored pair is what goes to
 * AdsManager.
 */
#include "rewards/RVPopupController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/UiButton.h"
#include "platform/tween/Tweens.h"
#include "rewards/AdsManager.h"

namespace game {

void RVPopupController::OnCreate() {
    tween::Scale(transform(), 1.0f, 0.2f).Ease(tween::Easing::OutBack);
    if (auto* b = closeButton.Get()) b->onClick.AddListener([this] { CloseButtonClick(); });
    if (auto* b = watchButton.Get()) b->onClick.AddListener([this] { WatchButtonClick(); });
    // Looked up once, at creation; if none is found, the watch button only logs a warning.
    adsManager = object().engine().FindObjectOfType<AdsManager>();
}

void RVPopupController::SetIds(const std::string& rewardedVideoId, int rewardedID) {
    _rewardedVideoId = rewardedVideoId;
    _rewardedID = rewardedID;
}

void RVPopupController::CloseButtonClick() { Close(); }

void RVPopupController::WatchButtonClick() {
    if (auto* ads = adsManager.Get())
        ads->ShowRewarded(_rewardedID, _rewardedVideoId);
    else
        engine::Log::Warning("RVPopupController: no ads layer to show " + _rewardedVideoId);
    // The pop-up goes in both cases and does not wait for the video to end.
    Close();
}

// Destroys the whole object with its buttons, not just this component.
void RVPopupController::Close() { engine::Destroy(&object()); }

void RVPopupController::Reflect(engine::TypeInfo<RVPopupController>& t) {
    t.Field("closeButton", &RVPopupController::closeButton)
        .Field("watchButton", &RVPopupController::watchButton)
        .Method("CloseButtonClick", &RVPopupController::CloseButtonClick)
        .Method("WatchButtonClick", &RVPopupController::WatchButtonClick)
        .Method("Close", &RVPopupController::Close);
}

} // namespace game
