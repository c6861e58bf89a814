/*
 * Checks the simulated player from its parts up to the whole: how a purse change is worded and
 * counted, how gestures become touches, and how skills share control. The wording and grant tests
 * call plain objects and collect lines in a vector. The gesture and skill tests run a real engine:
 * the device input is set first, then the engine steps, and then the test reads the touches the
 * game would see. Scripted skills stand in for real ones, so the order of asking can be read from
 * a journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lib/Gestures.h"
#include "app/lib/Moments.h"
#include "app/lib/SimulatedPlayer.h"
#include "platform/engine/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

using app::Gesture;
using engine::Input;
using app::Proposal;
using app::Purse;
using engine::Vec2;

// The fingers on the screen this frame (a lifted finger still reports once, as ended).
std::vector<Vec2> FingersDown() {
    std::vector<Vec2> down;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase != engine::TouchPhase::Ended) down.push_back(Input::GetTouch(i).position);
    return down;
}

// ---- Wording a grant ----

struct GrantCase {
    // Becomes the end of the generated test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    const char* source;
    // The three numbers are diamonds, magnifiers and compasses, in that order, as the cases below
    // show.
    Purse before, after;
    const char* said; // "" when nothing changed
};

class WordGrantTest : public ::testing::TestWithParam<GrantCase> {};

// Runs once for each GrantCase in the list below.
TEST_P(WordGrantTest, SaysEachChangeWithItsSignAndNumber) {
    const auto& c = GetParam();
    EXPECT_EQ(app::WordGrant(c.source, c.before, c.after), c.said);
}

// The cases fix the order and the plural: tools are named before diamonds although diamonds come
// first in the purse, and an amount of one takes the singular. A fall is worded too: 30 diamonds
// down to 20 gives "-10 diamonds".
INSTANTIATE_TEST_SUITE_P(
    Grants, WordGrantTest,
    ::testing::Values(GrantCase{"calendarOneMagnifier", "calendar", {0, 0, 0}, {0, 1, 0}, "calendar: +1 magnifier"},
                      GrantCase{"videoTwoCompasses", "video", {5, 0, 1}, {5, 0, 3}, "video: +2 compasses"},
                      GrantCase{"videoOneCompass", "video", {0, 2, 0}, {0, 2, 1}, "video: +1 compass"},
                      GrantCase{"videoOneDiamond", "video", {9, 0, 0}, {10, 0, 0}, "video: +1 diamond"},
                      GrantCase{"calendarToolsBeforeDiamonds", "calendar", {0, 0, 0}, {50, 1, 1},
                                "calendar: +1 magnifier, +1 compass, +50 diamonds"},
                      GrantCase{"videoSpendShowsMinus", "video", {30, 0, 0}, {20, 1, 0}, "video: +1 magnifier, -10 diamonds"},
                      GrantCase{"videoNothingChanged", "video", {3, 2, 1}, {3, 2, 1}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Three counts are kept apart here: lines said, rewards and videos. Two Grant calls give two lines
// but one reward, because the second purse is the same before and after. The video count comes
// from VideoWatched, not from a grant whose source is "video".
TEST(MomentsTest, CountsGrantsThatChangedSomethingAndVideosWatched) {
    std::vector<std::string> said;
    app::Moments m([&](const std::string& line) { said.push_back(line); });
    m.Grant("calendar", {0, 0, 0}, {0, 1, 0});
    m.VideoWatched();
    m.Grant("video", {0, 1, 0}, {0, 1, 0}); // the video ended but granted nothing
    EXPECT_EQ(said, (std::vector<std::string>{"calendar: +1 magnifier", "video: nothing granted"}));
    EXPECT_EQ(m.rewardsGranted(), 1);
    EXPECT_EQ(m.videosWatched(), 1);
}

// Expect stores the source, the purse and the start time. Check then compares the current purse
// with the stored one, taking the time and the patience in seconds, and returns true on the call
// that settles the grant.
TEST(PendingGrantTest, SaysTheGrantWhenThePurseChangesOrNothingOnceItsPatienceRunsOut) {
    std::vector<std::string> said;
    app::Moments m([&](const std::string& line) { said.push_back(line); });
    app::PendingGrant pending;
    EXPECT_FALSE(pending.Check({0, 0, 0}, 0, 5, m)) << "nothing expected: nothing said";

    pending.Expect("video", {10, 0, 0}, 1.0);
    EXPECT_FALSE(pending.Check({10, 0, 0}, 3.0, 5, m)) << "the video is still playing";
    // Two compasses more than the stored purse, 3 seconds after the start and so within the
    // patience of 5, settle the grant.
    EXPECT_TRUE(pending.Check({10, 0, 2}, 4.0, 5, m));
    EXPECT_FALSE(pending.waiting());
    EXPECT_FALSE(pending.Check({10, 0, 4}, 4.5, 5, m)) << "a later change is not this grant";

    pending.Expect("calendar", {10, 0, 2}, 10.0);
    // Expected at 10 with a patience of 5, the grant is still open at 14.9 and given up at exactly
    // 15.0, so the limit itself counts as run out.
    EXPECT_FALSE(pending.Check({10, 0, 2}, 14.9, 5, m));
    EXPECT_TRUE(pending.Check({10, 0, 2}, 15.0, 5, m));
    EXPECT_EQ(said, (std::vector<std::string>{"video: +2 compasses", "calendar: nothing granted"}));
    // The calendar grant that ran out has a line but adds nothing to the rewards.
    EXPECT_EQ(m.rewardsGranted(), 1);
}

// ---- Hands: gestures through the device input ----

class HandsTest : public testing_support::EngineTest {
protected:
    // One engine frame: the fingers read after the step, and what Play answered just before it.
    struct Frame {
        std::vector<Vec2> fingers;
        bool busy;
    };
    // Plays frames until the hands are free; what the game saw in each.
    std::vector<Frame> PlayOut(const Gesture& g) {
        hands.Start(g);
        std::vector<Frame> frames;
        // The limit turns a gesture that does not end into a failed test instead of an endless
        // loop.
        for (int guard = 0; guard < 200; ++guard) {
            // Play must come before the step, since it sets the touches that the step then
            // delivers to the game.
            bool busy = hands.Play(e.device());
            e.Step(testing_support::kFrame);
            frames.push_back({FingersDown(), busy});
            if (!busy) return frames;
        }
        ADD_FAILURE() << "the gesture never ended";
        return frames;
    }
    app::Hands hands;
};

TEST_F(HandsTest, ATapTouchesOneFrameThenRestsBeforeTheHandsAreFree) {
    auto frames = PlayOut(Gesture::Tap({100, 200}));
    // PlayOut records a frame before it looks at busy, so the count includes the last frame, on
    // which Play already answers false. That is the 1 at the end.
    ASSERT_EQ(frames.size(), 2u + app::Hands::kTapRestFrames + 1);
    EXPECT_EQ(frames[0].fingers, std::vector<Vec2>{Vec2(100, 200)});
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_TRUE(frames[i].fingers.empty()) << "frame " << i;
    EXPECT_FALSE(frames.back().busy);
}

TEST_F(HandsTest, ADragMovesOneFingerInShortStepsToItsEndAndHoldsBeforeLifting) {
    Vec2 from{500, 900}, by{-150, 130};
    auto frames = PlayOut(Gesture::Drag(from, by));
    EXPECT_EQ(frames.front().fingers, std::vector<Vec2>{from});
    // Starting from the press point makes the step of the first frame zero, so the same length
    // check fits every frame of the drag.
    Vec2 last = from;
    int held = 0;
    bool lifted = false;
    for (auto& f : frames) {
        if (f.fingers.empty()) {
            lifted = true;
            continue;
        }
        // Once a frame without fingers has been seen, a later touch would be a second press, which
        // the game could take for a tap.
        ASSERT_FALSE(lifted) << "the finger came back after lifting";
        ASSERT_EQ(f.fingers.size(), 1u);
        // The hundredth of a pixel allows for float rounding in the steps.
        EXPECT_LE((f.fingers[0] - last).Length(), app::Hands::kDragStepPixels + 0.01f);
        // Counts the frames in which the finger does not move, the press frame among them.
        if (f.fingers[0] == last) ++held;
        last = f.fingers[0];
    }
    // The end point is the start plus the offset: 500 - 150 = 350 across and 900 + 130 = 1030 up.
    EXPECT_NEAR(last.x, from.x + by.x, 0.01f);
    EXPECT_NEAR(last.y, from.y + by.y, 0.01f);
    EXPECT_GE(held, app::Hands::kSettleFrames);
    EXPECT_TRUE(lifted);
}

TEST_F(HandsTest, APinchSpreadsTwoFingersAboutItsCentre) {
    Vec2 centre{540, 960};
    // The two numbers are the gap between the fingers at the start and at the end, in pixels, as
    // the checks after the loop confirm.
    auto frames = PlayOut(Gesture::Pinch(centre, 100, 400));
    ASSERT_EQ(frames.front().fingers.size(), 2u);
    float first = (frames.front().fingers[0] - frames.front().fingers[1]).Length();
    float spread = first;
    for (auto& f : frames) {
        if (f.fingers.empty()) continue;
        ASSERT_EQ(f.fingers.size(), 2u);
        // The midpoint must stay on the centre, so both fingers have to move by the same amount in
        // opposite directions.
        Vec2 mid = (f.fingers[0] + f.fingers[1]) / 2;
        EXPECT_NEAR(mid.x, centre.x, 0.01f);
        EXPECT_NEAR(mid.y, centre.y, 0.01f);
        float now = (f.fingers[0] - f.fingers[1]).Length();
        // Compared with the previous frame, not the first, so even a short step back in the middle
        // of the spread fails.
        EXPECT_GE(now, spread - 0.01f) << "the fingers came closer";
        spread = now;
    }
    EXPECT_NEAR(first, 100, 0.01f);
    EXPECT_NEAR(spread, 400, 0.01f);
    EXPECT_TRUE(frames.back().fingers.empty());
}

// Two Play calls put the drag under way without an engine step between them. After Release the
// next Play must answer false at once, with no rest frames, and the step then shows that no finger
// is left on the screen.
TEST_F(HandsTest, ReleaseLiftsTheFingersMidGestureAndFreesTheHands) {
    hands.Start(Gesture::Drag({500, 900}, {200, 0}));
    hands.Play(e.device());
    hands.Play(e.device());
    hands.Release(e.device());
    EXPECT_FALSE(hands.Play(e.device()));
    e.Step(testing_support::kFrame);
    EXPECT_TRUE(FingersDown().empty());
}

// ---- The player asks its skills in priority order ----

// A skill that proposes what the test sets and writes down when it is asked.
class Scripted : public app::Skill {
public:
    // The journal is held by reference and shared by all the skills of a test, so it shows the
    // order across them and must outlive them.
    Scripted(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    Proposal Propose(const app::Sight&) override {
        journal_.push_back(name_);
        return next;
    }
    void Notice(const app::Sight&, const app::Progress&, app::Moments& moments) override {
        // An empty text means the skill stays silent.
        if (!say.empty()) moments.Say(name_ + ": " + say);
    }
    // Stays in force until the test changes it, so a skill told to wait waits again on the
    // following frames.
    Proposal next = Proposal::Pass();
    std::string say;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class PlayerSkillsTest : public testing_support::EngineTest {
protected:
    // Builds one scripted skill per name, with the list order as the priority. The player takes
    // ownership, while the raw pointers kept in `skills` let the test change a proposal later and
    // are valid as long as the player lives.
    app::SimulatedPlayer& Make(std::vector<std::string> names) {
        app::Skills list;
        for (auto& n : names) {
            auto s = std::make_unique<Scripted>(n, asked);
            skills.push_back(s.get());
            list.push_back(std::move(s));
        }
        player = std::make_unique<app::SimulatedPlayer>(e, [&](const std::string& l) { said.push_back(l); },
                                                        std::move(list));
        return *player;
    }
    // Clears the journal first, so `asked` covers this one frame.
    void Frame() {
        asked.clear();
        player->BeforeFrame();
        e.Step(testing_support::kFrame);
        player->AfterFrame();
    }
    std::vector<Scripted*> skills;
    std::vector<std::string> asked, said;
    std::unique_ptr<app::SimulatedPlayer> player;
};

// The skills are asked from the front of the list until one answers something other than a pass.
// Here "b" decides, so "a" is still asked before it and "c" is not.
TEST_F(PlayerSkillsTest, TheFirstSkillThatDoesNotPassDecides) {
    Make({"a", "b", "c"});
    Frame();
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b", "c"})) << "all pass: all are asked";

    skills[1]->next = Proposal::Wait();
    Frame();
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"})) << "a wait holds the lower skills";

    skills[1]->next = Proposal::Play(Gesture::Tap({10, 20}));
    Frame();
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
    Frame(); // the finger lands on the next frame
    EXPECT_EQ(FingersDown(), std::vector<Vec2>{Vec2(10, 20)});
    EXPECT_TRUE(asked.empty()) << "no skill is asked while the hands are busy";
}

TEST_F(PlayerSkillsTest, AStopSaysWhyAndNoSkillIsAskedAgain) {
    auto& p = Make({"stop", "lower"});
    // A stop also holds the lower skill in the very frame it is proposed, and the reason stays
    // readable afterwards.
    skills[0]->next = Proposal::Stop("stopped: test");
    Frame();
    EXPECT_EQ(asked, std::vector<std::string>{"stop"});
    ASSERT_TRUE(p.stopped());
    EXPECT_EQ(*p.stopped(), "stopped: test");
    Frame();
    EXPECT_TRUE(asked.empty());
}

// Deciding and noticing are separate rounds: "a" waits, which keeps "b" from being asked, yet both
// still speak.
TEST_F(PlayerSkillsTest, EverySkillNoticesEachFrameInListOrderAndTheTallyReachesTheProgress) {
    Make({"a", "b"});
    skills[0]->next = Proposal::Wait(); // noticing does not depend on who decides
    skills[0]->say = "one";
    skills[1]->say = "two";
    Frame();
    EXPECT_EQ(said, (std::vector<std::string>{"a: one", "b: two"}));
    // Plain lines said through Moments are not grants or videos, so both tallies stay at zero.
    auto progress = player->progress();
    EXPECT_EQ(progress.videosWatched, 0);
    EXPECT_EQ(progress.rewardsGranted, 0);
}

} // namespace
