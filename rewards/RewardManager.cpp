/*
 * Handles a rewarded offer in two halves: an opener puts up a pop-up copy carrying an offer number
 * and id, and a separate grant method pays out later. Most grants play a sound, raise a counter in
 * Prefs and refresh the displays; the chest and 20-diamond grants pass the payout on instead. The
 * halves share only the static _chest, set by the chest opener and read by the chest grant.
 * Purchases work on the same Prefs counters without a pop-up. A map is any scene whose number is
 * not 0.
 */
#include "rewards/RewardManager.h"

#include "core/Helpers/UIHandler.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/ShopManager.h"
#include "missions/MoveStoryItems.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/DailyReward/DailyRewards.h"
#include "rewards/FreeVideoHouses.h"
#include "rewards/RVPopupController.h"
#include "rewards/SingleRewarded.h"

namespace game {

using engine::Prefs;

void RewardManager::OnCreate() {
    // A second panel created while instance is set destroys its whole object and returns early, so
    // the first one stays registered.
    if (instance) {
        engine::Destroy(&object());
        return;
    }
    instance = this;
    // On a map the panel starts hidden; in scene 0 it stays as it is.
    if (OnMap()) object().SetActive(false);
}

// Each activation hides the map buttons again; CheckNumbers is what brings them back.
void RewardManager::OnEnable() {
    RefreshCounters();
    if (OnMap()) ShowMapButtons(false);
}

bool RewardManager::OnMap() { return engine::Engine::Current().activeSceneNumber() != 0; }

void RewardManager::RefreshCounters() {
    if (auto* ui = engine::Engine::Current().FindObjectOfType<UIHandler>()) ui->UpdateText();
}

void RewardManager::RewardSound() {
    if (auto* sfx = SFXManager::instance.Get()) sfx->PurchaseCompleted();
}

void RewardManager::AddTo(const char* key, int amount) { Prefs::IncrementInt(key, amount); }

// Also null when the tagged object lacks the component; both closing helpers accept that.
FreeVideoHouses* RewardManager::House(const char* tag) {
    auto* o = engine::Engine::Current().FindWithTag(tag);
    return o ? o->GetComponent<FreeVideoHouses>() : nullptr;
}

// Does not look at whichHouse or _isClosed. CloseMarkedHouse tests them for the magnifier houses,
// while the compass and diamond grants call this directly.
void RewardManager::CloseHouse(FreeVideoHouses* house) {
    if (!house) return;
    // Closed() runs before the flag is set, so it still finds the old _isClosed value.
    house->Closed();
    house->_isClosed = true;
}

void RewardManager::CloseMarkedHouse(const char* tag) {
    auto* house = House(tag);
    if (house && house->whichHouse && !house->_isClosed) CloseHouse(house);
}

void RewardManager::ShowMapButtons(bool show) {
    auto* gm = GameManager::Instance.Get();
    if (!gm) return;
    if (auto* story = gm->storyMenuButton.Get()) story->object().SetActive(show);
    if (auto* home = gm->homeButton.Get()) home->SetActive(show);
    if (auto* chest = gm->chestRewardedHolder.Get()) chest->SetActive(show);
}

// ---- offers ----

void RewardManager::GiveOneDiamondReward() { InstantiateRVPopup(1, "DiamondReward"); }
void RewardManager::GiveOneMagnifierReward() { InstantiateRVPopup(2, "MagnifierReward"); }
void RewardManager::GiveOneCompassReward() { InstantiateRVPopup(3, "CompassReward"); }

void RewardManager::GiveChestRewardsAds(int, int, int, engine::Object* chest) {
    // Stored before the pop-up opens, because GiveChestRewards finds its chest through this static
    // alone. Opening another chest replaces it.
    _chest = chest;
    InstantiateRVPopup(4, "ChestRewards");
}

void RewardManager::GiveTimerRewardAds() { InstantiateRVPopup(5, "DailyRewards"); }
void RewardManager::GiveTwoMagnifierRewardAds() { InstantiateRVPopup(6, "MagnifierHouse"); }
void RewardManager::GiveTwoCompassRewardAds() { InstantiateRVPopup(7, "CompassHouse"); }
void RewardManager::Give20DiamondRewardAds() { InstantiateRVPopup(8, "DiamondHouse"); }

void RewardManager::InstantiateRVPopup(int index, const std::string& id) {
    // Without a template no offer opens and the warning is the only sign; for a chest offer,
    // _chest has already been replaced by then.
    if (!rvPopup) {
        engine::Log::Warning("RewardManager: no offer pop-up for " + id);
        return;
    }
    auto* copy = engine::Instantiate(rvPopup->object(), object().parent());
    if (auto* popup = copy->GetComponent<RVPopupController>()) popup->SetIds(id, index);
}

// ---- grants ----

void RewardManager::ToolTail(bool compass) {
    RefreshCounters();
    // In scene 0 the counter refresh is all that happens; the effect and the shop texts belong to
    // maps.
    if (!OnMap()) return;
    // Reaches every enabled SingleRewarded, and those whose uIType matches show their effect.
    SingleRewarded::rewardAction.Raise(compass ? UIItemsManager::UIType::COMPASS : UIItemsManager::UIType::MAGNIFIER);
    if (auto* shop = ShopManager::Instance.Get()) shop->UpdateSpecialSkillTexts();
}

void RewardManager::Give10DiamondReward() {
    RewardSound();
    AddTo("Diamond", 10);
    // Comes after the write, so the new total is already in Prefs when the counters are refreshed.
    RefreshCounters();
}

void RewardManager::GiveMagnifierReward() {
    CloseMarkedHouse("FreeHouseHint");
    RewardSound();
    AddTo("MagnifyingGlassCount", 1);
    ToolTail(false);
}

void RewardManager::GiveTwoMagnifierReward() {
    CloseMarkedHouse("FreeHouseHint");
    // Scenes 1, 2, 6 and 7 also have their second hint house considered; on scene 3, for example,
    // only "FreeHouseHint" is.
    if (ClosesSecondMagnifierHouse(engine::Engine::Current().activeSceneNumber())) CloseMarkedHouse("FreeHouseHint1");
    RewardSound();
    AddTo("MagnifyingGlassCount", 2);
    ToolTail(false);
}

void RewardManager::GiveCompassReward() {
    CloseHouse(House("FreeHouseCompass"));
    RewardSound();
    AddTo("CompassCount", 1);
    ToolTail(true);
}

void RewardManager::GiveTwoCompassReward() {
    CloseHouse(House("FreeHouseCompass"));
    RewardSound();
    AddTo("CompassCount", 2);
    ToolTail(true);
}

void RewardManager::GiveChestRewards() {
    RewardSound();
    // An empty _chest and an object without a ChestRewardChest are treated alike: a warning and no
    // payout.
    auto* chest = _chest ? _chest->GetComponent<ChestRewardChest>() : nullptr;
    if (chest)
        chest->ChestRewarded();
    else
        engine::Log::Warning("RewardManager: the chest of the chest video is gone");
}

void RewardManager::GiveTimerReward() {
    RewardSound();
    const DailyRewardSystem::Reward* reward = database ? database->RewardAtStoredIndex() : nullptr;
    if (!reward) {
        if (!database) engine::Log::Warning("RewardManager: there is no timed reward table, nothing granted");
        return; // an empty table has said so
    }
    AddTo("Diamond", reward->Amount);
    RefreshCounters();
    // The diamonds are already added at this point, so the grant does not depend on the panel; its
    // claim step runs only when the panel is found and active.
    if (auto* panel = engine::Engine::Current().FindObjectOfType<DailyRewardSystem::DailyRewards>())
        if (panel->isActiveAndEnabled()) panel->OnClaimButtonClick();
}

void RewardManager::Give20DiamondReward() {
    CloseHouse(House("FreeHouseDiamond"));
    RewardSound();
    // No counter is written here; the amount 20 travels with the event to its subscribers.
    MoveStoryItems::giveRewardDiamond.Raise(20);
}

// ---- purchase ----

void RewardManager::Buy(int minimum, int price, const char* key) {
    // The balance must reach both the minimum and the price. With minimum 10 and price 5, a
    // balance of 8 is refused, while 12 buys one tool and leaves 7. The key must not be "Diamond",
    // since the last write stores the balance read here less the price.
    int diamonds = Prefs::GetInt("Diamond", 0);
    if (diamonds < minimum || diamonds < price) return;
    AddTo(key, 1);
    Prefs::SetInt("Diamond", diamonds - price);
    RewardSound();
    RefreshCounters();
}

void RewardManager::BuyMagnifier(int price) { Buy(10, price, "MagnifyingGlassCount"); }
void RewardManager::BuyCompass(int price) { Buy(15, price, "CompassCount"); }

// ---- panel ----

void RewardManager::CheckNumbers() {
    RefreshCounters();
    if (!OnMap()) return;
    if (auto* shop = ShopManager::Instance.Get()) shop->UpdateSpecialSkillTexts();
    auto* gm = GameManager::Instance.Get();
    // The buttons return only when neither house flag is set; without a GameManager they stay as
    // they are.
    if (gm && !gm->house1Active && !gm->house2Active) ShowMapButtons(true);
}

void RewardManager::CloseButtonSFX() {
    if (auto* sfx = SFXManager::instance.Get()) sfx->XSound();
}

// Publishes the openers, purchases and panel calls by name. The grants, GiveChestRewardsAds and
// InstantiateRVPopup are not in the list.
void RewardManager::Reflect(engine::TypeInfo<RewardManager>& t) {
    t.Field("rvPopup", &RewardManager::rvPopup)
        .Field("database", &RewardManager::database)
        .Method("GiveOneDiamondReward", &RewardManager::GiveOneDiamondReward)
        .Method("GiveOneMagnifierReward", &RewardManager::GiveOneMagnifierReward)
        .Method("GiveOneCompassReward", &RewardManager::GiveOneCompassReward)
        .Method("GiveTimerRewardAds", &RewardManager::GiveTimerRewardAds)
        .Method("GiveTwoMagnifierRewardAds", &RewardManager::GiveTwoMagnifierRewardAds)
        .Method("GiveTwoCompassRewardAds", &RewardManager::GiveTwoCompassRewardAds)
        .Method("Give20DiamondRewardAds", &RewardManager::Give20DiamondRewardAds)
        .Method("BuyMagnifier", &RewardManager::BuyMagnifier)
        .Method("BuyCompass", &RewardManager::BuyCompass)
        .Method("CheckNumbers", &RewardManager::CheckNumbers)
        .Method("CloseButtonSFX", &RewardManager::CloseButtonSFX)
        .Method("NotEnoughDiamond", &RewardManager::NotEnoughDiamond);
}

} // namespace game
