#pragma once
// The reward panel of a scene: opens the rewarded-video offers, grants them, and sells
// single tools for diamonds. Hides the map's buttons while it is shown.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"

namespace game {

class FreeVideoHouses;
class RVPopupController;

class RewardManager : public engine::Behaviour {
public:
    static inline engine::Ref<RewardManager> instance;
    // The chest whose offer-4 video runs (the last one opened).
    static inline engine::Ref<engine::Object> _chest;

    engine::Ref<RVPopupController> rvPopup; // template
    DailyRewardSystem::DailyRewardDataBase* database = nullptr;

    // ---- offer openers (1 to 8) ----
    void GiveOneDiamondReward();
    void GiveOneMagnifierReward();
    void GiveOneCompassReward();
    // The counts are the chest's own; only the chest is kept.
    void GiveChestRewardsAds(int diamond, int compass, int magnify, engine::Object* chest);
    void GiveTimerRewardAds();
    void GiveTwoMagnifierRewardAds();
    void GiveTwoCompassRewardAds();
    void Give20DiamondRewardAds();
    // A copy of the pop-up beside the panel (so it shows while the panel is hidden), set to the offer.
    void InstantiateRVPopup(int index, const std::string& id);

    // ---- grants, called by the ads layer when a video was watched ----
    void Give10DiamondReward();
    void GiveMagnifierReward();
    void GiveCompassReward();
    void GiveChestRewards();
    void GiveTimerReward();
    void GiveTwoMagnifierReward();
    // Whether the two-magnifier grant closes the "FreeHouseHint1" house on scene `scene`.
    static bool ClosesSecondMagnifierHouse(int scene) { return scene == 1 || scene == 2 || scene == 6 || scene == 7; }
    void GiveTwoCompassReward();
    void Give20DiamondReward();

    // ---- tool purchase: at least 10 (magnifier) or 15 (compass) diamonds and the price ----
    void BuyMagnifier(int price);
    void BuyCompass(int price);

    // ---- panel ----
    void CheckNumbers();
    void CloseButtonSFX();
    void NotEnoughDiamond() {}

    void OnCreate() override;
    void OnEnable() override;

    static void Reflect(engine::TypeInfo<RewardManager>& t);

private:
    static bool OnMap();
    static void RefreshCounters();
    static void RewardSound();
    static void AddTo(const char* key, int amount);
    // The house of this tag, if one is in the scene.
    static FreeVideoHouses* House(const char* tag);
    static void CloseHouse(FreeVideoHouses* house);
    // Closes the magnifier house of this tag when the player tapped it and it is open.
    static void CloseMarkedHouse(const char* tag);
    void ToolTail(bool compass);
    void Buy(int minimum, int price, const char* key);
    void ShowMapButtons(bool show);
};

} // namespace game
