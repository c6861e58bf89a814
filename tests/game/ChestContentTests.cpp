// The content check of the chest screen (a code-built screen with one part spoiled at a time)
// and of the level end (the shipped WORLDS with one part of its wiring taken away).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "core/Managers/GameManager.h"
#include "game/ContentCheckChest.h"
#include "game/StartGame.h"
#include "rewards/RewardManager.h"
#include "tests/core/StartupFixture.h"
#include "tests/game/ChestContentFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Problems.h"

namespace {

using game::CheckChestAndLevelEnd;
using Screen = chest_testing::ChestScreen;

using testing_support::Joined;

// Runs the check anew on the engine's present state, so it has to be called after the spoiling.
// `expected` is a pattern, in which the dot of "ChestRewardManager.ChestRewardButton" stands for
// any character.
testing::AssertionResult Reports(const engine::Engine& e, const char* expected) {
    return testing_support::HasProblem(CheckChestAndLevelEnd(e), expected);
}

// ---------------- the chest screen ----------------

class ChestScreenCheck : public testing_support::EngineTest {
protected:
    // Built in the body because it needs the engine `e` of the base class. The reward panel is
    // left out here, so each test decides whether there is one.
    ChestScreenCheck() { s = chest_testing::MakeChestScreen(e); }
    // The reward panel the chests' videos go through.
    void AddPanel() { e.CreateObject("RewardPanel")->AddComponent<game::RewardManager>(); }
    // The game keeps references in statics, which outlive this test's engine; without the reset
    // the next test in the process would start with them.
    ~ChestScreenCheck() override { game::ResetGameStatics(); }
    chest_testing::ChestScreen s;
};

// The baseline for the faults below: as the untouched screen gives no problem line, a line
// reported there comes from the spoiling.
TEST_F(ChestScreenCheck, ACompleteScreenHasNoProblems) {
    AddPanel();
    EXPECT_EQ(Joined(CheckChestAndLevelEnd(e)), "");
}

// `expected` may start in the middle of a problem line, such as at the tail of an object's path.
// `withPanel` is turned off by the one case whose fault is the missing panel.
struct ChestFault {
    const char* name;
    std::function<void(chest_testing::ChestScreen&, engine::Engine&)> spoil;
    const char* expected;
    bool withPanel = true;
};

class ChestScreenFault : public ChestScreenCheck, public testing::WithParamInterface<ChestFault> {};

// The panel goes in before the spoiling, so that a case meets an otherwise complete screen.
TEST_P(ChestScreenFault, IsReported) {
    if (GetParam().withPanel) AddPanel();
    GetParam().spoil(s, e);
    EXPECT_TRUE(Reports(e, GetParam().expected));
}

// Each case changes one thing on a screen of three chests and three rows. Removing the last row,
// for example, leaves 2 rows for 3 chests, and those numbers appear in the expected text.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChestScreenFault,
    testing::Values(
        ChestFault{"fewerRowsThanChests", [](Screen& s, engine::Engine&) { s.meter->chestRewards.pop_back(); },
                   "\"ChestHolder\" has 2 content rows for 3 chests"},
        ChestFault{"noChests", [](Screen& s, engine::Engine&) { s.meter->chests.clear(); }, "\"ChestHolder\" has no chests"},
        ChestFault{"chestGone", [](Screen& s, engine::Engine&) { s.meter->chests[1].Reset(); }, "chest 1 is missing"},
        ChestFault{"chestButtonUnwired", [](Screen& s, engine::Engine&) { s.meter->chestRewardButton->onClick = {}; },
                   "chest button does not call ChestRewardManager.ChestRewardButton"},
        ChestFault{"noClaimButton", [](Screen& s, engine::Engine&) { s.chests[0]->chestClaimButton.Reset(); },
                   "\"ChestScreen/Chest0\" has no claim button"},
        ChestFault{"videoButtonUnwired",
                   [](Screen& s, engine::Engine&) { s.chests[2]->chestRewardedButton->GetComponent<engine::Button>()->onClick = {}; },
                   "Chest2\": its video button does not call ChestRewardChest.ChestButton"},
        ChestFault{"labelWithoutHolder",
                   [](Screen& s, engine::Engine&) { s.chests[1]->rewardCompassText->object().SetParent(nullptr); },
                   "Chest1\" has no compass label in a holder"},
        ChestFault{"closedLookWithoutAnimator", [](Screen& s, engine::Engine& e) { s.chests[0]->chestClose = e.CreateObject("Plain"); },
                   "Chest0\" has no closed look with an animator"},
        ChestFault{"listsItselfAmongTheOthers",
                   [](Screen& s, engine::Engine&) { s.chests[0]->otherChests[0] = s.chests[0]; },
                   "Chest0\" does not list each other chest of its screen once"},
        ChestFault{"listsAChestOfAnotherScreen",
                   [](Screen& s, engine::Engine& e) {
                       // The stray chest is a real one but not in the meter's list. Chest 0 then
                       // names the stray and chest 2, so its list still has the right length while
                       // chest 1 is absent from it.
                       s.chests[0]->otherChests[0] = e.CreateObject("Stray")->AddComponent<game::ChestRewardChest>();
                   },
                   "Chest0\" does not list each other chest of its screen once"},
        ChestFault{"noScreen", [](Screen& s, engine::Engine&) { s.chests[2]->chestRewardPanel.Reset(); },
                   "Chest2\" does not know its chest screen"},
        ChestFault{"noRewardPanel", [](Screen&, engine::Engine&) {}, "need a reward panel for their videos", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------- the level end on WORLDS ----------------

class LevelEndCheck : public testing_support::EngineTest {
protected:
    // The order counts: statics are cleared first, the sorting layers are set before a scene is
    // loaded, and `gm` is read last, since the static Instance refers to the map's manager only
    // after scene 1 is in.
    LevelEndCheck() : svc(startup_testing::Settings(), e) {
        game::ResetGameStatics();
        e.SetSortingLayers({"Default", "StoryCanvas"});
        files = game::StartGame(e, svc, testing_support::ShippedDataDir());
        e.LoadSceneNow(1);
        gm = game::GameManager::Instance.Get();
    }
    ~LevelEndCheck() override { game::ResetGameStatics(); }
    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
    // Checked for null in the test body, because the ASSERT macros of GoogleTest return from the
    // function and cannot be used in a constructor.
    game::GameManager* gm = nullptr;
};

// `spoil` gets the manager alone, as each fault here is a changed reference in it.
struct LevelEndFault {
    const char* name;
    std::function<void(game::GameManager&)> spoil;
    const char* expected;
};

class LevelEndFaultOnWorlds : public LevelEndCheck, public testing::WithParamInterface<LevelEndFault> {};

// The check runs twice, before and after the spoiling. The first run stops the test if the shipped
// map already has a problem, as the second result would then prove little.
TEST_P(LevelEndFaultOnWorlds, IsReported) {
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(Joined(CheckChestAndLevelEnd(e)), "") << "the shipped map is sound";
    GetParam().spoil(*gm);
    EXPECT_TRUE(Reports(e, GetParam().expected));
}

// Two cases keep a reference set but point it at the wrong object: the panel becomes its own
// "Title" child, which holds no such button, and the home button becomes the shop button. They
// show that the check looks at what the buttons call and not just for null.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelEndFaultOnWorlds,
    testing::Values(
        LevelEndFault{"noPanel", [](game::GameManager& gm) { gm.nextMapPanel.Reset(); }, "no level-end panel nextMapPanel"},
        LevelEndFault{"panelWithoutItsButton",
                      [](game::GameManager& gm) { gm.nextMapExtremePanel.Reset(gm.nextMapExtremePanel->FindChild("Title")); },
                      "panel \"Canvas/NextMapExtremePanel/Title\" has no button that calls GameManager.MoveToVillageScene"},
        LevelEndFault{"noCloudCover", [](game::GameManager& gm) { gm.cloudsOpening.Reset(); }, "no cloud cover"},
        LevelEndFault{"homeButtonLeadsElsewhere", [](game::GameManager& gm) { gm.homeButton = gm.shopButton; },
                      "home button \"Canvas/TopBar/ShopButton\" does not call GameManager.MovetoMainCor"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
