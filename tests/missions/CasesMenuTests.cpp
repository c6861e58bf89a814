// The cases button, its menu of rows and claims, the case bar and the last claim's reward.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Helpers/UIHandler.h"
#include "tests/missions/StoryFixture.h"

namespace story_testing {
namespace {

// Works on the story scene of the base fixture, which supplies the manager, the cases button, the
// rows with their claims and the bar. Fields such as stories and withBar are set before OpenMap,
// so that the map is opened with them.
class CasesMenu : public StoryTest {
protected:
    // Opens and completes story i as a tap would.
    void Solve(int i) {
        // The order matters: a story is opened first and completed second, and each step raises
        // its own notification.
        manager->OpenStory(i);
        manager->CompleteStory(i);
    }
    // The bar shows progress by sliding its fill: x is -1022 with no claims and grows towards
    // -13.2 when all are claimed.
    float FillX() { return bar->fillProgress->anchoredPosition().x; }
};

TEST_F(CasesMenu, NotificationsRiseWithEachOpeningAndClaimAndClearWithTheMenu) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    // Opening raises the count to 1 and completing raises it to 2, so a story finished without a
    // look at the menu leaves two notifications.
    manager->OpenStory(0);
    EXPECT_EQ(Notifications(), 1);
    manager->CompleteStory(0);
    EXPECT_EQ(Notifications(), 2);
    EXPECT_TRUE(InState(mark, "OpenNotification"));
    EXPECT_EQ(EventCount("CaseComplete"), 1);

    // Goes through onClick and not OpenMenu, so the wiring of the button is tested as well.
    button->myButton->onClick.Invoke();
    EXPECT_TRUE(button->menuOpened);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(Notifications(), 0);
    EXPECT_TRUE(InState(mark, "CloseNotification"));
    // While the menu is open the tap targets of the map are hidden and the purchase panel flag is
    // raised. Closing has to undo both, or the map would stay blocked.
    EXPECT_FALSE(staticStar->activeSelf());
    EXPECT_FALSE(houseTap->activeSelf());
    EXPECT_TRUE(gm->isMouseOverPurchasePanel);

    button->closeMenuButton->onClick.Invoke();
    EXPECT_FALSE(button->menuOpened);
    EXPECT_TRUE(InState(menu, "CloseAnimation"));
    EXPECT_TRUE(houseTap->activeSelf());
    EXPECT_FALSE(gm->isMouseOverPurchasePanel);
    EXPECT_EQ(Notifications(), 0);
}

TEST_F(CasesMenu, AClaimClickedTwiceClaimsOnce) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    Solve(3);
    button->OpenMenu();
    Frames(2); // rows and claims start with the menu
    ASSERT_TRUE(claims[3]->button->interactable);
    ClickClaim(3);
    ClickClaim(3);
    // Skips the button, so the claim itself has to refuse a repeat and cannot rely on being hidden
    // or not interactable.
    claims[3]->OnClick(); // also straight through the operation
    EXPECT_EQ(Claimed(), 1);
    EXPECT_TRUE(Tick(3)->activeSelf());
    EXPECT_FALSE(claims[3]->object().activeSelf());
    EXPECT_EQ(claims[3]->greenSprite->color, (engine::Color{0.58f, 0.58f, 0.58f, 1}));
    // Row keys are made of the row number, a word and the record's own suffix, which keeps the
    // claims of different records apart.
    EXPECT_EQ(Prefs::GetInt("Row3Comp" + record.prefNameForItems, 0), 1);
    EXPECT_EQ(Prefs::GetInt("Row3sadd" + record.prefNameForItems, 0), 1);
    // A claimed story's claim stays shut when completed again.
    int notes = Notifications();
    // Completing a claimed story again must neither reopen its claim nor add a notification.
    manager->CompleteStory(3);
    EXPECT_FALSE(claims[3]->object().activeSelf());
    EXPECT_EQ(Notifications(), notes);
}

TEST_F(CasesMenu, OpeningTheMenuSortsClaimedRowsLastAndResetsTheList) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    // Marks two rows as claimed in the store before the menu opens. Of twelve rows the ten
    // unclaimed ones take places 0 to 9 and the claimed ones 10 and 11, both groups in their old
    // order, so Row1 comes first.
    Prefs::SetInt("Row0Comp" + record.prefNameForItems, 1);
    Prefs::SetInt("Row2Comp" + record.prefNameForItems, 1);
    button->OpenMenu();
    EXPECT_EQ(listContent->transform().position().y, -20);
    EXPECT_EQ(listContent->transform().position().x, 3);
    ASSERT_EQ(rowList->childCount(), 12);
    EXPECT_EQ(rowList->GetChild(10)->name(), "Row0");
    EXPECT_EQ(rowList->GetChild(11)->name(), "Row2");
    EXPECT_EQ(rowList->GetChild(0)->name(), "Row1");
}

TEST_F(CasesMenu, TheBarStepsPerClaimAndTheLastClaimGivesTwoCompassesWithoutAPanel) {
    stories = 16;
    OpenMap(Levels::CITY);
    // The handler and a tagged text are added so that the refresh after the reward can be seen on
    // a counter.
    e.CreateObject("UIHandler")->AddComponent<game::UIHandler>();
    auto* compassText = e.CreateObject("CompassText");
    compassText->SetTag("CompassText");
    auto* text = compassText->AddComponent<engine::Text>();
    Frames(1);
    for (int i = 0; i < 16; ++i) Solve(i);
    button->OpenMenu();
    Frames(2);
    for (int i = 0; i < 15; ++i) {
        ClickClaim(i);
        // Gives the fill time to slide to its new place before it is measured.
        Seconds(0.3);
        // With 16 stories a claim moves the fill by 63.05. After 15 claims it stands at -1022 +
        // 945.75 = -76.25, and the sixteenth brings it to -13.2.
        EXPECT_NEAR(FillX(), -1022 + 63.05f * static_cast<float>(i + 1), 0.01f) << "claim " << i;
    }
    EXPECT_EQ(bar->fillText->text, "15/16");
    // Fifteen of sixteen claims give nothing; the reward belongs to the last one alone.
    EXPECT_EQ(Prefs::GetInt("CompassCount", 0), 0);
    EXPECT_TRUE(button->menuOpened);
    ClickClaim(15);
    Seconds(0.3);
    EXPECT_NEAR(FillX(), -13.2f, 0.01f);
    EXPECT_EQ(bar->fillText->text, "16/16");
    EXPECT_EQ(Prefs::GetInt("CompassCount", 0), 2);
    EXPECT_EQ(text->text, "2"); // the counters are refreshed
    EXPECT_FALSE(button->menuOpened);
    EXPECT_FALSE(barHolder->activeSelf());
}

TEST_F(CasesMenu, WithoutACaseBarAClaimStillTicksButGrantsNothing) {
    // With a single story this claim is also the last one. The tick and the stored claim must work
    // without the bar, while the two compasses are not given.
    withBar = false;
    stories = 1;
    OpenMap(Levels::WORLDS);
    Frames(1);
    Solve(0);
    button->OpenMenu();
    Frames(2);
    ClickClaim(0);
    EXPECT_TRUE(Tick(0)->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Row0sadd" + record.prefNameForItems, 0), 1);
    EXPECT_EQ(Prefs::GetInt("CompassCount", 0), 0);
}

TEST_F(CasesMenu, OpeningTheMenuRedrawsTheBarFromTheStoredClaims) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    // Five claims of twelve: the full way of 1008.8 divided by 12 is about 84.07 a claim, so the
    // fill belongs at -1022 + 420.33 = -601.67. No time passes after opening, so it has to be
    // placed there directly.
    Prefs::SetInt("ProgressCurrentCase" + record.prefNameForItems, 5);
    button->OpenMenu();
    EXPECT_NEAR(FillX(), -601.67f, 0.01f);
    EXPECT_EQ(bar->fillProgress->anchoredPosition().y, 4);
    EXPECT_EQ(bar->fillText->text, "5/12");
    EXPECT_TRUE(barHolder->activeSelf());
}

TEST_F(CasesMenu, ABarWithNoStoriesStaysAtItsStart) {
    // With no stories the step per claim would be a division by zero. The bar must keep a finite
    // position even when a claim is reported to it.
    stories = 0;
    OpenMap(Levels::WORLDS);
    Frames(1);
    button->OpenMenu();
    EXPECT_EQ(FillX(), -1022);
    EXPECT_EQ(bar->fillText->text, "0/0");
    bar->CompleteCaseForProgress();
    Seconds(0.3);
    EXPECT_TRUE(std::isfinite(FillX()));
    EXPECT_EQ(FillX(), -1022);
}

TEST_F(CasesMenu, CaseStarsCycleThroughTheirList) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    // starCounter is the index of the star to open next, so after all six have been opened it is
    // back at 0.
    for (int i = 0; i < 6; ++i) button->OpenCaseStar();
    for (auto* s : stars) EXPECT_TRUE(s->activeSelf());
    EXPECT_EQ(button->starCounter, 0);
    stars[0]->SetActive(false);
    button->OpenCaseStar(); // the seventh is the first again
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_EQ(button->starCounter, 1);

    button->caseStar.resize(2);
    // An index of 5 in a list of 2 starts again at 0, opens that star and leaves the counter at 1.
    button->starCounter = 5; // beyond a shortened list
    button->OpenCaseStar();
    EXPECT_EQ(button->starCounter, 1);
    button->caseStar.clear();
    // Nothing to compare here: with an empty list the call has to return without touching an
    // element.
    button->OpenCaseStar();
}

// One economy value and the label text expected for it.
struct LabelCase {
    const char* name;
    int economy;
    const char* text;
};
class RewardLabel : public StoryTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(RewardLabel, FollowsTheEconomySetting) {
    game::RemoteDatas::economy = GetParam().economy;
    auto* o = e.CreateObject("Label");
    // Kept inactive while it is put together, so the label component starts at SetActive(true),
    // when both the economy value and the "scene" text are in place.
    o->SetActive(false);
    auto* text = o->AddComponent<engine::Text>();
    text->text = "scene";
    o->AddComponent<game::StoryTextDiamond>();
    o->SetActive(true);
    EXPECT_EQ(text->text, GetParam().text);
}

// Values 0 to 2 have a label of their own; 5 stands for the rest, where the text from the scene
// stays untouched. The name field becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Economy, RewardLabel,
                         testing::Values(LabelCase{"Zero", 0, "+2"}, LabelCase{"One", 1, "+2"},
                                         LabelCase{"Two", 2, "+1"}, LabelCase{"Other", 5, "scene"}),
                         [](const testing::TestParamInfo<LabelCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace story_testing
