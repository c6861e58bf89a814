// The story reveal's timings measured frame by frame, the cases menu's sounds, the full case
// bar and the cases button's first frame.
#include <gtest/gtest.h>

#include "tests/core/SoundRig.h"
#include "tests/missions/StoryFixture.h"
#include "tests/support/Timing.h"

namespace story_testing {
namespace {

using testing_support::FirstHeldAt;
using testing_support::SecondsUntil;

class StoryGuard : public StoryTest {
protected:
    // The place and scale go out first because the second event, which names the picture, carries
    // neither of them.
    void Send(Vec3 at, Vec3 scale, const std::string& key) {
        game::MoveStoryItems::getPositions.Raise(at, scale);
        game::MoveStoryItems::moveStoryItem.Raise(key);
    }
    // Looks at the first star alone, which is enough to time the moment the stars begin to light.
    bool StarLit() { return stars[0]->activeSelf(); }
    sound_testing::SoundRig sounds;
};

// Each wait starts where the one before it ended, so the expected values are differences: 0.2 s,
// then 2.0 s to reach 2.2 s, then 0.12 s to reach 2.32 s.
TEST_F(StoryGuard, AfterARevealTheLightOpensAt200msClosesAt2200msAndTheStarLightsAt2320ms) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    manager->OpenStory(1);
    Send({4, 5, 0}, {100, 100, 100}, "Pic1");
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return InState(light, "LightOpen"); }), 0.2));
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return InState(light, "Close"); }), 2.0, 1));
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return StarLit(); }), 0.12, 1));
}

// One unbroken wait over the same steps, 0.2 + 2.0 + 0.12 = 2.32 s, so the total is checked apart
// from the single steps.
TEST_F(StoryGuard, RevealTimesAddUpTo2320msFromTheSend) {
    OpenMap(Levels::CITY);
    Frames(1);
    Send({0, 0, 0}, {50, 50, 50}, "Pic0");
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return StarLit(); }), 2.32, 3));
}

// The older scripts fly their own object: the star lights 2,220 ms after it leaves.
TEST_F(StoryGuard, TheOlderPathLightsTheStarAt2220ms) {
    OpenMap(Levels::CITY);
    Frames(1);
    auto* flown = e.CreateObject("Flown");
    game::StoryManager::moveStoryObjectToUI.Raise(flown, 2);
    // Checked before any frame runs: the story is stored as done when the event is raised, not
    // when the flight ends.
    EXPECT_EQ(Done(2), 1);
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return StarLit(); }), 2.22));
}

TEST_F(StoryGuard, ClosingTheMenuPlaysTheCloseSoundAndOpeningItDoesNot) {
    OpenMap(Levels::WORLDS);
    sounds.Make(e);
    Frames(1);
    button->myButton->onClick.Invoke();
    EXPECT_EQ(sounds.Effect(5), 0);
    button->closeMenuButton->onClick.Invoke();
    EXPECT_EQ(sounds.Effect(5), 1);
    // The log holds one entry in total, so opening the menu played no other sound either.
    EXPECT_EQ(engine::AudioListener::playLog().size(), 1u);
}

TEST_F(StoryGuard, AClaimPlaysTheClaimSoundOnceAndAClaimedOneNone) {
    OpenMap(Levels::WORLDS);
    sounds.Make(e);
    Frames(1);
    manager->OpenStory(3);
    // The story is opened and completed first so that its case has something to claim when the
    // menu opens.
    manager->CompleteStory(3);
    button->OpenMenu();
    Frames(2);
    ClickClaim(3);
    EXPECT_EQ(sounds.Claims(), 1);
    // Calls the handler directly, past the button, so the silence must come from the claim's own
    // state and not from a disabled button.
    claims[3]->OnClick();
    EXPECT_EQ(sounds.Claims(), 1);
}

struct BarCase {
    const char* name;
    int claimed; // of 12 stories
    bool shown;
};

// The two cases sit on either side of the limit: 11 of 12 claimed keeps the bar, 12 of 12 hides
// it.
class FullBar : public StoryGuard, public testing::WithParamInterface<BarCase> {};

TEST_P(FullBar, OpeningTheMenuHidesTheBarOnlyWhenEveryCaseIsClaimed) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    // Written after the first frame, so opening the menu has to read the stored count anew.
    Prefs::SetInt("ProgressCurrentCase" + record.prefNameForItems, GetParam().claimed);
    button->OpenMenu();
    EXPECT_EQ(barHolder->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Claims, FullBar,
                         testing::Values(BarCase{"OneShort", 11, true}, BarCase{"All", 12, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(StoryGuard, TheCasesButtonReplaysAStoredNotificationOnItsFirstFrame) {
    // Stored before the map loads so that the button finds it when it starts.
    Prefs::SetInt("notificationNumber" + record.prefNameForItems, 2);
    OpenMap(Levels::WORLDS);
    // No frame has run yet, which pins the replay to the first frame and not to the load.
    EXPECT_FALSE(InState(mark, "OpenNotification"));
    Frames(1);
    EXPECT_TRUE(InState(mark, "OpenNotification"));
    // Replaying the mark must not use up or raise the stored count.
    EXPECT_EQ(Notifications(), 2);
}

TEST_F(StoryGuard, WithNoStoredNotificationTheMarkStaysIdle) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    EXPECT_FALSE(InState(mark, "OpenNotification"));
}

} // namespace
} // namespace story_testing
