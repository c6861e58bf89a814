/*
 * Plays pair mode through simulated pointer, keys and clock, and checks what appears on screen and
 * what Prefs keeps. A test fills specs or Prefs, calls Load() to build the scene, then runs frames
 * so the items have started before they are tapped. A tap marks an item; it is collected once a
 * second item of its kind is tapped, when its partner was found earlier, or when the Q signal
 * comes in development mode. It then rises, flies to its list entry and is stored as found. Prefs
 * survive a second Load(), which is how earlier visits are imitated.
 */
#include <gtest/gtest.h>

#include "core/Helpers/Compass.h"
#include "platform/tween/Tweens.h"
#include "tests/missions/PairModeFixture.h"

namespace pair_testing {
namespace {

using engine::Key;

// ---------------- marking and the signal ----------------

TEST_F(PairModeTest, TappedItemWaitsMarkedUntilTheSignalCollectsItInItsFrame) {
    // Q raises the signal in development mode alone, so without that mode the collection further
    // down could not happen.
    SKIP_WITHOUT_DEVELOPMENT_MODE();
    Load();
    Frames(2);
    Tap("Plum");
    // A full second without a signal shows that the mark neither times out nor collects by itself.
    Seconds(1);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Item("Plum")->_whiteCircle->activeSelf());
    EXPECT_EQ(Item("Plum")->_whiteCircle->transform().position(), Item("Plum")->transform().position());
    // Collecting switches the collider off at once, so an enabled collider means the item is still
    // uncollected.
    EXPECT_TRUE(Item("Plum")->_boxCollider->enabled);

    // Taken after the marking tap, so the check below sees just the haptics of the collection.
    std::size_t hapticsBefore = Haptics();
    e.device().SetKey(Key::Q, true);
    // The key is down for this single step, so the signal and the collection must both fit into
    // it.
    e.Step(0.03);
    e.device().SetKey(Key::Q, false);
    // Collected within the frame of the key.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Yeas(), 1);
    EXPECT_EQ(Haptics() - hapticsBefore, 1u);
    EXPECT_FALSE(Item("Plum")->_boxCollider->enabled);
}

// ---------------- the pairing ----------------

class PairingTest : public PairModeTest {
protected:
    // Two kinds with two items each, at four separate places so that a tap hits exactly one of
    // them. The constructor runs before the test body, so a test can still change these values
    // ahead of Load().
    PairingTest() {
        specs = {{"Apple1", "Apple", {-2, 1, 0}}, {"Apple2", "Apple", {-1, -1, 0}},
                 {"Pear1", "Pear", {1, 1, 0}},    {"Pear2", "Pear", {2, -1, 0}}};
        numberOfItems = 4;
    }
    bool Marked(const std::string& name) { return Item(name)->_whiteCircle->activeSelf(); }
    // Read from the collider and not from activeSelf(), because a collected item stays active
    // while it flies to the list.
    bool Collected(const std::string& name) { return !Item(name)->_boxCollider->enabled; }
};

TEST_F(PairingTest, TheSecondItemOfAKindCollectsBothInOneFrameWithoutAnyKey) {
    Load();
    Frames(2);
    // Child 1 of the entry holds the count text and child 5 the tick. Child 1 comes before the
    // diamond, so its index still holds after the diamond has left; the tick's does not, which is
    // why it is fetched now.
    Object* root = Item("Apple1")->targetUI->object().parent();
    Object* tick = root->GetChild(5); // the diamond (child 4) leaves the entry when the kind completes
    Tap("Apple1");
    Seconds(2);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(Marked("Apple1"));

    // Press and release are sent by hand, in a frame each, because the test tells apart what
    // happens in the two.
    engine::Vec2 at = cam->WorldToScreenPoint(Item("Apple2")->transform().position()).xy();
    e.device().SetMouse(at, true);
    e.Step(testing_support::kFrame); // the press: the pair is made
    EXPECT_FALSE(Collected("Apple1"));
    EXPECT_FALSE(Collected("Apple2"));
    e.device().SetMouse(at, false);
    e.Step(testing_support::kFrame); // both collected in this frame
    EXPECT_TRUE(Collected("Apple1"));
    EXPECT_TRUE(Collected("Apple2"));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Yeas(), 2);

    Seconds(3);
    EXPECT_EQ(root->GetChild(1)->GetComponent<engine::Text>()->text, "2/2");
    EXPECT_TRUE(tick->activeSelf());
    // The diamond is paid once for the completed kind, not once for each of its two items.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 1);
    EXPECT_TRUE(Item("Pear1")->_boxCollider->enabled);
}

TEST_F(PairingTest, AnItemOfAnotherKindLetsTheWaitingOneGoAndWaitsInstead) {
    Load();
    Frames(2);
    Tap("Apple1");
    Seconds(0.5);
    Tap("Pear1");
    EXPECT_FALSE(Marked("Apple1"));
    EXPECT_FALSE(Item("Apple1")->waiting());
    EXPECT_TRUE(Marked("Pear1"));
    // The let-go item's shake is over, back at its own rotation; the new one's goes on.
    EXPECT_NEAR(Item("Apple1")->transform().localRotation().z, 0, 1e-4);
    EXPECT_TRUE(tween::IsTweening(Item("Pear1")->transform()));
    EXPECT_FALSE(tween::IsTweening(Item("Apple1")->transform()));

    Tap("Apple2"); // lets Pear1 go: one apple marked, no pair
    // The wait shows that Apple1, let go earlier, is not remembered as half of a pair: Apple2 now
    // waits alone.
    Seconds(2);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(Marked("Pear1"));
    // Apple2 is still marked, so this tap completes the apples and both are collected, which makes
    // the count 2.
    Tap("Apple1");
    Seconds(1);
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(Collected("Apple1"));
    EXPECT_TRUE(Collected("Apple2"));
    EXPECT_FALSE(Collected("Pear1"));
}

TEST_F(PairingTest, TappingTheMarkedItemAgainMakesNoPair) {
    Load();
    Frames(2);
    // Compared by kind alone, the second tap would match Pear2 with itself; the pair needs two
    // different items.
    Tap("Pear2");
    Tap("Pear2");
    Tap("Pear2");
    Seconds(2);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(pm->isItemPaired);
    // Pear2 is still waiting after its three taps, so one tap on its partner is enough.
    Tap("Pear1");
    Seconds(1);
    EXPECT_EQ(Count(), 2);
}

TEST_F(PairingTest, ItemsWriteTheirEntrysTotalAndTheFoundOnesCountAtALoadWhereALonePartnerNeedsNoPair) {
    // With no totals stored beforehand, the 2 read from AppleTargetTotal below must have been
    // written by the items themselves.
    storeTotals = false;
    Load();
    Frames(2);
    Object* apples = Item("Apple1")->targetUI->object().parent();
    auto text = [](Object* root) { return root->GetChild(1)->GetComponent<engine::Text>()->text; };
    // The waits of 0.9 and 0.2 seconds lie on either side of the one-second mark at which the
    // entry fills in.
    Seconds(0.9);
    EXPECT_FALSE(apples->GetChild(5)->activeSelf());
    Seconds(0.2); // the entry shows its counts a second after the start
    EXPECT_EQ(text(apples), "0/2");
    EXPECT_FALSE(apples->GetChild(5)->activeSelf());
    EXPECT_EQ(Prefs::GetInt("AppleTargetTotal"), 2);

    // A found key is the object name followed by the item's id, and here the id is # and the name
    // again. It has to be stored before Load() so that the item starts as found.
    Prefs::SetInt("Pear1#Pear1", 1); // found on an earlier visit
    Load();
    Frames(2);
    Seconds(1.1);
    // Looked up again after the second Load(); the pointers from the first one belong to the
    // earlier scene.
    Object* pears = Item("Pear1")->targetUI->object().parent();
    Object* tick = pears->GetChild(5);
    EXPECT_EQ(Item("Pear1")->targetUI->MyCount, 1);
    EXPECT_EQ(text(pears), "1/2");
    Tap("Pear2"); // the last of its kind: no partner needed
    Seconds(3);
    // Pear1 was found before this load, so it is missing from Count(), while the entry's 2/2
    // includes it.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(text(pears), "2/2");
    EXPECT_TRUE(tick->activeSelf());
}

TEST_F(PairingTest, APairShowsOnePopUpWithTheCountBothMakeAndTheNextPressTakesIt) {
    Load();
    Object* popUp = PopUpTemplate();
    for (auto* i : items) i->_popUpItems = popUp;
    Frames(2);
    // Finds pop-ups by their text named Count under a parent named popUpInstantiate, so one pop-up
    // gives one entry in the result.
    auto shown = [&] {
        std::vector<Object*> all;
        for (auto* t : e.FindObjectsOfType<engine::Text>())
            if (t->object().parent() && t->object().parent()->name() == "popUpInstantiate" && t->object().name() == "Count")
                all.push_back(t->object().parent());
        return all;
    };
    Tap("Apple1");
    Tap("Apple2");
    Seconds(0.4); // both have risen
    auto popUps = shown();
    // Stops the test here if the number is wrong, since the lines below index the first element.
    ASSERT_EQ(popUps.size(), 1u);
    // The single pop-up already counts both apples; one pop-up per item would have shown 1/2 as
    // well.
    EXPECT_EQ(popUps[0]->GetChild(2)->GetComponent<engine::Text>()->text, "2/2");
    EXPECT_EQ(popUps[0], pm->_popUpItem.Get());

    // A press near the screen's corner is enough: the pop-up goes without being hit itself.
    Tap(engine::Vec2{1, 1});
    EXPECT_TRUE(shown().empty());
}

TEST_F(PairingTest, TheSearchListHoldsTheUnfoundItemsAndLosesEachCollected) {
    Prefs::SetInt("Pear2#Pear2", 1); // found on an earlier visit
    Prefs::SetInt("CompassOpened", 1);
    Prefs::SetInt("CompassCount", 3);
    // Step 5 lies past the first run, so no gift changes the three compasses stored above.
    Prefs::SetInt("TutorialNumber", 5);
    Load();
    auto* compass = e.CreateObject("Compass")->AddComponent<game::Compass>();
    auto* ref = e.CreateObject("Ref");
    ref->transform().SetPosition({-1, -1, 0}); // on Apple2
    pm->refPos = &ref->transform();
    Frames(2);
    std::vector<std::string> listed;
    for (auto& t : pm->itemListAll) listed.push_back(t->object().name());
    // Pear2 is left out because it is stored as found; the others keep the order of specs.
    EXPECT_EQ(listed, (std::vector<std::string>{"Apple1", "Apple2", "Pear1"}));

    pm->CompassButton();
    // Ref stands on Apple2, distance 0, while Apple1 is about 2.24 away and Pear1 about 2.83.
    EXPECT_EQ(compass->target.Get(), &Item("Apple2")->transform());
    Tap("Apple2");
    Tap("Apple1");
    Seconds(1);
    ASSERT_EQ(pm->itemListAll.size(), 1u);
    EXPECT_EQ(pm->itemListAll[0].Get(), &Item("Pear1")->transform());
    // Its target was collected, so the compass has moved on to the remaining item without a second
    // press of the button.
    EXPECT_EQ(compass->target.Get(), &Item("Pear1")->transform());
}

TEST_F(PairModeTest, SignalBeforeAnyTapIsLoweredByTheNextTapWhichThenWaits) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    Frames(2);
    // With nothing marked there is nothing to collect, so the signal stays raised until a tap
    // lowers it.
    PressQ();
    EXPECT_TRUE(pm->isItemPaired);
    EXPECT_EQ(Count(), 0);

    Tap("Apple");
    EXPECT_FALSE(pm->isItemPaired);
    Seconds(1);
    // Had the tap left the old signal up, the apple would have been collected at once instead of
    // waiting for the next Q.
    EXPECT_EQ(Count(), 0);

    PressQ();
    EXPECT_EQ(Count(), 1);
}

TEST_F(PairModeTest, ItemTappedAfterTheSignalWaitsForTheNextOne) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    Frames(2);
    Tap("Apple");
    PressQ();
    Tap("Pear");
    Seconds(1);
    // The count of 1 is the apple. The pear was marked after the signal had done its work, so it
    // needs one of its own.
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Item("Pear")->_boxCollider->enabled);
    PressQ();
    EXPECT_EQ(Count(), 2);
}

TEST_F(PairModeTest, TappingAWaitingItemAgainStillCollectsItOnce) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    Frames(2);
    Tap("Apple");
    Tap("Apple");
    Tap("Apple");
    // Three taps must leave one mark: if each tap enlisted the item again, this one signal could
    // count it several times.
    PressQ();
    Seconds(3);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Yeas(), 1);
    EXPECT_EQ(Item("Apple")->targetUI->MyCount, 1);
}

class PairModeReleaseTest : public PairFixture {
protected:
    // Passing false sets the scene up without development mode, where Q is ignored. Pairing does
    // not depend on that mode.
    PairModeReleaseTest() : PairFixture(false) {}
};

TEST_F(PairModeReleaseTest, APairIsCollectedInAReleaseBuildAndQDoesNothing) {
    specs = {{"Apple1", "Apple", {-2, 1, 0}}, {"Apple2", "Apple", {0, 1, 0}}};
    Load();
    Frames(2);
    Tap("Apple1");
    Tap("Apple2");
    Seconds(1);
    EXPECT_EQ(Count(), 2);
}

TEST_F(PairModeReleaseTest, QDoesNothingOutsideDevelopmentMode) {
    Load();
    Frames(2);
    Tap("Apple");
    PressQ();
    Seconds(1);
    // The flag stays down, unlike in development mode, where Q raises it even with nothing marked.
    EXPECT_FALSE(pm->isItemPaired);
    EXPECT_EQ(Count(), 0);
}

// ---------------- the way to the list ----------------

TEST_F(PairModeTest, CollectedItemFliesToItsEntryCountsItAndStaysFoundAcrossAReload) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    Frames(2);
    Tap("Apple");
    PressQ();
    // Long enough for the rise, the flight and the arrival, after which the item hides itself and
    // its entry has counted it.
    Seconds(3);
    PairTapAndCollect* apple = Item("Apple");
    EXPECT_FALSE(apple->object().activeSelf());
    EXPECT_EQ(apple->targetUI->MyCount, 1);
    auto* entryRoot = apple->targetUI->object().parent();
    EXPECT_EQ(entryRoot->GetChild(1)->GetComponent<engine::Text>()->text, "1/1");
    EXPECT_EQ(pm->_confettiItem->transform().position(), apple->targetUI->transform().position());

    // The found key is the object name with the item's own id: the same on every load.
    EXPECT_EQ(apple->FoundKey(), "Apple#Apple");
    EXPECT_EQ(Prefs::GetInt("Apple#Apple"), 1);

    Load();
    Frames(2);
    EXPECT_FALSE(Item("Apple")->object().activeSelf());
    EXPECT_TRUE(Item("Pear")->object().activeSelf());
    // One stored item out of the three in the scene: the progress comes back from Prefs, as
    // nothing was tapped since this load.
    EXPECT_EQ(pm->_progressBarText->text, "1/3");
}

TEST_F(PairModeTest, RisenItemShowsItsPopUpWhichTheNextPressTakesAway) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    Object* popUp = PopUpTemplate();
    Item("Pear")->_popUpItems = popUp;
    Item("Pear")->objectName = "Pear";
    Frames(2);
    Tap("Pear");
    PressQ();
    Seconds(0.4);
    Object* shown = pm->_popUpItem.Get();
    // The checks below go through this pointer, so the test must stop here if no pop-up came.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "popUpInstantiate");
    EXPECT_EQ(shown->transform().position(), (Vec3{0, 1, 0}));
    // The template's children are read by position: the picture sits in child 0's own first child,
    // the name is child 1 and the count child 2.
    EXPECT_EQ(shown->GetChild(0)->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sprite, "PearSprite");
    EXPECT_EQ(shown->GetChild(1)->GetComponent<engine::Text>()->text, "Pear");
    EXPECT_EQ(shown->GetChild(2)->GetComponent<engine::Text>()->text, "1/1");
    EXPECT_TRUE(pm->canPopupDestroy);

    Tap(engine::Vec2{1, 1});
    EXPECT_FALSE(pm->_popUpItem);
}

TEST_F(PairModeTest, ReleasingALongPressAfterTheRiseDoesNotStopTheFlight) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    Frames(2);
    PairTapAndCollect* pear = Item("Pear");
    engine::Vec2 at = cam->WorldToScreenPoint(pear->transform().position()).xy();
    e.device().SetMouse(at, true);
    Frames(1);
    PressQ(); // still holding
    // By now the item has risen and may jump to the list, and the pointer is still down from
    // before the signal.
    Seconds(0.4);
    ASSERT_TRUE(pear->_canJump);
    // If this late release were taken as a new tap, it could break off the flight; the item would
    // then stay active and its found key unset.
    e.device().SetMouse(at, false);
    Seconds(3);
    EXPECT_FALSE(pear->object().activeSelf());
    EXPECT_EQ(Prefs::GetInt(pear->FoundKey()), 1);
}

TEST_F(PairModeTest, MarkingAgainShakesFromTheItemsOwnRotation) {
    Load();
    Frames(2);
    Tap("Pear");
    // The second tap comes in the middle of the first shake, when the item may be tilted. A new
    // shake that took that tilt as its base would leave the item crooked.
    Seconds(0.3);
    Tap("Pear");
    Seconds(11);
    EXPECT_NEAR(Item("Pear")->transform().localRotation().z, 0, 1e-4);
}

TEST_F(PairModeTest, OnlyTheLastItemOfAKindShowsTheTickAndSendsTheDiamond) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    specs = {{"Apple", "Apple", {-2, 1, 0}}, {"Apple", "Apple", {0, 1, 0}}, {"Plum", "Plum", {2, 1, 0}}};
    Load();
    // Both objects are named Apple, so their ids must differ to give separate found keys, Apple#1
    // and Apple#2. With equal keys, finding one would mark the other as found too.
    items[0]->uniqueID = "#1";
    items[1]->uniqueID = "#2";
    Frames(2);
    Object* root = items[0]->targetUI->object().parent();
    Object* tick = root->GetChild(5);

    // Tapped by pointer, because the name fits both apples.
    Tap(items[0]);
    PressQ();
    Seconds(3);
    EXPECT_EQ(items[0]->targetUI->MyCount, 1);
    EXPECT_FALSE(tick->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Apple"), 0);

    Tap(items[1]);
    PressQ();
    Seconds(3);
    // Read through items[0], yet it includes items[1]: items of one kind share a list entry.
    EXPECT_EQ(items[0]->targetUI->MyCount, 2);
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Apple"), 1);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 1);
}

// ---------------- progress bar and tutorial ----------------

struct BarCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    float numberOfItems;
    float stored;
    // The stored count divided by numberOfItems, or 0 when that total is 0.
    float fill;
};

class PairProgressBar : public PairModeTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(PairProgressBar, FillsWithTheCountOverTheTotal) {
    numberOfItems = GetParam().numberOfItems;
    // Stored before Load(), as the bar shows this value without a single item being collected.
    Prefs::SetFloat("TotalItemCount", GetParam().stored);
    Load();
    Frames(2);
    EXPECT_FLOAT_EQ(pm->_progressBar->fillAmount(), GetParam().fill);
}

// 1 of 4 gives 0.25 and 3 of 3 gives 1. With a total of 0 a plain float division would give
// infinity for 3/0 and NaN for 0/0, so both must come out as an empty bar.
INSTANTIATE_TEST_SUITE_P(Cases, PairProgressBar,
                         ::testing::Values(BarCase{"Quarter", 4, 1, 0.25f}, BarCase{"Full", 3, 3, 1},
                                           BarCase{"NoTotalShowsEmpty", 0, 3, 0},
                                           BarCase{"NothingOfNothing", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PairProgressText, WritesBothNumbersInTheirShortestForm) {
    // The numbers are floats, yet whole ones must print without decimals, while 2.5 keeps its
    // fraction.
    EXPECT_EQ(PairManager::ProgressText(3, 10), "3/10");
    EXPECT_EQ(PairManager::ProgressText(0, 0), "0/0");
    EXPECT_EQ(PairManager::ProgressText(2.5f, 10), "2.5/10");
}

struct ToolCase {
    const char* name;
    int compass, magnifier; // -1: key absent
    int expectCompass, expectMagnifier;
};

class PairTutorialTools : public PairModeTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(PairTutorialTools, FirstRunGivesAtLeastTheGiftAndNeverLowersWhatIsHeld) {
    const ToolCase& c = GetParam();
    // A negative value leaves the key unwritten, so an absent key and a stored 0 are tested as
    // separate cases.
    if (c.compass >= 0) Prefs::SetInt("CompassCount", c.compass);
    if (c.magnifier >= 0) Prefs::SetInt("MagnifyingGlassCount", c.magnifier);
    Load();
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), c.expectCompass);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), c.expectMagnifier);
}

// The result is the larger of what is held and the gift of 1 compass and 2 magnifiers: 5 and 7
// stay, 0 and 1 become 1 and 2, and 4 with no magnifier becomes 4 and 2.
INSTANTIATE_TEST_SUITE_P(Cases, PairTutorialTools,
                         ::testing::Values(ToolCase{"FreshInstall", -1, -1, 1, 2},
                                           ToolCase{"BoughtToolsKept", 5, 7, 5, 7},
                                           ToolCase{"StoredZeroGetsTheGift", 0, 0, 1, 2},
                                           ToolCase{"BelowTheGiftIsRaised", 0, 1, 1, 2},
                                           ToolCase{"OnlyTheMissingOne", 4, -1, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadgeCase {
    const char* name;
    int compass, magnifier;
};

class PairToolBadges : public PairModeTest, public ::testing::WithParamInterface<BadgeCase> {};

// A tool held shows its number; none left shows the plus sign that leads to the shop.
TEST_P(PairToolBadges, ShowTheNumberFromOneToolAndThePlusSignAtNone) {
    const BadgeCase& c = GetParam();
    Prefs::SetInt("TutorialNumber", 5); // no first-run gift
    Load();
    auto* compassPlus = e.CreateObject("CompassPlus");
    auto* mgPlus = e.CreateObject("MgPlus");
    pm->_plusSignCompass = compassPlus;
    pm->_plusSignMG = mgPlus;
    // Written after Load(), so the badges must follow Prefs while the game runs and not just at
    // the start.
    Prefs::SetInt("CompassCount", c.compass);
    Prefs::SetInt("MagnifyingGlassCount", c.magnifier);
    Frames(1);
    EXPECT_EQ(pm->_compassNumbers->activeSelf(), c.compass > 0);
    EXPECT_EQ(compassPlus->activeSelf(), c.compass == 0);
    EXPECT_EQ(pm->_mGlassNumbers->activeSelf(), c.magnifier > 0);
    EXPECT_EQ(mgPlus->activeSelf(), c.magnifier == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PairToolBadges,
                         ::testing::Values(BadgeCase{"NoCompassOneMagnifier", 0, 1},
                                           BadgeCase{"OneCompassNoMagnifier", 1, 0},
                                           BadgeCase{"NoneOfEither", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PairModeTest, TutorialPagesFollowTheStepAndTheFirstCollectionStartsIt) {
    SKIP_WITHOUT_DEVELOPMENT_MODE(); // the signal here is the Q key
    Load();
    auto* first = e.CreateObject("FirstTut");
    auto* second = e.CreateObject("SecondTut");
    // Hidden by hand, so that a page seen later must have been opened by the manager.
    first->SetActive(false);
    second->SetActive(false);
    pm->_firstTutorial = first;
    pm->_secondTutorial = second;
    Frames(2);
    EXPECT_FALSE(pm->_mGlassNumbers->parent()->activeSelf());
    // The first page opens after a delay, and this wait runs past it.
    Seconds(2.6);
    EXPECT_TRUE(first->activeSelf());

    Tap("Apple"); // a press with the step at 0 leaves it there
    EXPECT_EQ(pm->tutorialNumber, 0);
    PressQ();
    EXPECT_EQ(Prefs::GetInt("TutorialNumber"), 1);
    // From step 1 on a press moves the tutorial forward: this tap leads to step 2 with the second
    // page, and the tap on Plum to step 3, where both pages are closed and the magnifier appears.
    Tap("Pear");
    Frames(2);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    Tap("Plum");
    Frames(2);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(pm->_mGlassNumbers->parent()->activeSelf());
    EXPECT_FALSE(pm->_compassNumbers->parent()->activeSelf());
    EXPECT_EQ(Prefs::GetInt("TutorialNumber"), 3);
}

// ---------------- hint buttons ----------------

TEST_F(PairModeTest, HintButtonsDoNothingWithAnEmptySearchList) {
    for (auto& spec : specs) Prefs::SetInt(spec.name + "#" + spec.name, 1); // every item found
    Prefs::SetInt("TutorialNumber", 5);
    Prefs::SetInt("MagnifyingGlassCount", 2);
    Prefs::SetInt("CompassCount", 2);
    Load();
    Frames(2);
    EXPECT_TRUE(pm->itemListAll.empty());
    pm->MagnifyingGlassButton();
    pm->CompassButton();
    // No tool may be spent when there is nothing left to point at.
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 2);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 2);
}

TEST_F(PairModeTest, MagnifierAimsAtTheNearestItemOfTheSearchList) {
    Prefs::SetInt("TutorialNumber", 5);
    Prefs::SetInt("MagnifyingGlassCount", 2);
    Load();
    auto* ref = e.CreateObject("Ref");
    // Plum at (2, 1) is about 1.0 away from here and Apple at (-2, 1) about 4.0, so the nearest
    // item is clear.
    ref->transform().SetPosition({1.9f, 0, 0});
    pm->refPos = &ref->transform();
    for (auto* i : items) pm->itemListAll.emplace_back(&i->transform());
    Frames(2);
    pm->MagnifyingGlassButton();
    Seconds(0.6);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 1);
    Vec3 plum = Item("Plum")->transform().position();
    EXPECT_NEAR(cam->transform().position().x, plum.x, 1e-3);
    // The camera stops 2 units in front of the item on z and zooms in to a size of 2.
    EXPECT_NEAR(cam->transform().position().z, plum.z - 2, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, 2, 1e-3);
}

TEST_F(PairModeTest, ClosestItemTakesTheEarlierOfEqualDistances) {
    Load();
    auto* ref = e.CreateObject("Ref");
    // Ref stays at the origin, which puts both items below at the same distance, the square root
    // of 5.
    pm->refPos = &ref->transform();
    std::vector<engine::Ref<engine::Transform>> list;
    // An empty list gives null, so a caller has to check the result before using it.
    EXPECT_EQ(pm->GetClosestItem(list), nullptr);
    list.emplace_back(&Item("Plum")->transform());  // (2, 1)
    list.emplace_back(&Item("Apple")->transform()); // (-2, 1): as far
    EXPECT_EQ(pm->GetClosestItem(list), &Item("Plum")->transform());
}

// ---------------- cloud reveals ----------------

TEST_F(PairModeTest, FirstCloudRevealMovesTheCameraOpensTheCloudsAndShowsThePopup) {
    Prefs::SetInt("TutorialNumber", 5);
    Load();
    auto* panel = e.CreateObject("NewArea");
    auto* clouds = e.CreateObject("Clouds");
    auto* popup = e.CreateObject("CompassPopup");
    popup->SetActive(false);
    auto* to = e.CreateObject("CloudPos");
    to->transform().SetPosition({3, 2, -10});
    pm->_newAreaPanel = panel;
    pm->_clouds = clouds;
    pm->compassPopup = popup;
    pm->_cameraCloudPos = &to->transform();
    // The animator gets a plain pointer to this local, so it must stay in scope while the frames
    // below run.
    engine::AnimatorController controller;
    controller.parameters.push_back({"CloudsOpen", engine::AnimatorParameterType::Bool});
    engine::AnimatorState idle;
    idle.name = "Idle";
    controller.states.push_back(idle);
    pm->_cloudsAnimator = clouds->AddComponent<engine::Animator>();
    pm->_cloudsAnimator->controller = &controller;
    Frames(2);
    // Set after the first frames to imitate a player who is zoomed in; the move must put the size
    // back to 5 in the same call.
    cam->orthographicSize = 2;

    pm->CloudsAndCameraMove();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(cam->orthographicSize, 5);
    // Counted from the call, the clouds are open by 1.6 seconds, the popup is up by 3.7 and the
    // clouds are switched off by 5.1.
    Seconds(1.6);
    EXPECT_TRUE(pm->_cloudsAnimator->GetBool("CloudsOpen"));
    EXPECT_FALSE(popup->activeSelf());
    Seconds(2.1);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(clouds->activeSelf());
    Seconds(1.4);
    EXPECT_FALSE(clouds->activeSelf());
    EXPECT_NEAR(cam->transform().position().x, 3, 1e-3);
}

} // namespace
} // namespace pair_testing
