// Every grant into the stored wallet and tool counts stops at the largest int instead of
// wrapping around to a negative count.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "core/Managers/DiamondManager.h"
#include "core/Managers/ShopManager.h"
#include "missions/CasesMenu.h"
#include "rewards/AdsManager.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/DailyrewardManager.h"
#include "rewards/RewardManager.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using engine::Prefs;

// Declared ahead because GrantCase's function takes a WalletLimit&, while WalletLimit itself
// derives from a template over GrantCase, so neither can be defined first without it.
class WalletLimit;

// One route by which a count can grow. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores. The key is the stored count that the grant
// must raise, and the only one the test reads.
struct GrantCase {
    const char* name;
    const char* key;
    std::function<void(WalletLimit&)> grant;
};

void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

// The lambdas in the table below are not members, so what they need from the fixture is passed on
// through public methods here.
class WalletLimit : public rewards_testing::RewardsTest, public ::testing::WithParamInterface<GrantCase> {
public:
    // A grant made where no reward panel is live: straight into the store.
    void WithoutPanel() { game::RewardManager::instance = nullptr; }
    game::RewardManager& Panel() { return *panel; }
    engine::Engine& Engine() { return e; }
    void Run(double s) { Seconds(s); }
};

TEST_P(WalletLimit, AGrantAtTheTopOfTheCountHoldsThere) {
    const GrantCase& c = GetParam();
    Open(1);
    // Both starts share one opened scene, so a grant that creates a chest, wallet or shop creates
    // another on the second pass. From INT_MAX - 1 a grant of 20 must land on INT_MAX exactly;
    // from INT_MAX it must change nothing.
    for (int start : {INT_MAX - 1, INT_MAX}) {
        Prefs::SetInt(c.key, start);
        c.grant(*this);
        EXPECT_EQ(Prefs::GetInt(c.key, 0), INT_MAX) << "from " << start;
    }
}

// Callers leave two of the three counts at zero, so the chest pays out only the kind whose key the
// case checks.
game::ChestRewardChest* FreeChest(engine::Engine& e, int diamonds, int compasses, int magnifiers) {
    auto* chest = e.CreateObject("Chest")->AddComponent<game::ChestRewardChest>();
    chest->diamondCount = diamonds;
    chest->compassCount = compasses;
    chest->magnifyCount = magnifiers;
    return chest;
}

INSTANTIATE_TEST_SUITE_P(
    Grants, WalletLimit,
    ::testing::Values(
        GrantCase{"PanelDiamonds", "Diamond", [](WalletLimit& t) { t.Panel().Give10DiamondReward(); }},
        GrantCase{"PanelTwoCompasses", "CompassCount", [](WalletLimit& t) { t.Panel().GiveTwoCompassReward(); }},
        GrantCase{"VideoWithoutPanel", "MagnifyingGlassCount",
                  [](WalletLimit& t) {
                      t.WithoutPanel();
                      game::AdsManager::instance->ShowRewarded(6, "MagnifierHouse");
                      // The count is read as soon as the lambda returns, so the whole showing and
                      // its reward must fit in these seconds.
                      t.Run(3);
                  }},
        GrantCase{"LastCaseClaimWithoutPanel", "CompassCount",
                  [](WalletLimit& t) {
                      t.WithoutPanel();
                      game::GrantLastCaseReward();
                  }},
        GrantCase{"FreeChestDiamonds", "Diamond",
                  [](WalletLimit& t) {
                      FreeChest(t.Engine(), 20, 0, 0)->ChestFree();
                      t.Run(1);
                  }},
        GrantCase{"FreeChestMagnifiers", "MagnifyingGlassCount",
                  [](WalletLimit& t) {
                      FreeChest(t.Engine(), 0, 0, 2)->ChestFree();
                      t.Run(1);
                  }},
        GrantCase{"FreeChestThroughTheWallet", "Diamond",
                  [](WalletLimit& t) {
                      // Added before the chest opens, so the same 20 diamonds as in
                      // FreeChestDiamonds are granted with a wallet component present.
                      t.Engine().CreateObject("Wallet")->AddComponent<game::DiamondManager>();
                      FreeChest(t.Engine(), 20, 0, 0)->ChestFree();
                      t.Run(1);
                  }},
        GrantCase{"FreeChestCompassesThroughTheShop", "CompassCount",
                  [](WalletLimit& t) {
                      t.Engine().CreateObject("Shop")->AddComponent<game::ShopManager>();
                      FreeChest(t.Engine(), 0, 2, 0)->ChestFree();
                      t.Run(1);
                  }},
        GrantCase{"FreeChestMagnifiersThroughTheShop", "MagnifyingGlassCount",
                  [](WalletLimit& t) {
                      t.Engine().CreateObject("Shop")->AddComponent<game::ShopManager>();
                      FreeChest(t.Engine(), 0, 0, 2)->ChestFree();
                      t.Run(1);
                  }},
        GrantCase{"CalendarFirstDay", "MagnifyingGlassCount",
                  [](WalletLimit& t) {
                      // Set again on each pass, so both claims are made from the same day whatever
                      // the first one stored.
                      Prefs::SetInt("DayNumber", 0);
                      t.Engine().CreateObject("Calendar")->AddComponent<game::DailyrewardManager>()->Rewards();
                  }}),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

} // namespace
