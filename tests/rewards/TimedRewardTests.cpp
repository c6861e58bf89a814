// The timed diamond reward: readiness on the device clock, the readiness checks, the
// countdown text, the stored claim time (old and unreadable forms) and the table index.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/engine/Assets.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"
#include "rewards/DailyReward/DailyRewards.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DeviceClock;
using engine::LocalDateTime;
using engine::LocalTime;
using engine::Prefs;
using game::DailyRewardSystem::DailyRewardDataBase;
using game::DailyRewardSystem::DailyRewards;
using game::DailyRewardSystem::Reward;
using game::DailyRewardSystem::RewardType;

const LocalDateTime kStart{2026, 3, 1, 10, 0, 0};

DailyRewardDataBase Table(std::vector<int> amounts) {
    DailyRewardDataBase db;
    for (int a : amounts) db.rewards.push_back({RewardType::DIAMOND, a});
    return db;
}

int LoggedCount(const std::string& line) {
    int n = 0;
    for (auto& l : engine::Log::Captured())
        if (l.text == line) ++n;
    return n;
}

// The timed reward panel in its scene; the device clock moves with the frames.
class TimedRewardTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        DeviceClock::Set(kStart);
        // Build runs at Start, not here, so a test can still change delay, check, table or Prefs
        // first. delay and check are copied into the panel then, and later changes wait for the
        // next Start; table is passed by address.
        e.RegisterScene(0, [this](engine::Engine& en) { Build(en); });
    }
    // The clock setting is static and would otherwise carry over into later tests.
    void TearDown() override { DeviceClock::UseSystem(); }

    void Build(engine::Engine& en) {
        auto* o = en.CreateObject("TimedReward");
        panel = o->AddComponent<DailyRewards>();
        panel->dailyRewardDatabase = &table;
        panel->nextRewardDelay = delay;
        panel->checkforRewardDelay = check;
        panel->rewardAmountText = en.CreateObject("Amount", o)->AddComponent<engine::Text>();
        panel->countDownText = en.CreateObject("CountDown", o)->AddComponent<engine::Text>();
        panel->claimButton = en.CreateObject("Claim", o)->AddComponent<engine::Button>();
        panel->rewardsNotification = en.CreateObject("Notification", o);
        panel->noMoreRewardsPanel = en.CreateObject("NoMoreRewards", o);
    }
    // Frames of a whole number of milliseconds, so the device clock keeps pace exactly.
    static constexpr double kDt = 0.02;

    // Loading the scene again makes a new panel while Prefs and the clock carry on, so a second
    // Start acts as a restart. The single frame leaves the clock 0.02 s further on.
    void Start() {
        e.LoadSceneNow(0);
        Play(kDt);
    }
    // Runs frames for `seconds`, the device clock keeping pace.
    void Play(double seconds, double dt = kDt) {
        // Rounded because a quotient such as 1.98 / 0.02 may land a hair off 99, and truncation
        // could then drop a frame.
        for (long n = std::lround(seconds / dt); n > 0; --n) {
            // The clock moves before the step, so the panel sees the new time in that same frame.
            DeviceClock::Advance(dt);
            e.Step(dt);
        }
    }
    // What the reward panel's grant does after the video.
    void Claim() { panel->OnClaimButtonClick(); }

    // The flag, the button and the notification switch together, and noMoreRewardsPanel is their
    // opposite; checking all four catches a half-updated panel.
    void ExpectReady(bool ready) const {
        EXPECT_EQ(panel->isRewardReady, ready);
        EXPECT_EQ(panel->claimButton->interactable, ready);
        EXPECT_EQ(panel->rewardsNotification->activeSelf(), ready);
        EXPECT_EQ(panel->noMoreRewardsPanel->activeSelf(), !ready);
    }
    std::string Amount() const { return panel->rewardAmountText->text; }
    std::string Countdown() const { return panel->countDownText->text; }

    DailyRewardDataBase table = Table({5, 10, 20});
    float delay = 20, check = 5;
    DailyRewards* panel = nullptr;
};

TEST_F(TimedRewardTest, FirstRunIsReadyWithTheFirstRecord) {
    Start();
    ExpectReady(true);
    EXPECT_EQ(Amount(), "+5");
    EXPECT_EQ(Countdown(), "00:00:00");
    Play(30);
    ExpectReady(true);
    EXPECT_EQ(Countdown(), "00:00:00");
}

TEST_F(TimedRewardTest, ClaimsCycleThroughTheTable) {
    Start();
    // The index after a claim is (index + 1) % 3, giving 1, 2, 0, 1. The amount shown is that of
    // the next record, not of the one just claimed.
    const std::vector<int> indices = {1, 2, 0, 1};
    const std::vector<std::string> amounts = {"+10", "+20", "+5", "+10"};
    for (std::size_t n = 0; n < indices.size(); ++n) {
        SCOPED_TRACE("claim " + std::to_string(n + 1));
        Claim();
        EXPECT_EQ(Prefs::GetInt("Next_Reward_Index", -1), indices[n]);
        EXPECT_EQ(panel->nextRewardIndex, indices[n]);
        EXPECT_EQ(Amount(), amounts[n]);
        EXPECT_EQ(LoggedCount("G?nl?k Diamon ?d?l? al?nd?."), static_cast<int>(n + 1));
        ExpectReady(false);
        // 26 s exceeds the 20 s delay plus one 5 s check interval, so a check after the delay has
        // come wherever the claim fell between checks.
        Play(26);
        ExpectReady(true);
    }
}

TEST_F(TimedRewardTest, ClaimHoldsAcrossRestarts) {
    Start();
    Claim();
    Play(10);
    Start(); // the game starts again 10 s after the claim
    ExpectReady(false);
    EXPECT_EQ(Amount(), "+10");
    // Only the clock moves; no frames run, so the old panel has no chance to check and readiness
    // must come from the new one.
    DeviceClock::Advance(3600); // closed for an hour
    Start();
    ExpectReady(true); // the check at the panel's start
    EXPECT_EQ(Amount(), "+10");
}

TEST_F(TimedRewardTest, ClaimStoresTheTimeInIso8601) {
    Start();
    Play(1);
    Claim();
    EXPECT_EQ(Prefs::GetString("Reward_Claim_Datetime"), engine::ToIso8601(DeviceClock::Now()));
    EXPECT_EQ(Prefs::GetString("Reward_Claim_Datetime"), "2026-03-01T10:00:01");
}

TEST_F(TimedRewardTest, CountdownRunsDownBetweenChecks) {
    Start();
    // 1.98 s on top of Start's frame puts the claim exactly at 2 s, so the stored second loses no
    // fraction. A frame later 19.98 s remain, shown as 19 because the countdown cuts fractions
    // off.
    Play(1.98);
    Claim(); // at 2 s
    Play(kDt);
    EXPECT_EQ(Countdown(), "00:00:19");
    Play(6.5); // the check at 5 s found 3 s and left 17 s, then 3.5 s of frames
    EXPECT_EQ(Countdown(), "00:00:13");
}

// The reward becomes ready at the first check (every `check` seconds from the panel's start)
// at least `delay` seconds after the claim time, which is kept to the second.
struct CheckCase {
    const char* name;
    float delay, check;
    double claimAt;            // seconds after the panel started
    double readyFrom, readyBy; // when it turns ready, in seconds after the claim
};

class ReadinessCheckTest : public TimedRewardTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(ReadinessCheckTest, ReadyAtTheFirstCheckAfterTheDelay) {
    const CheckCase& c = GetParam();
    delay = c.delay;
    check = c.check;
    Start();
    Play(c.claimAt);
    Claim();
    // This keeps the fraction that the stored claim time drops, so the wait is measured from the
    // true moment of the claim.
    LocalTime claimed = DeviceClock::Now();
    // The extra second bounds the loop: a panel that does not turn ready ends in a failed check
    // and not in a hang.
    while (!panel->isRewardReady && engine::SecondsBetween(claimed, DeviceClock::Now()) < c.readyBy + 1)
        Play(kDt);
    double after = engine::SecondsBetween(claimed, DeviceClock::Now());
    EXPECT_GE(after, c.readyFrom);
    EXPECT_LE(after, c.readyBy);
    ExpectReady(true);
}

// Defaults: claimed at 2.52 s and stored as 2 s, the reward is due at 22 s, and the check at 25 s
// comes 22.48 s after the claim. DelayBetweenChecks: stored as 1 s, due at 8 s, checked at 10 s,
// so 8.98 s. FrequentChecks: stored as 0 s, due at 20 s, checked at 19.5 s and 21 s, so 20.48 s.
INSTANTIATE_TEST_SUITE_P(Delays, ReadinessCheckTest,
                         testing::Values(CheckCase{"Defaults", 20, 5, 2.5, 22.4, 22.6},
                                         CheckCase{"DelayBetweenChecks", 7, 5, 1, 8.9, 9.1},
                                         CheckCase{"FrequentChecks", 20, 1.5, 0.5, 20.4, 20.6}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    const char* claimedAt; // the stored claim time; the panel starts at 10:00:00
    bool ready;
};

class ReadinessEdgeTest : public TimedRewardTest, public testing::WithParamInterface<EdgeCase> {};

// The reward is ready at a check that finds exactly the delay passed, not a second before.
TEST_P(ReadinessEdgeTest, ReadyWhenTheDelayHasPassedExactly) {
    Prefs::SetString(DailyRewards::kClaimTimeKey, GetParam().claimedAt);
    Start();
    ExpectReady(GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(Delays, ReadinessEdgeTest,
                         testing::Values(EdgeCase{"ExactlyTheDelayAgo", "2026-03-01T09:59:40", true},
                                         EdgeCase{"ASecondShort", "2026-03-01T09:59:41", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedRewardTest, CountdownEndsBeforeTheCheckThatMakesItReady) {
    Start();
    Play(2.5);
    Claim();
    Play(22); // the check at 20 s found 18 s and left 2 s on the countdown
    EXPECT_EQ(Countdown(), "00:00:00");
    // A countdown at zero does not make the reward claimable; that waits for the check at 25 s.
    ExpectReady(false);
    Play(0.6);
    ExpectReady(true);
}

TEST_F(TimedRewardTest, ClaimTimeInTheFutureWaitsForTheClock) {
    Prefs::SetString("Reward_Claim_Datetime", engine::ToIso8601(LocalTime::From({2026, 3, 1, 11, 0, 2})));
    Start();
    ExpectReady(false);
    // The reward is due at 11:00:22 and the clock stands at 10:00:00.02, so 3621.98 s remain; the
    // wait is not capped at the 20 s delay.
    EXPECT_EQ(Countdown(), "01:00:21"); // more than the delay
    Play(3615, 0.5); // 11:00:15
    ExpectReady(false);
    Play(15, 0.5); // a check after 11:00:22 came by 11:00:30
    ExpectReady(true);
}

TEST_F(TimedRewardTest, UnreadableClaimTimeCountsFromNow) {
    // An unreadable time neither pays at once nor blocks the reward for good: it is replaced by
    // the current time and the full delay runs from there.
    Prefs::SetString("Reward_Claim_Datetime", "26.12.2026 13:05");
    Start();
    ExpectReady(false);
    EXPECT_EQ(Prefs::GetString("Reward_Claim_Datetime"), "2026-03-01T10:00:00");
    EXPECT_TRUE(engine::Log::Contains("unreadable timed reward claim time"));
    Play(19.8);
    ExpectReady(false);
    Play(5.4); // the first check at or after 20 s
    ExpectReady(true);
}

// A claim time stored in the old culture form 12 s before the start, read in the device
// culture's order; where that order is not known the text is unreadable and counts from now.
struct OldFormCase {
    const char* name;
    engine::DateOrder order;
    const char* text;
    bool readable;
};
void PrintTo(const OldFormCase& c, std::ostream* os) { *os << c.name; }

class OldCultureForm : public TimedRewardTest, public testing::WithParamInterface<OldFormCase> {
protected:
    void TearDown() override {
        DeviceClock::SetCultureDateOrder(std::nullopt);
        TimedRewardTest::TearDown();
    }
};

TEST_P(OldCultureForm, IsReadInTheDeviceCulturesOrder) {
    const auto& c = GetParam();
    DeviceClock::SetCultureDateOrder(c.order);
    Prefs::SetString("Reward_Claim_Datetime", c.text);
    Start();
    ExpectReady(false);
    EXPECT_EQ(engine::Log::Contains("unreadable timed reward claim time"), !c.readable);
    Play(9.8); // the check at 5 s finds 17 s (or 5 s from now)
    ExpectReady(false);
    Play(0.4); // the check at 10 s finds 22 s: ready only when the text was read
    ExpectReady(c.readable);
    if (c.readable) return;
    EXPECT_EQ(Prefs::GetString("Reward_Claim_Datetime"), "2026-03-01T10:00:00");
    Play(9.6); // 20 s from now: one delay
    ExpectReady(false);
    Play(5.4);
    ExpectReady(true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OldCultureForm,
    testing::Values(OldFormCase{"MonthFirst12Hour", engine::DateOrder::MonthFirst, "3/1/2026 9:59:48 AM", true},
                    OldFormCase{"DayFirst24Hour", engine::DateOrder::DayFirst, "01/03/2026 09:59:48", true},
                    OldFormCase{"DayFirstDots", engine::DateOrder::DayFirst, "01.03.2026 09:59:48", true},
                    OldFormCase{"YearFirst", engine::DateOrder::YearFirst, "2026/03/01 09:59:48", true},
                    // Day first read month first would be 3 January: two months back, ready at once.
                    OldFormCase{"DayFirstTextOnAMonthFirstDevice", engine::DateOrder::MonthFirst,
                                "13/03/2026 09:59:48", false},
                    OldFormCase{"UnknownOrder", engine::DateOrder::Unknown, "01/03/2026 09:59:48", false}),
    [](const testing::TestParamInfo<OldFormCase>& info) { return info.param.name; });

// The issue's own case: 3 January in a day-first culture, not 1 March (57 days ahead).
TEST_F(OldCultureForm, ADayFirstClaimTimeIsNotReadAsAFutureMonth) {
    DeviceClock::Set(LocalDateTime{2027, 1, 3, 3, 12, 0});
    DeviceClock::SetCultureDateOrder(engine::DateOrder::DayFirst);
    Prefs::SetString("Reward_Claim_Datetime", "03/01/2027 03:11:59"); // 1 s ago
    Start();
    Play(14.8); // the check at 15 s finds 16 s
    ExpectReady(false);
    Play(5.4); // the check at 20 s finds 21 s
    ExpectReady(true);
    EXPECT_FALSE(engine::Log::Contains("unreadable"));
}

TEST_F(TimedRewardTest, StoredIndexIsTakenModuloTheTable) {
    Prefs::SetInt("Next_Reward_Index", 5);
    Start();
    // 5 % 3 = 2, the record of 20 diamonds; claiming it stores (2 + 1) % 3 = 0.
    EXPECT_EQ(panel->nextRewardIndex, 2);
    EXPECT_EQ(Amount(), "+20");
    Claim();
    EXPECT_EQ(Prefs::GetInt("Next_Reward_Index", -1), 0);
    EXPECT_EQ(Amount(), "+5");
}

TEST_F(TimedRewardTest, EmptyTableGrantsNothingAndLogs) {
    table.rewards.clear();
    Prefs::SetInt("Next_Reward_Index", 3);
    Start();
    EXPECT_EQ(Amount(), "+0");
    Claim();
    EXPECT_TRUE(engine::Log::Contains(DailyRewardDataBase::kEmptyTableLine));
    EXPECT_EQ(LoggedCount("G?nl?k Diamon ?d?l? al?nd?."), 0);
    // An empty table leaves nothing to take a modulo by, so the stored 3 becomes 0. The claim
    // still leaves the panel waiting, although nothing was granted.
    EXPECT_EQ(Prefs::GetInt("Next_Reward_Index", -1), 0);
    ExpectReady(false);
}

struct CountdownCase {
    const char* name;
    double seconds;
    const char* text;
};

class CountdownTextTest : public testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTextTest, Formats) {
    EXPECT_EQ(DailyRewards::CountdownText(GetParam().seconds), GetParam().text);
}

// Whole days are dropped, so 25 hours show as 1. The span is first rounded to milliseconds, which
// carries 59.9996 into the next minute; after that part seconds are cut, so 0.7 shows 0.
INSTANTIATE_TEST_SUITE_P(Spans, CountdownTextTest,
                         testing::Values(CountdownCase{"TwentyFiveHours", 25 * 3600, "01:00:00"},
                                         CountdownCase{"HoursMinutesSeconds", 3661, "01:01:01"},
                                         CountdownCase{"RoundsToTheMillisecond", 59.9996, "00:01:00"},
                                         CountdownCase{"PartOfASecond", 0.7, "00:00:00"},
                                         CountdownCase{"Zero", 0, "00:00:00"},
                                         CountdownCase{"NegativeIsZero", -30, "00:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The table as the reward panel's grant reads it.
struct WrapCase {
    const char* name;
    int stored, amount;
};

class TableTest : public testing_support::EngineTest {};
class StoredIndexTest : public TableTest, public testing::WithParamInterface<WrapCase> {};

// Both lookups wrap: 4 gives record 1, 10 diamonds. In C++ -1 % 3 is -1, so a negative index takes
// more than a plain modulo to reach record 2, 20 diamonds.
TEST_P(StoredIndexTest, RecordAtTheStoredIndex) {
    DailyRewardDataBase db = Table({5, 10, 20});
    Prefs::SetInt("Next_Reward_Index", GetParam().stored);
    const Reward* r = db.RewardAtStoredIndex();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Amount, GetParam().amount);
    EXPECT_EQ(db.GetReward(GetParam().stored).Amount, GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Indices, StoredIndexTest,
                         testing::Values(WrapCase{"First", 0, 5}, WrapCase{"Last", 2, 20},
                                         WrapCase{"PastTheEnd", 4, 10}, WrapCase{"Negative", -1, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two lookups report an empty table differently: a null pointer with a log line, against a
// record with Amount 0. Callers of RewardAtStoredIndex must therefore test for null.
TEST_F(TableTest, EmptyTableHasNoRecord) {
    DailyRewardDataBase db;
    EXPECT_EQ(db.RewardAtStoredIndex(), nullptr);
    EXPECT_TRUE(engine::Log::Contains(DailyRewardDataBase::kEmptyTableLine));
    EXPECT_EQ(db.GetReward(0).Amount, 0);
}

TEST(TimedRewardTable, ShippedTableLoads) {
    game::RegisterGameTypes();
    engine::AssetStore store;
    store.LoadFolder(testing_support::ShippedDataDir() / DailyRewardDataBase::kFolder);
    auto tables = store.Folder<DailyRewardDataBase>(DailyRewardDataBase::kFolder);
    ASSERT_EQ(tables.size(), 1u);
    // An empty table would let the loop below pass without checking a single record, hence a fatal
    // check first.
    ASSERT_GT(tables[0]->rewardsCount(), 0);
    for (const Reward& r : tables[0]->rewards) {
        EXPECT_EQ(r.type, RewardType::DIAMOND);
        EXPECT_GT(r.Amount, 0);
    }
}

} // namespace
