/*
 * Turns a tap on a tagged house into a rewarded-video offer and runs the countdown of a closed
 * house. The tap itself closes nothing: RewardManager does that when the reward is granted,
 * through Closed() for the looks and _isClosed for the state. From then on OnFrame counts
 * _timeToDisplay down and reopens the house at zero.
 */
#include "rewards/FreeVideoHouses.h"

#include <cmath>

#include "core/Managers/GameManager.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UiText.h"
#include "rewards/RewardManager.h"

namespace game {

namespace {
bool Dragging() {
    auto* pan = PanZoom::Instance.Get();
    return pan && pan->crossCheck;
}
bool InHouse() {
    auto* gm = GameManager::Instance.Get();
    return gm && (gm->house1Active || gm->house2Active);
}
} // namespace

void FreeVideoHouses::OnPointerDown(engine::PointerEvent*) {
    if (InHouse() || Dragging() || _isClosed) return;
    WhichHouse();
}

// This is also registered by name and so can be reached without OnPointerDown, which is why the
// drag and closed checks are repeated here.
void FreeVideoHouses::WhichHouse() {
    if (Dragging() || _isClosed) return;
    auto* rewards = RewardManager::instance.Get();
    if (object().CompareTag("FreeHouseHint") || object().CompareTag("FreeHouseHint1")) {
        // RewardManager closes a magnifier house only when it carries this mark, so it has to stay
        // set until the grant arrives; reopening clears it.
        whichHouse = true;
        if (rewards) rewards->GiveTwoMagnifierRewardAds();
    } else if (object().CompareTag("FreeHouseCompass")) {
        if (rewards) rewards->GiveTwoCompassRewardAds();
    }
}

void FreeVideoHouses::SetLooks(bool closed) {
    const char* label = closed ? "Closed" : "Free";
    if (auto* t = _closedText.Get()) t->text = label;
    if (auto* t = _closedTextShadow.Get()) t->text = label;
    if (auto* o = _greyBackground.Get()) o->SetActive(closed);
    if (auto* o = _purpleBackground.Get()) o->SetActive(!closed);
}

void FreeVideoHouses::Closed() { SetLooks(true); }

void FreeVideoHouses::OnFrame() {
    if (!_isClosed) return;
    _timeToDisplay -= engine::Time::deltaTime();
    // The last step can take the time below zero, but the "WATCH AD" text set further down
    // replaces that reading in the same frame.
    DisplayTime();
    if (_timeToDisplay > 0) return;
    SetLooks(false);
    whichHouse = false;
    _isClosed = false;
    if (auto* t = _timer.Get()) t->text = "WATCH AD";
    // Refilled here for the next closing, because Closed() changes only the looks and not the
    // time.
    _timeToDisplay = kClosedSeconds;
}

void FreeVideoHouses::DisplayTime() {
    // Both parts round down: 119.5 s gives 1 minute and 59 seconds.
    auto minutes = static_cast<long long>(std::floor(_timeToDisplay / 60));
    auto seconds = static_cast<long long>(std::floor(std::fmod(_timeToDisplay, 60.0f)));
    if (auto* t = _timer.Get()) t->text = engine::FormatMinutesSeconds(minutes, seconds);
}

void FreeVideoHouses::Reflect(engine::TypeInfo<FreeVideoHouses>& t) {
    t.Field("_closedText", &FreeVideoHouses::_closedText)
        .Field("_closedTextShadow", &FreeVideoHouses::_closedTextShadow)
        .Field("_timer", &FreeVideoHouses::_timer)
        .Field("_greyBackground", &FreeVideoHouses::_greyBackground)
        .Field("_purpleBackground", &FreeVideoHouses::_purpleBackground)
        .Field("_isClosed", &FreeVideoHouses::_isClosed)
        .Field("_timeToDisplay", &FreeVideoHouses::_timeToDisplay)
        .Field("whichHouse", &FreeVideoHouses::whichHouse)
        .Method("WhichHouse", &FreeVideoHouses::WhichHouse)
        .Method("Closed", &FreeVideoHouses::Closed);
}

} // namespace game
