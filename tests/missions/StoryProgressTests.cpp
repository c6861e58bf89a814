// The story rhythm of each map, its caps, and what a map restores from the save.
#include <gtest/gtest.h>

#include "tests/missions/StoryFixture.h"

namespace story_testing {
namespace {

struct RhythmCase {
    const char* name;
    Levels level;
    int stories;               // roots the map holds
    std::vector<int> openedAt; // found counts that open a story, in order
};

// The first value is from itself: Every(3, 20, 12) gives 3, 23, 43 and so on up to 3 + 20 * 11 =
// 223. A count of zero gives an empty list.
std::vector<int> Every(int from, int step, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(from + step * i);
    return out;
}

class StoryRhythm : public StoryTest, public testing::WithParamInterface<RhythmCase> {};

TEST_P(StoryRhythm, StoriesOpenAtTheMapsCountsUpToItsCap) {
    const RhythmCase& c = GetParam();
    stories = c.stories;
    OpenMap(c.level);
    Frames(1);
    std::vector<int> opened;
    // Each count is passed once and in rising order, without real finds. The range runs well past
    // the last expected opening, 243 for Village, so a story opened beyond a cap would show up as
    // an extra entry in the list.
    for (int count = 1; count <= 300; ++count) {
        // A change of the stored number marks this count as one that opened a story, whichever
        // story it was.
        int before = StoryCount();
        manager->CheckStory(count);
        if (StoryCount() != before) opened.push_back(count);
    }
    EXPECT_EQ(opened, c.openedAt);
    // Holds in each case, also with fourteen roots, where the cap of twelve leaves two of them
    // closed.
    EXPECT_EQ(AllOpen(), 1);
    // Stories open in list order, so the shown roots form an unbroken run from index 0. With
    // fourteen roots and twelve openings, roots 12 and 13 must stay hidden.
    for (std::size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(roots[i]->activeSelf(), i < opened.size()) << "root " << i;
    // One event per opened story; the counts in between must send none.
    EXPECT_EQ(EventCount("CaseStart"), static_cast<int>(opened.size()));
}

// The last two cases separate the two limits: fourteen roots on WORLDS end at count 223 like
// twelve do, and five roots on CITY give 3, 10, 17, 24, 31 and then nothing, though that map's cap
// is 16.
INSTANTIATE_TEST_SUITE_P(
    Maps, StoryRhythm,
    testing::Values(RhythmCase{"Worlds", Levels::WORLDS, 12, Every(3, 20, 12)},
                    RhythmCase{"Village", Levels::VILLAGE, 13, Every(3, 20, 13)},
                    RhythmCase{"City", Levels::CITY, 16, Every(3, 7, 16)},
                    // a longer list still stops at the cap; a shorter one at its end
                    RhythmCase{"WorldsWithMoreRootsThanItsCap", Levels::WORLDS, 14, Every(3, 20, 12)},
                    RhythmCase{"CityWithFiveRoots", Levels::CITY, 5, Every(3, 7, 5)}),
    [](const testing::TestParamInfo<RhythmCase>& i) { return std::string(i.param.name); });


TEST_F(StoryTest, TheThirdFindOpensTheFirstStoryAndLightsTheButton) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    // Three is the first count in the rhythm of each map, so these finds open one story and leave
    // the second root hidden.
    for (int i = 0; i < 3; ++i) Find();
    EXPECT_EQ(StoryCount(), 1);
    EXPECT_TRUE(roots[0]->activeSelf());
    EXPECT_FALSE(roots[1]->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Story0qww", 0), 1); // the opened flag has no map suffix
    // Unlike the opened flag, the row flag carries the map suffix, so the two keys must not be
    // built the same way.
    EXPECT_EQ(Prefs::GetInt("Row0" + record.prefNameForItems, 0), 1);
    EXPECT_EQ(Notifications(), 1);
    EXPECT_TRUE(InState(mark, "OpenNotification"));
    EXPECT_EQ(EventCount("CaseStart"), 1);
}

TEST_F(StoryTest, TheCaseTotalIsTheLengthOfTheStoryList) {
    // Seven differs from the City cap of sixteen, which shows that the total comes from the list
    // and not from the cap.
    stories = 7;
    OpenMap(Levels::CITY);
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("ProgressTotalCountCase" + record.prefNameForItems, 0), 7);
}

TEST_F(StoryTest, IndexesOutsideTheListsDoNothing) {
    stories = 2;
    OpenMap(Levels::WORLDS);
    Frames(1);
    // With two stories the valid indexes are 0 and 1. The calls below try one past the end and one
    // below zero, and none may change the story count.
    manager->OpenStory(5);
    manager->CompleteStory(-1);
    canvas->OpenClaimButtons(9);
    canvas->OpenTakeMissionButton(9); // still a notification: the story did open
    EXPECT_EQ(StoryCount(), 0);
    EXPECT_EQ(Notifications(), 1);
}

// ---------------- restore on load ----------------

enum class Stored { Locked, Opened, Done, Claimed };

struct RestoreCase {
    const char* name;
    Stored state;
    bool rootShown, lockShown, claimInteractable, tickShown;
};

class StoryRestore : public StoryTest, public testing::WithParamInterface<RestoreCase> {
protected:
    // Writes the save by hand for story 1 and must run before the map opens. The comparisons rely
    // on the order of Stored: each state from Opened to Claimed also writes the flags of the
    // states before it.
    void Store(Stored s) {
        const std::string sfx = record.prefNameForItems;
        if (s >= Stored::Opened) {
            Prefs::SetInt("Story1qww", 1);
            Prefs::SetInt("Row1" + sfx, 1);
        }
        if (s >= Stored::Done) Prefs::SetInt("Story1doneee" + sfx, 1);
        if (s == Stored::Claimed) {
            Prefs::SetInt("Row1Comp" + sfx, 1);
            Prefs::SetInt("Row1sadd" + sfx, 1);
        }
    }
};

TEST_P(StoryRestore, EachStateComesBackFromTheSave) {
    const RestoreCase& c = GetParam();
    Store(c.state);
    // The second pass loads what the first one left behind, so a restore that changes the stored
    // state would fail here.
    for (int load = 0; load < 2; ++load) {
        OpenMap(Levels::WORLDS);
        Frames(2);
        button->OpenMenu(); // rows and claims are created with the menu
        Frames(2);
        EXPECT_EQ(roots[1]->activeSelf(), c.rootShown);
        // Nothing was stored for story 0, so it must stay hidden and locked whatever state its
        // neighbour is in.
        EXPECT_FALSE(roots[0]->activeSelf());
        EXPECT_EQ(Lock(1)->activeSelf(), c.lockShown);
        EXPECT_TRUE(Lock(0)->activeSelf());
        EXPECT_EQ(claims[1]->button->interactable, c.claimInteractable);
        // Only a claimed story hides its claim object. Locked and opened ones keep it on show but
        // not interactable.
        EXPECT_EQ(claims[1]->object().activeSelf(), c.state != Stored::Claimed);
        EXPECT_EQ(Tick(1)->activeSelf(), c.tickShown);
        if (load == 0) Prefs::SetInt("notificationNumber" + record.prefNameForItems, 0);
        button->OpenMenu();
        LeaveMap();
    }
    // A done story is reported once per load, hence two for two loads; a claimed one is not
    // reported again.
    EXPECT_EQ(EventCount("CaseComplete"), c.state == Stored::Done ? 2 : 0);
    EXPECT_EQ(Done(1), c.state >= Stored::Done ? 1 : 0);
    EXPECT_TRUE(Prefs::HasKey("Story0doneee" + record.prefNameForItems)); // written back as 0
}

// The root is hidden both when locked and when done, so the lock tells these two apart. The claim
// can be pressed in the Done state alone, and the tick belongs to Claimed alone.
INSTANTIATE_TEST_SUITE_P(States, StoryRestore,
                         testing::Values(RestoreCase{"Locked", Stored::Locked, false, true, false, false},
                                         RestoreCase{"Opened", Stored::Opened, true, false, false, false},
                                         RestoreCase{"Done", Stored::Done, false, false, true, false},
                                         RestoreCase{"Claimed", Stored::Claimed, false, false, false, true}),
                         [](const testing::TestParamInfo<RestoreCase>& i) { return std::string(i.param.name); });

TEST_F(StoryTest, EachLoadOfADoneStoryAddsOneNotification) {
    Prefs::SetInt("Story1qww", 1);
    Prefs::SetInt("Story1doneee" + record.prefNameForItems, 1);
    OpenMap(Levels::WORLDS);
    Frames(2);
    EXPECT_EQ(Notifications(), 1);
    // The number is not reset between the loads here, so the second load adds to the stored 1 and
    // gives 2.
    LeaveMap();
    OpenMap(Levels::WORLDS);
    Frames(2);
    EXPECT_EQ(Notifications(), 2);
    EXPECT_TRUE(InState(mark, "OpenNotification")); // replayed on the button's first frame
}

} // namespace
} // namespace story_testing
