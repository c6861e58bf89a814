// The chest meter and the chest screen: filling to the target, the dealt chests, the free chest
// once, the video chests and the screen's close.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/Managers/ShopManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Particles.h"
#include "platform/engine/UiImage.h"
#include "platform/services/SimulatedAdsMediation.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/RemoteDatas.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using engine::Prefs;
using game::ChestRewardChest;
using game::ChestRewardManager;
using Row = ChestRewardManager::ChestRewards;

// Drives the chest meter and the chest screen through a scene put together in code. OpenMap sets
// the economy, opens the map and has BuildChest wire the meter to three chests; Visit then fills
// the meter and presses its button, which deals the content rows to the chests. The tests tap
// chests, advance simulated time and read the outcome from Prefs, from the objects' active flags
// and from the journal of sent events. Stored flags decide the course of a test, so they are
// written before OpenMap: ChestRewardReady lets progress count, and ChestRewardedFreeJustOnce
// tells whether the free chest is already spent.
class ChestReward : public rewards_testing::RewardsTest {
protected:
    // The meter counts progress only while ChestRewardReady is set, so it is set here for the
    // whole fixture. A test that needs the unready meter overwrites it in its body, before
    // OpenMap.
    ChestReward() {
        meterController.parameters = {{"RewardedFull", engine::AnimatorParameterType::Trigger}};
        meterController.states = {{"Empty"}, {"Full"}};
        chestController.states = {{"Idle"}, {"ChestClose"}, {"ClaimButton"}};
        Prefs::SetInt("ChestRewardReady", 1);
    }

    // The economy is static and the meter takes its target from it on loading, so it has to be
    // written before Open. A later change would leave targetNumber as it was.
    void OpenMap(int economy = 0) {
        game::RemoteDatas::economy = economy;
        rewards_testing::SceneParts parts;
        parts.extra = [this] { BuildChest(); };
        Open(1, parts);
    }

    // Fills in the parts of the meter that the opened scene already holds. The order matters: the
    // screen and the noThanks button come before the chests, because MakeChest hands both to every
    // chest.
    void BuildChest() {
        meter = e.FindObjectOfType<ChestRewardManager>(true);
        auto* holder = &meter->object();
        meter->targetText = e.CreateObject("Target", holder)->AddComponent<engine::Text>();
        meter->targetFill = e.CreateObject("Fill", holder)->AddComponent<engine::Image>();
        meter->openHolder = Hidden("Open", holder);
        meter->notificationHolder = Hidden("Notification", holder);
        meter->chestRewardButton = e.CreateObject("ChestButton", holder)->AddComponent<engine::Button>();
        // Starts disabled, so that finding it enabled later proves that the full meter did it. The
        // effect's playOnActivation is off for the same reason.
        meter->chestRewardButton->SetEnabled(false);
        meter->chestAnim = holder->AddComponent<engine::Animator>();
        meter->chestAnim->controller = &meterController;
        meter->effect = e.CreateObject("Effect", holder)->AddComponent<engine::ParticleEffect>();
        meter->effect->playOnActivation = false;

        screen = e.CreateObject("ChestScreen");
        noThanks = e.CreateObject("NoThanks", screen)->AddComponent<engine::Button>();
        for (auto& chest : chests) chest = MakeChest();
        // Linking needs a second pass, since every chest must exist before it can be listed. Each
        // chest ends with the two others and never itself.
        for (auto* chest : chests)
            for (auto* other : chests)
                if (other != chest) chest->otherChests.emplace_back(other);
        for (auto* chest : chests) meter->chests.emplace_back(chest);
        // The meter gets its own copy of the rows. A test changes `rows` before OpenMap, or
        // meter->chestRewards afterwards.
        meter->chestRewards = rows;
    }

    engine::Object* Hidden(const std::string& name, engine::Object* parent) {
        auto* o = e.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    ChestRewardChest* MakeChest() {
        auto* o = e.CreateObject("Chest", screen);
        auto* c = o->AddComponent<ChestRewardChest>();
        c->chestClaimButton = Hidden("Claim", o);
        c->chestRewardedButton = Hidden("Video", o);
        c->chestClaimButtonAnim = c->chestClaimButton->AddComponent<engine::Animator>();
        c->chestClaimButtonAnim->controller = &chestController;
        // Each label inside its own holder.
        auto label = [&](const std::string& name) {
            // The holder starts hidden while the text object inside it stays active. That is why
            // Shown for a label asks the parent and not the label itself.
            return e.CreateObject(name, Hidden(name + "Holder", o))->AddComponent<engine::Text>();
        };
        c->rewardDiamondText = label("DiamondLabel");
        c->rewardCompassText = label("CompassLabel");
        c->rewardMagnifyText = label("MagnifyLabel");
        c->diamondPref = Hidden("DiamondIcon", o);
        c->compassPref = Hidden("CompassIcon", o);
        c->magnifyPref = Hidden("MagnifyIcon", o);
        c->chestClose = e.CreateObject("Closed", o);
        c->chestClose->AddComponent<engine::Animator>()->controller = &chestController;
        c->chestOpened = Hidden("Opened", o);
        c->noThanks = noThanks;
        c->chestRewardPanel = screen;
        return c;
    }

    // The player fills the meter and presses its button.
    void Visit() {
        // ProgressCount with an argument sets the absolute progress and does not add to it. The
        // button empties the meter again, so Visit can be repeated within one test.
        meter->ProgressCount(meter->targetNumber);
        meter->ChestRewardButton();
    }

    static Row Contents(const ChestRewardChest* c) { return {c->diamondCount, c->compassCount, c->magnifyCount}; }
    // Packs a row into one number by decimal places: {4, 0, 0} gives 400, {0, 2, 0} gives 20 and
    // {0, 0, 3} gives 3. Keys stay distinct only while the compass and magnify counts are below
    // 10.
    static int Key(const Row& r) { return r.diamondCount * 100 + r.compassCount * 10 + r.magnifyCount; }
    static bool Shown(const engine::Ref<engine::Text>& label) { return label->object().parent()->activeSelf(); }
    static bool Shown(const engine::Ref<engine::Object>& o) { return o->activeSelf(); }

    // Counts the "Buttons" events of one type. The size check comes first so that args is not read
    // past its end, and the semicolon in the search text keeps a name from matching a longer one
    // that begins with it.
    int Events(const std::string& name) {
        int n = 0;
        for (auto& c : svc.journalEventAnalytics()->calls().All())
            n += c.name == "SendEvent" && c.args.size() == 2 && c.args[0] == "Buttons" &&
                 c.args[1].find("Type=" + name + ";") != std::string::npos;
        return n;
    }

    engine::AnimatorController meterController, chestController;
    // Each row holds a single kind of reward in a count of its own, so one non-zero count is
    // enough to tell which row a chest was dealt.
    std::vector<Row> rows{{4, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    ChestRewardManager* meter = nullptr;
    engine::Object* screen = nullptr;
    engine::Button* noThanks = nullptr;
    std::array<ChestRewardChest*, 3> chests{};
};

// ---------------- the meter ----------------

struct TargetCase {
    const char* name;
    int economy;
    int target;
};

class ChestMeter : public ChestReward, public testing::WithParamInterface<TargetCase> {};

// Walks the meter to one below the target, onto it and one past it. With a target of 25 the calls
// ask for 24, 25 and 26, and the last must leave both the stored value and the text at 25.
TEST_P(ChestMeter, FillsToTheEconomysTargetThenRefuses) {
    const TargetCase& c = GetParam();
    OpenMap(c.economy);
    const std::string full = std::to_string(c.target) + "/" + std::to_string(c.target);
    EXPECT_EQ(meter->targetNumber, c.target);
    EXPECT_EQ(meter->targetText->text, "0/" + std::to_string(c.target));

    meter->ProgressCount(c.target - 1);
    EXPECT_FALSE(meter->openHolder->activeSelf());
    EXPECT_FALSE(meter->chestRewardButton->enabled());
    meter->ProgressCount(meter->ProgressCount() + 1);
    EXPECT_EQ(meter->targetText->text, full);
    EXPECT_FLOAT_EQ(meter->targetFill->fillAmount(), 1.0f);
    EXPECT_TRUE(meter->chestAnim->GetTrigger("RewardedFull"));
    EXPECT_TRUE(meter->effect->isPlaying());
    EXPECT_TRUE(meter->openHolder->activeSelf());
    EXPECT_TRUE(meter->chestRewardButton->enabled());
    // The notification comes with a delay: it is still hidden right after the filling and must be
    // shown once 1.2 seconds have passed.
    EXPECT_FALSE(meter->notificationHolder->activeSelf());
    Seconds(1.2);
    EXPECT_TRUE(meter->notificationHolder->activeSelf());

    meter->ProgressCount(meter->ProgressCount() + 1);
    EXPECT_EQ(Prefs::GetInt("ChestRewardProgress", 0), c.target);
    EXPECT_EQ(meter->targetText->text, full);
}

// The first field of each case becomes part of the test's name, where googletest wants unique
// names of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Economy, ChestMeter,
                         testing::Values(TargetCase{"Default", 0, 25}, TargetCase{"Economy1", 1, 50},
                                         TargetCase{"Economy2", 2, 25}),
                         startup_testing::CaseName{});

// With the meter not ready, the step from 3 to 4 is dropped, while a reset to 0 still goes
// through. The stored 3 is also shown on opening, so old progress is read even then.
TEST_F(ChestReward, BeforeTheMeterIsReadyOnlyZeroIsStored) {
    Prefs::SetInt("ChestRewardReady", 0);
    Prefs::SetInt("ChestRewardProgress", 3);
    OpenMap();
    meter->ProgressCount(meter->ProgressCount() + 1);
    EXPECT_EQ(Prefs::GetInt("ChestRewardProgress", 0), 3);
    EXPECT_EQ(meter->targetText->text, "3/25");
    meter->ProgressCount(0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("ChestRewardProgress", -1), 0);
    EXPECT_EQ(meter->targetText->text, "0/25");
}

TEST_F(ChestReward, AMeterGoneBeforeItsNotificationIsLeftAlone) {
    OpenMap();
    meter->ProgressCount(25);
    // Loading another scene destroys the meter while its notification is still pending. The 1.5
    // seconds that follow run past the delay, so a callback that touched the dead meter would show
    // up here.
    e.LoadSceneNow(0);
    Seconds(1.5);
    EXPECT_EQ(ChestRewardManager::instance.Get(), nullptr);
}

// ---------------- the chest screen ----------------

TEST_F(ChestReward, TheButtonEmptiesTheMeterAndDealsClosedChests) {
    OpenMap();
    meter->ProgressCount(25);
    meter->ChestRewardButton();
    EXPECT_EQ(Prefs::GetInt("ChestRewardProgress", -1), 0);
    EXPECT_EQ(meter->targetText->text, "0/25");
    EXPECT_FLOAT_EQ(meter->targetFill->fillAmount(), 0.0f);
    EXPECT_FALSE(meter->chestAnim->GetTrigger("RewardedFull"));
    EXPECT_TRUE(meter->chestAnim->IsInState("Empty"));
    EXPECT_FALSE(meter->openHolder->activeSelf());
    EXPECT_FALSE(meter->chestRewardButton->enabled());
    EXPECT_FALSE(gm->storyMenuButton->object().activeSelf());
    EXPECT_EQ(Events("ChestClicked"), 1);
    std::set<int> dealt;
    for (auto* c : chests) {
        dealt.insert(Key(Contents(c)));
        EXPECT_TRUE(Shown(c->chestClose));
        EXPECT_FALSE(Shown(c->chestOpened));
        EXPECT_TRUE(Shown(c->chestClaimButton)) << "the free chest is still to be had";
        EXPECT_FALSE(Shown(c->chestRewardedButton));
        EXPECT_FALSE(Shown(c->rewardDiamondText) || Shown(c->rewardCompassText) || Shown(c->rewardMagnifyText));
    }
    // The set drops duplicates, so equality with all three keys proves that each row went to
    // exactly one chest, whatever the order.
    EXPECT_EQ(dealt, (std::set<int>{400, 20, 3}));
    auto* compassChest = chests[0];
    for (auto* c : chests)
        if (c->compassCount == 2) compassChest = c;
    // The texts are written on dealing, zero counts included, although their holders stay hidden
    // until the chest is opened.
    EXPECT_EQ(compassChest->rewardCompassText->text, "+2 <sprite=2>");
    EXPECT_EQ(compassChest->rewardDiamondText->text, "+0 <sprite=1>");
    EXPECT_EQ(compassChest->rewardMagnifyText->text, "+0 <sprite=0>");

    // The screen's exit gives the map back.
    meter->openedChestCount = 2;
    // The count was set to 2 by hand, without opening chests, to show that the exit itself clears
    // it. Otherwise the next visit would start with chests already counted.
    meter->ExitButton();
    EXPECT_EQ(meter->openedChestCount, 0);
    EXPECT_TRUE(gm->storyMenuButton->object().activeSelf());
    EXPECT_FALSE(meter->notificationHolder->activeSelf());
}

// The chest screen keeps the hint tools from the player while it is open; its exit frees them
// and rewinds the meter's animator to its empty state.
TEST_F(ChestReward, TheScreenBlocksTheHintToolsAndItsExitFreesThemAndRewindsTheMeter) {
    OpenMap();
    // The shop has to exist before Visit, as pressing the meter's button is what blocks its tools.
    auto* shop = e.CreateObject("Shop")->AddComponent<game::ShopManager>();
    Visit();
    EXPECT_TRUE(shop->cantClickSkills);
    // The button has already left the animator in "Empty" with no trigger set. Moving it to "Full"
    // and setting the trigger gives the exit something to undo.
    meter->chestAnim->Play("Full");
    meter->chestAnim->SetTrigger("RewardedFull");
    meter->ExitButton();
    EXPECT_FALSE(shop->cantClickSkills);
    EXPECT_TRUE(meter->chestAnim->IsInState("Empty"));
    EXPECT_FALSE(meter->chestAnim->GetTrigger("RewardedFull"));
}

TEST_F(ChestReward, EveryOrderOfThreeRowsIsDealt) {
    OpenMap();
    // The fixed seed makes the run repeatable. Three rows have 3! = 6 orders, and with a fair
    // shuffle the chance of missing one of them in 200 visits is negligible.
    engine::Random::InitState(7);
    std::set<std::vector<int>> orders;
    for (int visit = 0; visit < 200; ++visit) {
        Visit();
        orders.insert({Key(Contents(chests[0])), Key(Contents(chests[1])), Key(Contents(chests[2]))});
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(ChestReward, FiveRowsDealThreeAndTooFewRowsAreLogged) {
    // Replaced before OpenMap, which copies the rows into the meter. The diamond counts 1 to 5 are
    // all different, so each one identifies its row.
    rows = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    OpenMap();
    engine::Random::InitState(3);
    std::set<int> seen;
    for (int visit = 0; visit < 50; ++visit) {
        Visit();
        std::set<int> dealt;
        for (auto* c : chests) dealt.insert(c->diamondCount);
        // Three different counts mean that no row was dealt twice in the same visit.
        EXPECT_EQ(dealt.size(), 3u);
        seen.insert(dealt.begin(), dealt.end());
    }
    EXPECT_EQ(seen.size(), 5u) << "every row gets its turn";

    // Two rows for three chests: the first two chests take them and the third gets none. The
    // marker value 99 shows that its old contents are not overwritten.
    meter->chestRewards = {{7, 0, 0}, {8, 0, 0}};
    chests[2]->diamondCount = 99;
    Visit();
    EXPECT_EQ(chests[2]->diamondCount, 99) << "a chest without a row keeps what it had";
    bool warned = false;
    for (auto& l : engine::Log::Captured()) warned |= l.text.find("content rows") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(ChestReward, TheFirstChestEverIsFreeAndTheOthersThenNeedVideos) {
    OpenMap();
    Visit();
    ChestRewardChest* free = chests[0];
    Row contents = Contents(free);
    free->ChestButton();
    EXPECT_TRUE(free->isOpened);
    EXPECT_FALSE(noThanks->interactable);
    EXPECT_EQ(meter->openedChestCount, 1);
    EXPECT_TRUE(free->chestClaimButtonAnim->IsInState("ClaimButton"));
    // A second chest tapped while the free one opens is a video chest.
    chests[1]->ChestButton();
    EXPECT_EQ(Popups().size(), 1u);
    // Closing the popup without watching must leave the second chest closed, so that the free one
    // remains the only opened chest.
    CloseLast();
    EXPECT_FALSE(chests[1]->isOpened);

    Seconds(0.3);
    for (auto* other : {chests[1], chests[2]}) {
        EXPECT_FALSE(Shown(other->chestClaimButton));
        EXPECT_TRUE(Shown(other->chestRewardedButton));
    }
    EXPECT_TRUE(free->chestClose->GetComponent<engine::Animator>()->IsInState("ChestClose"));
    EXPECT_EQ(Prefs::GetInt("ChestRewardedFreeJustOnce", 0), 0) << "written with the contents";
    EXPECT_EQ(Stored("Diamond") + Stored("CompassCount") + Stored("MagnifyingGlassCount"), 0);

    Seconds(1);
    EXPECT_EQ(Prefs::GetInt("ChestRewardedFreeJustOnce", 0), 1);
    EXPECT_EQ(Stored("Diamond"), contents.diamondCount);
    EXPECT_EQ(Stored("CompassCount"), contents.compassCount);
    EXPECT_EQ(Stored("MagnifyingGlassCount"), contents.magnifyCount);
    EXPECT_TRUE(Shown(free->chestOpened));
    EXPECT_FALSE(Shown(free->chestClose));
    EXPECT_TRUE(noThanks->interactable);
    // Longer than the two seconds after which a third video chest closes the screen, so a wrongly
    // started close would be seen.
    Seconds(2.5);
    EXPECT_TRUE(screen->activeSelf()) << "the free chest does not close the screen";

    free->ChestButton(); // opened: nothing
    EXPECT_EQ(Popups().size(), 0u);
    EXPECT_EQ(Stored("Diamond"), contents.diamondCount);

    // The next visit has no free chest.
    Visit();
    for (auto* c : chests) {
        EXPECT_FALSE(Shown(c->chestClaimButton));
        EXPECT_TRUE(Shown(c->chestRewardedButton));
    }
}

TEST_F(ChestReward, LeavingDuringTheFreeOpeningKeepsTheFreeChest) {
    OpenMap();
    Visit();
    chests[0]->ChestButton();
    // Falls between the tap and the moment the contents are stored. The scene change ends the
    // opening, and the second waited afterwards shows that nothing is given late. The flag stays
    // 0, so the player still has the free chest.
    Seconds(0.4);
    e.LoadSceneNow(0);
    Seconds(1);
    EXPECT_EQ(Prefs::GetInt("ChestRewardedFreeJustOnce", 0), 0);
    EXPECT_EQ(Stored("Diamond") + Stored("CompassCount") + Stored("MagnifyingGlassCount"), 0);
}

TEST_F(ChestReward, ThreeVideoChestsCloseTheScreenTwoSecondsAfterTheLast) {
    // With the free chest already spent, every chest of this visit needs a video.
    Prefs::SetInt("ChestRewardedFreeJustOnce", 1);
    OpenMap();
    Visit();
    ChestRewardChest* compassChest = nullptr;
    for (auto* c : chests)
        if (c->compassCount == 2) compassChest = c;
    ASSERT_NE(compassChest, nullptr);

    compassChest->ChestButton();
    // An assertion that stops the test, because WatchLast needs a popup to act on.
    ASSERT_EQ(Popups().size(), 1u);
    WatchLast();
    // A watched video opens the chest and stores its contents at once, without the staged wait of
    // the free chest. Only the label and icon of the reward it holds are shown.
    EXPECT_TRUE(compassChest->isOpened);
    EXPECT_FALSE(Shown(compassChest->chestRewardedButton));
    EXPECT_TRUE(Shown(compassChest->chestOpened));
    EXPECT_TRUE(Shown(compassChest->rewardCompassText));
    EXPECT_TRUE(Shown(compassChest->compassPref));
    EXPECT_FALSE(Shown(compassChest->rewardDiamondText) || Shown(compassChest->diamondPref));
    EXPECT_FALSE(Shown(compassChest->rewardMagnifyText) || Shown(compassChest->magnifyPref));
    EXPECT_EQ(Stored("CompassCount"), 2);
    EXPECT_EQ(Stored("Diamond") + Stored("MagnifyingGlassCount"), 0);

    for (auto* c : chests) {
        if (c == compassChest) continue;
        c->ChestButton();
        EXPECT_TRUE(screen->activeSelf()) << "open until the third chest";
        WatchLast();
        EXPECT_TRUE(c->isOpened);
    }
    EXPECT_EQ(Stored("Diamond"), 4);
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 3);
    // The count is already back at 0 when the third chest opens, while the screen itself stays for
    // about two more seconds.
    EXPECT_EQ(meter->openedChestCount, 0);
    Seconds(2.5);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(gm->storyMenuButton->object().activeSelf());
    EXPECT_FALSE(meter->notificationHolder->activeSelf());
}

struct FailedVideo {
    const char* name;
    // Only the rates 0 and 1 are used, so the outcome does not depend on chance. In the second
    // case the video fails to show even though its completion rate is 1.
    double completionRate;
    double displayFailureRate;
};

class ChestVideo : public ChestReward, public testing::WithParamInterface<FailedVideo> {};

// A failed video must cost nothing: no reward is stored, the chest is not counted and its video
// button stays. The same chest is then opened with a video that completes.
TEST_P(ChestVideo, AVideoWithoutRewardLeavesTheChestClosedForAnotherTry) {
    Prefs::SetInt("ChestRewardedFreeJustOnce", 1);
    OpenMap();
    Visit();
    ChestRewardChest* chest = chests[1];
    simAds().config().completionRate = GetParam().completionRate;
    simAds().config().displayFailureRate = GetParam().displayFailureRate;
    chest->ChestButton();
    WatchLast();
    EXPECT_FALSE(chest->isOpened);
    EXPECT_TRUE(Shown(chest->chestRewardedButton));
    EXPECT_TRUE(Shown(chest->chestClose));
    EXPECT_EQ(Stored("Diamond") + Stored("CompassCount") + Stored("MagnifyingGlassCount"), 0);
    EXPECT_EQ(meter->openedChestCount, 0);

    simAds().config().completionRate = 1;
    simAds().config().displayFailureRate = 0;
    Seconds(1);
    // Popups left over from the failed try are closed first, so that the next WatchLast acts on
    // the popup of the new tap.
    for (auto* p : Popups()) p->closeButton->onClick.Invoke();
    Frames(1);
    chest->ChestButton();
    WatchLast();
    EXPECT_TRUE(chest->isOpened);
}

INSTANTIATE_TEST_SUITE_P(Results, ChestVideo,
                         testing::Values(FailedVideo{"ClosedBeforeTheEnd", 0, 0}, FailedVideo{"ShowFailed", 1, 1}),
                         startup_testing::CaseName{});

} // namespace
