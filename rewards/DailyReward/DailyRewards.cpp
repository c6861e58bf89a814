/*
 * Runs a claim cooldown from two stored values, the claim time and the table index. Enabling loads
 * the index and starts a polling loop that compares the stored claim time with the device clock;
 * the frame update only carries the countdown between those checks. A claim moves the index on,
 * stores the new time and clears the ready flag, which sets the loop measuring again.
 */
#include "rewards/DailyReward/DailyRewards.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"

namespace game::DailyRewardSystem {

using engine::DeviceClock;
using engine::Prefs;

engine::LocalTime DailyRewards::StoredClaimTime() {
    std::string text = Prefs::GetString(kClaimTimeKey, "");
    engine::LocalTime now = DeviceClock::Now();
    if (text.empty()) return now;
    if (auto t = engine::ParseIso8601(text)) return *t;
    // The old form in the device culture's order; in an unknown order it is unreadable.
    if (auto t = engine::ParseCultureDateTime(text, DeviceClock::CultureDateOrder())) return *t;
    engine::Log::Warning("unreadable timed reward claim time \"" + text + "\": counting from now");
    // Storing the replacement fixes the starting point. Returning now without it would give about
    // 0 s elapsed at every check, and the delay would never run out.
    Prefs::SetString(kClaimTimeKey, engine::ToIso8601(now));
    return now;
}

std::string DailyRewards::CountdownText(double seconds) {
    // The last frame's subtraction can take the timer just below 0, for example 0.010 - 0.016, so
    // the value is clamped before it is split.
    engine::DurationParts parts = engine::SplitDuration(seconds > 0 ? seconds : 0);
    return engine::FormatHoursMinutesSeconds(parts.hours, parts.minutes, parts.seconds);
}

void DailyRewards::OnEnable() {
    int stored = Prefs::GetInt(DailyRewardDataBase::kIndexKey, 0);
    nextRewardIndex = dailyRewardDatabase ? dailyRewardDatabase->WrapIndex(stored) : 0;
    // Without a stored claim there is nothing to wait for, so the reward is ready at once. The
    // flag must be set before the loop runs, as the loop would read the missing time as now and
    // mark the reward not ready.
    if (Prefs::GetString(kClaimTimeKey, "").empty()) MakeReady();
    ShowAmount();
    // Enabling again replaces the running loop instead of adding a second one.
    StopAllRoutines();
    StartRoutine(CheckForRewards());
}

engine::Routine DailyRewards::CheckForRewards() {
    for (;;) {
        if (!isRewardReady) {
            double elapsed = engine::SecondsBetween(StoredClaimTime(), DeviceClock::Now());
            elapsedSeconds = static_cast<float>(elapsed);
            if (nextRewardDelay <= elapsed)
                MakeReady();
            else
                MakeNotReady();
        }
        // With a delay of 20 and 12 s elapsed the countdown gets 8; a check 5 s later sets it to
        // 3, correcting drift from the summed frame times.
        tmpTimer = nextRewardDelay - elapsedSeconds;
        co_await engine::Wait{checkforRewardDelay};
    }
}

void DailyRewards::OnFrame() {
    if (tmpTimer > 0 && !isRewardReady)
        tmpTimer -= engine::Time::deltaTime();
    else
        tmpTimer = 0;
    if (countDownText) countDownText->text = CountdownText(tmpTimer);
}

void DailyRewards::OnClaimButtonClick() {
    tmpTimer = nextRewardDelay;
    if (!dailyRewardDatabase || dailyRewardDatabase->rewardsCount() == 0)
        engine::Log::Warning(DailyRewardDataBase::kEmptyTableLine);
    else if (dailyRewardDatabase->GetReward(nextRewardIndex).type == RewardType::DIAMOND)
        engine::Log::Info(kClaimLogLine);
    isRewardReady = false;
    // With three records, a claim at index 2 asks for 3 and wraps to 0. The wrapped value is what
    // gets stored.
    nextRewardIndex = dailyRewardDatabase ? dailyRewardDatabase->WrapIndex(nextRewardIndex + 1) : 0;
    Prefs::SetInt(DailyRewardDataBase::kIndexKey, nextRewardIndex);
    Prefs::SetString(kClaimTimeKey, engine::ToIso8601(DeviceClock::Now()));
    ShowAmount();
    MakeNotReady();
}

void DailyRewards::MakeReady() {
    ShowReady(true);
    ShowAmount();
}

void DailyRewards::MakeNotReady() { ShowReady(false); }

// The flag and the three widgets change together here, so the button cannot disagree with the
// loop's state. Each widget may be unassigned.
void DailyRewards::ShowReady(bool ready) {
    isRewardReady = ready;
    if (claimButton) claimButton->interactable = ready;
    if (noMoreRewardsPanel) noMoreRewardsPanel->SetActive(!ready);
    if (rewardsNotification) rewardsNotification->SetActive(ready);
}

void DailyRewards::ShowAmount() {
    int amount = dailyRewardDatabase ? dailyRewardDatabase->GetReward(nextRewardIndex).Amount : 0;
    if (rewardAmountText) rewardAmountText->text = "+" + std::to_string(amount);
}

void DailyRewards::Reflect(engine::TypeInfo<DailyRewards>& t) {
    t.Field("rewardAmountText", &DailyRewards::rewardAmountText)
        .Field("countDownText", &DailyRewards::countDownText)
        .Field("claimButton", &DailyRewards::claimButton)
        .Field("rewardsNotification", &DailyRewards::rewardsNotification)
        .Field("noMoreRewardsPanel", &DailyRewards::noMoreRewardsPanel)
        .Field("dailyRewardDatabase", &DailyRewards::dailyRewardDatabase)
        .Field("nextRewardDelay", &DailyRewards::nextRewardDelay)
        .Field("checkforRewardDelay", &DailyRewards::checkforRewardDelay)
        .Method("OnClaimButtonClick", &DailyRewards::OnClaimButtonClick);
}

} // namespace game::DailyRewardSystem
