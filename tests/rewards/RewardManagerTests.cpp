// The reward panel: each grant's keys, counters and effect, the timed reward's row, the
// tool purchase, the panel's creation, showing and closing, and the offer pop-ups.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "rewards/DailyReward/DailyRewards.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using engine::Prefs;
using game::RewardManager;
using game::UIItemsManager;
using rewards_testing::RewardsTest;
using rewards_testing::SceneParts;

// One grant method with the Prefs key it writes and the amount it adds. kind stays nullopt for
// diamonds, which are not announced as tools in either scene.
struct GrantCase {
    const char* name;
    void (*grant)(RewardManager&);
    const char* key;
    int amount;
    std::optional<UIItemsManager::UIType> kind; // announced on a map
};

class Grants : public RewardsTest, public ::testing::WithParamInterface<std::tuple<GrantCase, int>> {};

TEST_P(Grants, AddToTheKeyRefreshTheCountersAndAnnounceToolsOnMapsOnly) {
    const auto& [c, scene] = GetParam();
    Open(scene);
    // Starting from 4 tells adding from overwriting: TwoCompasses has to end at 6, where a plain
    // write would leave 2.
    Prefs::SetInt(c.key, 4);
    c.grant(*panel);
    EXPECT_EQ(Stored(c.key), 4 + c.amount);
    engine::Text* counter = std::string(c.key) == "Diamond"             ? diamondText
                            : std::string(c.key) == "CompassCount"      ? compassText
                                                                        : magnifierText;
    EXPECT_EQ(counter->text, std::to_string(4 + c.amount));
    EXPECT_EQ(RewardSounds(), 1);
    // The whole list is compared, so a second announcement, or one in scene 0, fails the test as
    // much as a lost one.
    std::vector<UIItemsManager::UIType> expected;
    if (c.kind && scene != 0) expected.push_back(*c.kind);
    EXPECT_EQ(raisedKinds, expected);
}

// TimedReward expects 5 because the test stores no row index and the grant then takes the first
// row of the fixture's table. The lambdas capture nothing, which is what lets them convert to the
// plain function pointer in GrantCase.
const GrantCase kGrantCases[] = {
    {"TenDiamonds", [](RewardManager& p) { p.Give10DiamondReward(); }, "Diamond", 10, std::nullopt},
    {"OneMagnifier", [](RewardManager& p) { p.GiveMagnifierReward(); }, "MagnifyingGlassCount", 1, UIItemsManager::UIType::MAGNIFIER},
    {"TwoMagnifiers", [](RewardManager& p) { p.GiveTwoMagnifierReward(); }, "MagnifyingGlassCount", 2,
     UIItemsManager::UIType::MAGNIFIER},
    {"OneCompass", [](RewardManager& p) { p.GiveCompassReward(); }, "CompassCount", 1, UIItemsManager::UIType::COMPASS},
    {"TwoCompasses", [](RewardManager& p) { p.GiveTwoCompassReward(); }, "CompassCount", 2, UIItemsManager::UIType::COMPASS},
    {"TimedReward", [](RewardManager& p) { p.GiveTimerReward(); }, "Diamond", 5, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Scenes, Grants, ::testing::Combine(::testing::ValuesIn(kGrantCases), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             // GoogleTest wants unique names without spaces or punctuation; the
                             // scene suffix keeps the two runs of a grant apart, as in
                             // OneCompassInScene0 and OneCompassInScene1.
                             return std::string(std::get<0>(info.param).name) + "InScene" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The grant looks up the row through the stored index on each call, so the loop can change the
// index without reopening the scene. With three rows, 4 wraps to row 1 (10 diamonds) and -1 to row
// 2 (15).
TEST_F(RewardsTest, TheTimedRewardReadsTheStoredRowWithoutAPanelLeavesTheIndex) {
    struct Case {
        const char* name;
        int index;
        int diamonds;
    } cases[] = {{"first row", 0, 5}, {"second row", 1, 10}, {"past the end wraps", 4, 10}, {"negative wraps", -1, 15}};
    Open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("Diamond", 0);
        Prefs::SetInt("Next_Reward_Index", c.index);
        panel->GiveTimerReward();
        EXPECT_EQ(Stored("Diamond"), c.diamonds);
        // The grant reads the index without advancing it or storing the wrapped value: 4 stays 4.
        // Moving on is the work of DailyRewards::OnClaimButtonClick.
        EXPECT_EQ(Prefs::GetInt("Next_Reward_Index", 0), c.index);
    }
}

TEST_F(RewardsTest, AnEmptyTimedRewardTableGrantsNothingAndLogs) {
    Open(1);
    table.rewards.clear();
    panel->GiveTimerReward();
    EXPECT_EQ(Stored("Diamond"), 0);
    EXPECT_TRUE(engine::Log::Contains(game::DailyRewardSystem::DailyRewardDataBase::kEmptyTableLine));
}

// The twenty diamonds leave as an event argument, which the fixture's handler just records, so the
// stored balance stays 0 here. The same call closes the house.
TEST_F(RewardsTest, TheDiamondHouseGrantRaisesTwentyAndAddsNothing) {
    Open(1, {.houses = {"FreeHouseDiamond"}});
    panel->Give20DiamondReward();
    EXPECT_EQ(raisedDiamonds, std::vector<int>{20});
    EXPECT_EQ(Stored("Diamond"), 0);
    EXPECT_TRUE(houses[0]->_isClosed);
    EXPECT_EQ(houses[0]->_closedText->text, "Closed");
}

// ---- purchase ----

struct BuyCase {
    const char* name;
    bool compass;
    int diamonds, price;
    int diamondsAfter, toolsAfter;
};

class Buying : public RewardsTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, NeedsTheMinimumAndThePrice) {
    const auto& c = GetParam();
    Open(1);
    // Taken before the balance changes: a refused purchase must not touch the counter, which then
    // still shows the text from opening and not the 9 or 12 just stored.
    std::string shown = diamondText->text;
    Prefs::SetInt("Diamond", c.diamonds);
    if (c.compass)
        panel->BuyCompass(c.price);
    else
        panel->BuyMagnifier(c.price);
    EXPECT_EQ(Stored("Diamond"), c.diamondsAfter);
    EXPECT_EQ(Stored(c.compass ? "CompassCount" : "MagnifyingGlassCount"), c.toolsAfter);
    EXPECT_EQ(RewardSounds(), c.toolsAfter);
    EXPECT_EQ(diamondText->text, c.toolsAfter ? std::to_string(c.diamondsAfter) : shown);
}

// The minimum is 10 diamonds for a magnifier and 15 for a compass, and it holds even when the
// price is lower: 9 diamonds at price 5 are refused. Past it, the price passed is what is taken,
// 50 - 7 = 43, and a price above the balance changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Prices, Buying,
    ::testing::Values(BuyCase{"MagnifierBelowTen", false, 9, 5, 9, 0},
                      BuyCase{"MagnifierAtTenForTen", false, 10, 10, 0, 1},
                      BuyCase{"MagnifierSubtractsThePricePassed", false, 50, 7, 43, 1},
                      BuyCase{"MagnifierPriceAboveTheBalance", false, 12, 20, 12, 0},
                      BuyCase{"CompassBelowFifteen", true, 14, 5, 14, 0},
                      BuyCase{"CompassAtFifteenForFifteen", true, 15, 15, 0, 1},
                      BuyCase{"CompassPriceAboveTheBalance", true, 16, 30, 16, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the panel ----

TEST_F(RewardsTest, OnAMapThePanelStartsHiddenAndHidesTheMapButtonsWhileShown) {
    Open(1);
    EXPECT_EQ(RewardManager::instance.Get(), panel);
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_TRUE(gm->homeButton->activeSelf());

    // The value changes while the panel is hidden, so the 12 seen next comes from the refresh that
    // activation triggers.
    Prefs::SetInt("Diamond", 12);
    panel->object().SetActive(true);
    EXPECT_EQ(diamondText->text, "12");
    EXPECT_FALSE(gm->storyMenuButton->object().activeSelf());
    EXPECT_FALSE(gm->homeButton->activeSelf());
    EXPECT_FALSE(gm->chestRewardedHolder->activeSelf());

    gm->house1Active = true;
    panel->CheckNumbers();
    EXPECT_FALSE(gm->homeButton->activeSelf()); // a house interior is open
    gm->house1Active = false;
    panel->CheckNumbers();
    EXPECT_TRUE(gm->storyMenuButton->object().activeSelf());
    EXPECT_TRUE(gm->homeButton->activeSelf());
    EXPECT_TRUE(gm->chestRewardedHolder->activeSelf());
}

TEST_F(RewardsTest, InTheStartSceneThePanelStaysShownAndCheckNumbersOnlyRefreshes) {
    Open(0);
    EXPECT_TRUE(panel->object().activeSelf());
    // Build makes no map parts for scene 0, so gm is null here and the test looks at the counters
    // alone.
    Prefs::SetInt("CompassCount", 3);
    panel->CheckNumbers();
    EXPECT_EQ(compassText->text, "3");
}

TEST_F(RewardsTest, ASecondPanelDestroysItself) {
    Open(1);
    auto* second = e.CreateObject("RewardPanel2")->AddComponent<RewardManager>();
    // The object is expected to be gone after the next frame, so it is watched through a Ref,
    // which tests false once its target is destroyed; the raw pointer would dangle.
    engine::Ref<engine::Object> secondObject(&second->object());
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(RewardManager::instance.Get(), panel);
}

// Names such as GiveOneDiamondReward open an offer, whereas Give10DiamondReward in the grant table
// pays at once. No pop-up is closed in between, so eight are open together, and the comparison
// relies on getting them back in the order they were opened.
TEST_F(RewardsTest, EveryOfferOpensItsOwnPopUpWithItsIdString) {
    Open(1);
    auto* chest = e.CreateObject("Chest");
    std::vector<std::function<void()>> openers = {
        [&] { panel->GiveOneDiamondReward(); },      [&] { panel->GiveOneMagnifierReward(); },
        [&] { panel->GiveOneCompassReward(); },      [&] { panel->GiveChestRewardsAds(1, 2, 3, chest); },
        [&] { panel->GiveTimerRewardAds(); },        [&] { panel->GiveTwoMagnifierRewardAds(); },
        [&] { panel->GiveTwoCompassRewardAds(); },   [&] { panel->Give20DiamondRewardAds(); },
    };
    for (auto& open : openers) open();
    auto popups = Popups();
    std::vector<std::pair<int, std::string>> ids;
    for (auto* p : popups) ids.emplace_back(p->_rewardedID, p->_rewardedVideoId);
    EXPECT_EQ(ids, (std::vector<std::pair<int, std::string>>{{1, "DiamondReward"},
                                                               {2, "MagnifierReward"},
                                                               {3, "CompassReward"},
                                                               {4, "ChestRewards"},
                                                               {5, "DailyRewards"},
                                                               {6, "MagnifierHouse"},
                                                               {7, "CompassHouse"},
                                                               {8, "DiamondHouse"}}));
    // Four more offers were opened after the chest's, so this also shows that they leave the
    // stored chest alone.
    EXPECT_EQ(RewardManager::_chest.Get(), chest);
}

TEST_F(RewardsTest, TheChestOfTheLastChestOfferIsKept) {
    Open(1);
    auto* first = e.CreateObject("Chest1");
    auto* second = e.CreateObject("Chest2");
    panel->GiveChestRewardsAds(0, 0, 0, first);
    panel->GiveChestRewardsAds(0, 0, 0, second);
    EXPECT_EQ(Popups().size(), 2u);
    EXPECT_EQ(RewardManager::_chest.Get(), second);
}

} // namespace
