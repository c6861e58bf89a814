/*
 * Keeps a stored progress count and turns a full meter into one visit to the chest screen. A write
 * through the setter goes to the preferences and then to CheckMeter, which redraws the label and
 * fill and, at the target, enables the button. Pressing that button empties the meter, locks skill
 * clicks, hides the cases button and deals shuffled rows to the chests. ExitButton lifts the lock
 * and brings the cases button back, so the two handlers have to stay a matching pair.
 */
#include "rewards/ChestRewardManager.h"

#include <utility>

#include "core/Managers/GameManager.h"
#include "core/Managers/ShopManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/RemoteDatas.h"

namespace game {

using engine::Prefs;

int ChestRewardManager::ProgressCount() {
    progressCount = Prefs::GetInt("ChestRewardProgress", 0);
    return progressCount;
}

// The target test looks at the count already stored, not at the new value, so the last step may
// overshoot. With a target of 25 and 24 stored, writing 27 is kept and shows "27/25"; after that,
// writes other than 0 are dropped until the meter is emptied.
void ChestRewardManager::ProgressCount(int value) {
    bool ready = Prefs::GetInt("ChestRewardReady", 0) == 1;
    bool store = value == 0 || (ready && ProgressCount() < targetNumber);
    if (!store) return;
    progressCount = value;
    Prefs::SetInt("ChestRewardProgress", value);
    CheckMeter();
}

engine::Async ChestRewardManager::CheckMeter() {
    // The manager may be destroyed during the delay below, so this reference is tested before a
    // member is touched again.
    engine::Ref<ChestRewardManager> self(this);
    int progress = ProgressCount();
    if (targetText) targetText->text = std::to_string(progress) + "/" + std::to_string(targetNumber);
    // Without the casts the integer division would give 0 until the meter is full; 10 of 25 gives
    // 0.4. The test on the target avoids dividing by zero.
    if (targetFill && targetNumber > 0)
        targetFill->SetFillAmount(static_cast<float>(progress) / static_cast<float>(targetNumber));
    if (progress < targetNumber) co_return;

    if (chestAnim) chestAnim->SetTrigger("RewardedFull");
    if (effect) effect->Play();
    if (openHolder) openHolder->SetActive(true);
    if (chestRewardButton) chestRewardButton->SetEnabled(true);
    co_await engine::Delay{1000};
    if (!self) co_return;
    if (self->notificationHolder) self->notificationHolder->SetActive(true);
}

// The trigger is cleared first, so that one still pending cannot start the full-meter animation
// again after the rebind.
void ChestRewardManager::ResetChestAnim() {
    if (!chestAnim) return;
    chestAnim->ResetTrigger("RewardedFull");
    chestAnim->Rebind();
    chestAnim->Advance(0);
    chestAnim->Play("Empty");
}

namespace {

void SetCantClickSkills(bool value) {
    if (ShopManager::Instance) ShopManager::Instance->cantClickSkills = value;
}

void ShowCasesButton(bool on) {
    auto* gm = GameManager::Instance.Get();
    if (gm && gm->storyMenuButton) gm->storyMenuButton->object().SetActive(on);
}

} // namespace

void ChestRewardManager::ChestRewardButton() {
    ResetChestAnim();
    if (notificationHolder) notificationHolder->SetActive(false);
    if (openHolder) openHolder->SetActive(false);
    if (chestRewardButton) chestRewardButton->SetEnabled(false);
    SetCantClickSkills(true);
    // A value of 0 is stored whatever the meter's state. It also runs CheckMeter, which returns
    // early at 0 of a positive target and so leaves the parts hidden above as they are.
    ProgressCount(0);
    ShowCasesButton(false);
    DealChests();
    if (AnalyticsManager::instance) AnalyticsManager::instance->CustomEventWithoutItemNumber("ChestClicked");
}

void ChestRewardManager::DealChests() {
    auto rows = chestRewards.size();
    // A shuffle in place: each position swaps with itself or a later one. With three rows,
    // position 0 draws from 0 to 2, and position 1 from 1 to 2. The upper bound must stay
    // exclusive, since an index equal to the row count is past the end.
    for (std::size_t i = 0; i < rows; ++i) {
        auto j = static_cast<std::size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(rows)));
        std::swap(chestRewards[i], chestRewards[j]);
    }
    if (chests.size() > rows)
        engine::Log::Warning("Chest screen has " + std::to_string(chests.size()) + " chests but " +
                             std::to_string(rows) + " content rows; the rest stay as they are");
    // Read once before the loop, so the chests of one visit are dealt the same answer. An absent
    // key counts as free.
    bool free = Prefs::GetInt("ChestRewardedFreeJustOnce", 0) == 0;
    for (std::size_t i = 0; i < chests.size() && i < rows; ++i)
        if (auto* chest = chests[i].Get()) chest->Deal(chestRewards[i], free);
}

void ChestRewardManager::ExitButton() {
    SetCantClickSkills(false);
    ShowCasesButton(true);
    if (notificationHolder) notificationHolder->SetActive(false);
    openedChestCount = 0;
    ResetChestAnim();
}

void ChestRewardManager::OnCreate() {
    instance.Reset(this);
    // The economy setting is read only here, so a later change to it does not move the target of
    // this manager.
    targetNumber = RemoteDatas::economy == 1 ? 50 : 25;
}

// Redraws from the stored count, so a meter filled earlier offers its button again.
void ChestRewardManager::OnEnable() { CheckMeter(); }

void ChestRewardManager::ChestRewards::Reflect(engine::TypeInfo<ChestRewards>& t) {
    t.Field("diamondCount", &ChestRewards::diamondCount)
        .Field("compassCount", &ChestRewards::compassCount)
        .Field("magnifyCount", &ChestRewards::magnifyCount);
}

void ChestRewardManager::Reflect(engine::TypeInfo<ChestRewardManager>& t) {
    t.Field("targetText", &ChestRewardManager::targetText)
        .Field("targetFill", &ChestRewardManager::targetFill)
        .Field("openHolder", &ChestRewardManager::openHolder)
        .Field("notificationHolder", &ChestRewardManager::notificationHolder)
        .Field("chestRewardButton", &ChestRewardManager::chestRewardButton)
        .Field("chestAnim", &ChestRewardManager::chestAnim)
        .Field("effect", &ChestRewardManager::effect)
        .Field("chests", &ChestRewardManager::chests)
        .Field("chestRewards", &ChestRewardManager::chestRewards)
        .Method("ChestRewardButton", &ChestRewardManager::ChestRewardButton)
        .Method("ExitButton", &ChestRewardManager::ExitButton);
}

} // namespace game
