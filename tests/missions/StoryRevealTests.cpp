// The reveal of a solved story: its order of steps, and what stays stored when cut short.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/missions/StoryFixture.h"

namespace story_testing {
namespace {

class Reveal : public StoryTest {
protected:
    // The order matters: the first event hands over the place and scale, and the second starts the
    // reveal that uses them for the copy.
    void Send(Vec3 at, Vec3 scale, const std::string& key) {
        game::MoveStoryItems::getPositions.Raise(at, scale);
        game::MoveStoryItems::moveStoryItem.Raise(key);
    }
    // Null when there are not that many copies, so a test can check for a missing copy without
    // reading past the children.
    Object* Copy(int i = 0) { return copies->childCount() > i ? copies->GetChild(i) : nullptr; }
    bool Logged(const std::string& part) {
        for (auto& l : engine::Log::Captured())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    game::PanZoom* Pan() { return reveal->panZoom.Get(); }
};

// The waits add up to checkpoints at 0.3, 0.5, 2.25 and 2.75 seconds after the key is sent. A
// change to the length of any step of the reveal can move it across one of them.
TEST_F(Reveal, CompletesTheStoryFirstThenFliesGrowsLightsAndLightsAStar) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    manager->OpenStory(1);
    Send({4, 5, 0}, {100, 100, 100}, "Pic1");

    // Stored before anything moves.
    EXPECT_EQ(Done(1), 1);
    // No frame has run since Send, so the story is completed inside the event call itself. That is
    // what keeps it solved if the map is left early.
    EXPECT_FALSE(roots[1]->activeSelf());
    EXPECT_TRUE(claims[1]->object().activeSelf());
    EXPECT_TRUE(claims[1]->button->interactable);
    // An assertion that ends the test, because the next lines use the copy through its pointer.
    ASSERT_NE(Copy(), nullptr);
    EXPECT_EQ(Copy()->name(), "Pic1");
    EXPECT_EQ(Copy()->transform().position(), (Vec3{4, 5, 0}));
    ASSERT_NE(Pan(), nullptr);
    // The flag holds the map still during the flight and must be released on arrival, or the
    // player could no longer move the map.
    EXPECT_TRUE(Pan()->isMouseOverUI);
    EXPECT_FALSE(InState(light, "LightOpen"));

    Seconds(0.3); // the light opens before the copy arrives
    EXPECT_TRUE(InState(light, "LightOpen"));
    EXPECT_TRUE(Pan()->isMouseOverUI);
    EXPECT_EQ(canvas->confetti->playCount(), 0);

    Seconds(0.2); // arrived: confetti, map thawed
    EXPECT_EQ(Copy()->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(Copy()->transform().localScale(), (Vec3{100, 100, 100}));
    EXPECT_EQ(canvas->confetti->playCount(), 1);
    EXPECT_FALSE(Pan()->isMouseOverUI);
    EXPECT_FALSE(stars[0]->activeSelf());

    // 2.25 seconds in: the light is already closing while the star still waits for the shrinking
    // to end.
    Seconds(1.75); // shrinking, light closing, no star yet
    EXPECT_TRUE(InState(light, "Close"));
    EXPECT_FALSE(stars[0]->activeSelf());

    Seconds(0.5);
    EXPECT_EQ(Copy()->transform().localScale(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_EQ(copies->childCount(), 1); // the copy stays, at scale zero
}

TEST_F(Reveal, ANegativeScaleGivesAMirroredCopyAndTwoRevealsEachLightAStar) {
    OpenMap(Levels::CITY);
    Frames(1);
    // No story is opened first: the reveal works from the key alone.
    Send({0, 0, 0}, {-92, 92, 92}, "Pic0");
    Seconds(0.1);
    Send({1, 1, 0}, {50, 50, 50}, "Pic2");
    // The second reveal starts 0.1 seconds after the first, so they are now 0.55 and 0.45 seconds
    // old. Both copies have reached full size, each with its own scale, so the later event has not
    // overwritten the earlier one's values. The sign of x survives as well.
    Seconds(0.45);
    EXPECT_EQ(Copy(0)->transform().localScale(), (Vec3{-92, 92, 92}));
    EXPECT_EQ(Copy(1)->transform().localScale(), (Vec3{50, 50, 50}));
    // Both have now run for about three seconds. Each must light a star of its own, the first two
    // in the list, and not the same star twice.
    Seconds(2.5);
    EXPECT_TRUE(stars[0]->activeSelf());
    EXPECT_TRUE(stars[1]->activeSelf());
    EXPECT_FALSE(stars[2]->activeSelf());
}

TEST_F(Reveal, LeavingTheMapMidRevealKeepsTheSolvedStory) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    manager->OpenStory(2);
    Send({4, 5, 0}, {100, 100, 100}, "Pic2");
    // Short enough to leave while the copy is still in flight.
    Seconds(0.1);
    LeaveMap();
    Seconds(3); // the rest of the reveal finds nothing to act on
    EXPECT_EQ(Done(2), 1);
    EXPECT_EQ(Prefs::GetInt("Story2qww", 0), 1);

    OpenMap(Levels::WORLDS);
    Frames(2);
    EXPECT_FALSE(roots[2]->activeSelf());
    // After the reload the solved story can be claimed although its reveal never finished.
    EXPECT_TRUE(claims[2]->button->interactable);
}

TEST_F(Reveal, AKeyThatNamesNoPictureIsLoggedAndTheStoryStaysOpen) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    manager->OpenStory(0);
    Send({0, 0, 0}, {1, 1, 1}, "Nobody");
    EXPECT_TRUE(Logged("Nobody"));
    EXPECT_TRUE(roots[0]->activeSelf());
    EXPECT_EQ(Done(0), 0);
    EXPECT_EQ(copies->childCount(), 0);
    // A failed lookup must not leave the map frozen, since no arrival would follow to release it.
    EXPECT_FALSE(Pan()->isMouseOverUI);
}

TEST_F(Reveal, OfTwoPicturesOfOneNameTheFirstIsUsed) {
    // Runs while the scene is being built. The twin carries story index 5, so the Done checks
    // below show which of the two pictures was used.
    more = [this](engine::Engine& en) {
        auto* twin = en.CreateObject("Pic0", &reveal->object());
        twin->AddComponent<game::StoryUiIndexes>()->storyIndex = 5;
        reveal->items.emplace_back(twin);
    };
    OpenMap(Levels::WORLDS);
    // Checked before the first frame: the duplicate is reported while the map loads, not when the
    // key arrives.
    EXPECT_TRUE(Logged("two pictures named \"Pic0\""));
    Frames(1);
    Send({0, 0, 0}, {1, 1, 1}, "Pic0");
    EXPECT_EQ(Done(0), 1);
    EXPECT_EQ(Done(5), 0);
}

TEST_F(Reveal, TheLevelEndsConfettiPlaysWithoutAReveal) {
    OpenMap(Levels::WORLDS);
    Frames(1);
    // Raised without a position or a key, so the confetti must play while no copy is made.
    game::StoryCanvasManager::confettiPlay.Raise();
    EXPECT_EQ(canvas->confetti->playCount(), 1);
    EXPECT_EQ(copies->childCount(), 0);
}

} // namespace
} // namespace story_testing
