#pragma once
// The timed diamond reward panel: the next reward of the table becomes ready a set delay
// after the last claim (device clock, across runs); a countdown shows the time left. The
// reward panel's grant adds the diamonds, then completes the claim here.
#include <string>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"
#include "rewards/Statics.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game::DailyRewardSystem {

struct DailyRewardDataBase;

class DailyRewards : public engine::Behaviour {
public:
    static constexpr const char* kClaimTimeKey = "Reward_Claim_Datetime";
    static constexpr const char* kClaimLogLine = "G?nl?k Diamon ?d?l? al?nd?.";

    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Object> rewardsNotification;
    engine::Ref<engine::Object> noMoreRewardsPanel;
    DailyRewardDataBase* dailyRewardDatabase = nullptr;
    float nextRewardDelay = 20;    // seconds from a claim to the next ready reward
    float checkforRewardDelay = 5; // seconds between readiness checks

    int nextRewardIndex = 0;
    float elapsedSeconds = 0;
    bool isRewardReady = false;

    // Completes a claim: the next record, the claim time stored, the countdown restarted.
    void OnClaimButtonClick();

    // The stored claim time. One that cannot be read is replaced by now (and logged),
    // so the reward is ready one delay later; absent reads as now.
    static engine::LocalTime StoredClaimTime();
    // "hh:mm:ss" of a remaining time, at least 0; whole days are not shown.
    static std::string CountdownText(double seconds);

    void OnEnable() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<DailyRewards>& t);

private:
    // Seconds left that the countdown shows; shared by every panel, kept across scenes.
    static inline float tmpTimer = 0;
    friend void game::ResetRewardsStatics();

    engine::Routine CheckForRewards();
    void MakeReady();
    void MakeNotReady();
    void ShowReady(bool ready);
    void ShowAmount();
};

} // namespace game::DailyRewardSystem
