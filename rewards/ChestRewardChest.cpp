/*
 * Runs one chest of the chest reward panel, from dealing its contents to paying them out. Deal
 * stores the three counts and resets the chest to closed; ChestButton then chooses between the
 * free opening and the video one. Both openings are routines that set isOpened, raise the shared
 * openedChestCount and pay out through RevealContents. The chests affect each other through
 * otherChests, the stored free flag and that shared count, which closes the panel when a video
 * opening brings it to 3.
 */
#include "rewards/ChestRewardChest.h"

#include <string>

#include "core/Managers/DiamondManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/ShopManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "rewards/RewardManager.h"

namespace game {

using engine::Prefs;

namespace {

// Zero or absent while the free opening is still to be had, 1 once it is spent. It lives in the
// preferences, so it holds across deals.
constexpr const char* kFreeKey = "ChestRewardedFreeJustOnce";

// The parent of a content label, shown or hidden as a whole.
void ShowLabel(const engine::Ref<engine::Text>& text, bool on) {
    engine::Object* holder = text ? text->object().parent() : nullptr;
    if (holder)
        holder->SetActive(on);
    else
        engine::Log::Warning("Chest content label has no holder");
}

void Sound(void (SFXManager::*clip)()) {
    if (auto* sfx = SFXManager::instance.Get()) (sfx->*clip)();
}

// A live wallet is changed through its own setter, and only without one is the stored count raised
// directly. The saturating sum stops at the limit instead of overflowing. The two helpers below
// follow the same pattern with the shop.
void AddDiamonds(int n) {
    if (auto* wallet = DiamondManager::Instance.Get())
        wallet->Diamond(engine::SaturatingAdd(wallet->Diamond(), n));
    else
        Prefs::IncrementInt("Diamond", n);
}

void AddCompasses(int n) {
    if (auto* shop = ShopManager::Instance.Get())
        shop->CompassCount(engine::SaturatingAdd(shop->CompassCount(), n));
    else
        Prefs::IncrementInt("CompassCount", n);
}

void AddMagnifiers(int n) {
    if (auto* shop = ShopManager::Instance.Get())
        shop->MagnifyingGlassCount(engine::SaturatingAdd(shop->MagnifyingGlassCount(), n));
    else
        Prefs::IncrementInt("MagnifyingGlassCount", n);
}

void CountOpened() {
    if (ChestRewardManager::instance) ++ChestRewardManager::instance->openedChestCount;
}

} // namespace

// Can be called again on an opened chest, as it closes it and hides the labels until the next
// reveal. `free` only picks the visible button; ChestButton decides anew from the stored flag. The
// sprite numbers in the texts belong to the item: 0 magnifier, 1 diamond, 2 compass.
void ChestRewardChest::Deal(const ChestRewardManager::ChestRewards& row, bool free) {
    diamondCount = row.diamondCount;
    compassCount = row.compassCount;
    magnifyCount = row.magnifyCount;
    if (rewardMagnifyText) rewardMagnifyText->text = "+" + std::to_string(magnifyCount) + " <sprite=0>";
    if (rewardDiamondText) rewardDiamondText->text = "+" + std::to_string(diamondCount) + " <sprite=1>";
    if (rewardCompassText) rewardCompassText->text = "+" + std::to_string(compassCount) + " <sprite=2>";
    engine::SetActive(chestClaimButton, free);
    engine::SetActive(chestRewardedButton, !free);
    isOpened = false;
    ShowLabel(rewardDiamondText, false);
    ShowLabel(rewardCompassText, false);
    ShowLabel(rewardMagnifyText, false);
    engine::SetActive(chestClose, true);
    engine::SetActive(chestOpened, false);
}

bool ChestRewardChest::OtherChestOpened() const {
    for (auto& other : otherChests)
        if (other && other->isOpened) return true;
    return false;
}

void ChestRewardChest::ChestButton() {
    // An opened chest ignores further presses, so its contents are not paid out twice.
    if (isOpened) return;
    // The free flag is written with the contents, so a free opening under way makes the
    // other chests video ones already.
    if (Prefs::GetInt(kFreeKey, 0) != 0 || OtherChestOpened())
        ChestRewardedAd();
    else
        ChestFree();
}

void ChestRewardChest::ChestRewardedAd() {
    if (!RewardManager::instance) {
        engine::Log::Warning("Chest video: there is no reward panel");
        return;
    }
    // Passes the counts and this chest's object to the panel. The opening itself is the work of
    // ChestRewarded.
    RewardManager::instance->GiveChestRewardsAds(diamondCount, compassCount, magnifyCount, &object());
}

void ChestRewardChest::ChestFree() { StartRoutine(FreeOpening()); }

void ChestRewardChest::ChestRewarded() { StartRoutine(VideoOpening()); }

// Shows and pays out in one pass, so it must run once per opening. An item with count 0 has its
// label hidden and is skipped: with 10 diamonds, 0 compasses and 1 magnifier, two labels appear
// and two counters rise.
void ChestRewardChest::RevealContents() {
    struct Content {
        int count;
        const engine::Ref<engine::Text>& label;
        const engine::Ref<engine::Object>& icon;
        void (*add)(int);
    };
    const Content contents[] = {{diamondCount, rewardDiamondText, diamondPref, &AddDiamonds},
                                {compassCount, rewardCompassText, compassPref, &AddCompasses},
                                {magnifyCount, rewardMagnifyText, magnifyPref, &AddMagnifiers}};
    for (const Content& c : contents) {
        ShowLabel(c.label, c.count != 0);
        if (c.count == 0) continue;
        engine::SetActive(c.icon, true);
        c.add(c.count);
    }
}

engine::Routine ChestRewardChest::FreeOpening() {
    // Set before the first wait. The free flag is written only 0.7 seconds later, and until then
    // this is what makes OtherChestOpened send the other chests to the video path.
    isOpened = true;
    if (chestClaimButtonAnim) chestClaimButtonAnim->Play("ClaimButton");
    // Disabled until 1.2 seconds in, after the contents have been paid out at 0.7, so the button
    // cannot be used in the middle of an opening.
    if (noThanks) noThanks->interactable = false;
    CountOpened();
    co_await engine::Wait{0.2};

    engine::SetActive(chestClaimButton, false);
    Sound(&SFXManager::PurchaseCompleted);
    if (chestClose)
        if (auto* anim = chestClose->GetComponent<engine::Animator>()) anim->Play("ChestClose");
    // The free opening is now taken, so the other chests swap their claim button for the video
    // one.
    for (auto& other : otherChests) {
        if (!other) continue;
        engine::SetActive(other->chestClaimButton, false);
        engine::SetActive(other->chestRewardedButton, true);
    }
    co_await engine::Wait{0.5};

    Sound(&SFXManager::ChestOpening);
    // Written in the same step as the payout, with no wait between them, so the routine cannot
    // stop with one done and the other not.
    Prefs::SetInt(kFreeKey, 1);
    RevealContents();
    engine::SetActive(chestClose, false);
    engine::SetActive(chestOpened, true);
    co_await engine::Wait{0.5};

    if (noThanks) noThanks->interactable = true;
}

engine::Routine ChestRewardChest::VideoOpening() {
    isOpened = true;
    engine::SetActive(chestRewardedButton, false);
    CountOpened();
    Sound(&SFXManager::ChestOpening);
    engine::SetActive(chestClose, false);
    engine::SetActive(chestOpened, true);
    RevealContents();
    co_await engine::NextFrame{};

    auto* meter = ChestRewardManager::instance.Get();
    // Only the opening that brings the count to 3 goes on to close the panel. A free opening
    // counts too but has no such check: through ChestButton it happens only while no other chest
    // is open, so it comes first and a video one comes last.
    if (!meter || meter->openedChestCount != 3) co_return;
    // Reset before the wait, so the next round counts from 0 and no other routine sees 3 and
    // closes the panel as well.
    meter->openedChestCount = 0;
    co_await engine::Wait{2.0};

    if (ShopManager::Instance) ShopManager::Instance->cantClickSkills = false;
    auto* gm = GameManager::Instance.Get();
    if (gm && gm->storyMenuButton) gm->storyMenuButton->object().SetActive(true);
    // The manager is looked up again and not taken from `meter`, since it may have been destroyed
    // during the two-second wait.
    if (ChestRewardManager::instance) engine::SetActive(ChestRewardManager::instance->notificationHolder, false);
    engine::SetActive(chestRewardPanel, false);
}

// isOpened is not registered, being run-time state that Deal resets. ChestRewarded is not
// registered either, so it can be reached only from code.
void ChestRewardChest::Reflect(engine::TypeInfo<ChestRewardChest>& t) {
    t.Field("chestClaimButton", &ChestRewardChest::chestClaimButton)
        .Field("chestRewardedButton", &ChestRewardChest::chestRewardedButton)
        .Field("diamondCount", &ChestRewardChest::diamondCount)
        .Field("compassCount", &ChestRewardChest::compassCount)
        .Field("magnifyCount", &ChestRewardChest::magnifyCount)
        .Field("rewardDiamondText", &ChestRewardChest::rewardDiamondText)
        .Field("rewardCompassText", &ChestRewardChest::rewardCompassText)
        .Field("rewardMagnifyText", &ChestRewardChest::rewardMagnifyText)
        .Field("diamondPref", &ChestRewardChest::diamondPref)
        .Field("compassPref", &ChestRewardChest::compassPref)
        .Field("magnifyPref", &ChestRewardChest::magnifyPref)
        .Field("chestClose", &ChestRewardChest::chestClose)
        .Field("chestOpened", &ChestRewardChest::chestOpened)
        .Field("chestClaimButtonAnim", &ChestRewardChest::chestClaimButtonAnim)
        .Field("noThanks", &ChestRewardChest::noThanks)
        .Field("chestRewardPanel", &ChestRewardChest::chestRewardPanel)
        .Field("otherChests", &ChestRewardChest::otherChests)
        .Method("ChestButton", &ChestRewardChest::ChestButton)
        .Method("ChestRewardedAd", &ChestRewardChest::ChestRewardedAd)
        .Method("ChestFree", &ChestRewardChest::ChestFree);
}

} // namespace game
