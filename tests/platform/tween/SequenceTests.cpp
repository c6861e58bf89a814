// Sequences: step placement, callbacks in order, loops, kill and destroyed steps.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace tween_tests {
namespace {

using tween::Easing;
using tween::LoopMode;

// Adds a journal that callbacks write to, so a test can compare their order, timing and number
// with one expected list. Some tests also use the address of the journal as the id they kill a
// sequence by.
class SequenceTest : public TweenTest {
public:
    // The callback reads the clock when it runs, not when it is built, and tags the entry with
    // tenths of a second. Rounding is needed because summed steps fall slightly short: 0.9999999 s
    // times 10 would be cut to 9, while lround gives 10. The text is captured by value, since the
    // callback outlives this call.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(static_cast<int>(std::lround(e.time() * 10)))); };
    }
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, AppendJoinInsertCallbacksAndIntervalsArePlacedOnOneTimeline) {
    auto* other = e.CreateObject("other");
    auto& seq = tween::NewSequence();
    seq.Append(tween::LocalMove(t(), {5, 2, 3}, 1).Ease(Easing::Linear))      // 0 .. 1
        .Join(tween::Scale(other->transform(), 3.0f, 0.5f).Ease(Easing::Linear)) // 0 .. 0.5
        .AppendCall(Note("a"))                                                // 1
        .AppendWait(0.5f)                                                     // 1 .. 1.5
        .Append(tween::LocalMove(t(), {5, 8, 3}, 0.5f).Ease(Easing::Linear))  // 1.5 .. 2
        .Insert(0.2f, tween::Fade(*sprite, 0, 0.2f).Ease(Easing::Linear))     // 0.2 .. 0.4
        .InsertCall(0.3f, Note("b"))
        .WhenDone(Note("done"));
    // The 1 s move, the 0.5 s wait and the 0.5 s move add up to 2. The joined scale and the
    // inserted fade end within that span, so they add nothing.
    EXPECT_FLOAT_EQ(seq.duration(), 2);

    // At 0.3 s the scale has covered 0.6 of its way, 1 + 2 * 0.6 = 2.2. The fade, begun at 0.2 s,
    // is halfway, and the move is at 1 + 4 * 0.3 = 2.2.
    Steps(3);
    EXPECT_NEAR(other->transform().localScale().x, 2.2f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(t().localPosition().x, 2.2f, 1e-4f);
    Steps(12); // 1.5 s: the interval is over, the second move has not begun
    EXPECT_EQ(t().localPosition(), (Vec3{5, 2, 3}));
    // 1.8 s is 0.3 s into the second move, which lasts 0.5 s, so y is 2 + 6 * 0.6 = 5.6.
    Steps(3);
    EXPECT_NEAR(t().localPosition().y, 5.6f, 1e-4f); // started from where the first move ended
    Steps(2);
    EXPECT_EQ(t().localPosition(), (Vec3{5, 8, 3}));
    EXPECT_EQ(journal, (std::vector<std::string>{"b@3", "a@10", "done@20"}));
}

TEST_F(SequenceTest, ACallbackFiresInTheFrameTheStepBeforeItEnds) {
    auto& seq = tween::NewSequence();
    seq.Append(tween::Scale(t(), 2.0f, 1).WhenDone(Note("scaled")))
        .AppendCall(Note("call"))
        .Append(tween::Scale(t(), 1.0f, 1));
    Steps(10); // ten steps of 0.1 add up to a hair under 1
    // Both tags must read 10, not 11: without a small tolerance at the end of a step, the callback
    // would slip into the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"scaled@10", "call@10"}));
}

TEST_F(SequenceTest, ALargeStepRunsEveryStepAndCallbackInOrder) {
    auto& seq = tween::NewSequence();
    seq.Append(tween::LocalMove(t(), {5, 2, 3}, 1).WhenDone([&] { journal.push_back("move1"); }))
        .AppendCall([&] { journal.push_back("call " + std::to_string(t().localPosition().x)); })
        .Append(tween::LocalMove(t(), {9, 2, 3}, 1).WhenDone([&] { journal.push_back("move2"); }))
        .WhenDone([&] { journal.push_back("done"); });
    // One step of 10 s covers the whole 2 s timeline. The call reads x as 5 only if the first move
    // is put at its end before the callback runs and the second move has not yet touched the
    // transform.
    e.Step(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"move1", "call " + std::to_string(5.0f), "move2", "done"}));
    EXPECT_EQ(t().localPosition(), (Vec3{9, 2, 3}));
}

// The pattern of a vehicle that drives off, vanishes, comes back and drives off again, for ever.
TEST_F(SequenceTest, EndlessRestartReplaysFromTheFirstStepWithItsStartValues) {
    const Vec3 start{1, 2, 3}, destination{31, 2, 3};
    auto& seq = tween::NewSequence();
    // One loop lasts 3 + 1 + 3 = 7 s and ends at x 31, so a restart has to bring the transform
    // back to x 1 before it drives off again.
    seq.Append(tween::LocalMove(t(), destination, 3).Ease(Easing::Linear))
        .AppendCall([&] { child->SetActive(false); journal.push_back("hide"); })
        .Append(tween::LocalMove(t(), start, 1).Ease(Easing::Linear))
        .AppendCall([&] { child->SetActive(true); journal.push_back("show"); })
        .Append(tween::LocalMove(t(), destination, 3).Ease(Easing::Linear))
        .Loops(-1, LoopMode::Restart)
        .Target(*child)
        .WhenDone([&] { journal.push_back("done"); });

    Steps(15);
    EXPECT_NEAR(t().localPosition().x, 16, 1e-3f);
    Steps(20); // 3.5 s: driving back while hidden
    EXPECT_FALSE(child->activeSelf());
    EXPECT_NEAR(t().localPosition().x, 16, 1e-3f);
    Steps(25); // 6 s
    EXPECT_TRUE(child->activeSelf());
    EXPECT_NEAR(t().localPosition().x, 21, 1e-3f);
    Steps(25); // 8.5 s: 1.5 s into the second loop
    EXPECT_NEAR(t().localPosition().x, 16, 1e-3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hide", "show"}));
    Steps(700);
    // By now 785 steps have run, 78.5 s. The first hide comes at 3 s and one more every 7 s, so
    // the eleventh falls at 73 s and the twelfth is due at 80 s.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hide"), 11);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "done"), 0);
    EXPECT_TRUE(tween::IsTweening(child));
    tween::Kill(child);
    EXPECT_FALSE(tween::IsTweening(child));
    // These 4 s run past the 80 s mark, so a sequence that survived the kill would show up as a
    // twelfth hide.
    Steps(40);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hide"), 11);
}

TEST_F(SequenceTest, RestartRewindsStepsThatHaveNotBegunInTheNewLoop) {
    auto* other = e.CreateObject("other");
    auto& seq = tween::NewSequence();
    seq.Append(tween::Scale(t(), 2.0f, 1).Ease(Easing::Linear))
        .Append(tween::Scale(other->transform(), 4.0f, 1).Ease(Easing::Linear))
        .Loops(2, LoopMode::Restart);
    Steps(25); // 0.5 s into the second loop
    EXPECT_NEAR(t().localScale().x, 1.5f, 1e-4f);
    // This scale ended the first loop at 4, and its turn in the second loop comes only at 3 s. It
    // has to be rewound at the restart itself, not when it begins again.
    EXPECT_EQ(other->transform().localScale(), Vec3::One());
}

TEST_F(SequenceTest, YoyoPlaysBackwardsAndCompletesAfterBothHalves) {
    auto& seq = tween::NewSequence();
    seq.Append(tween::LocalMove(t(), {5, 2, 3}, 1).Ease(Easing::Linear))
        .AppendCall(Note("end"))
        .Loops(2, LoopMode::Yoyo)
        .WhenDone(Note("done"));
    Steps(15);
    EXPECT_NEAR(t().localPosition().x, 3, 1e-4f);
    Steps(5);
    EXPECT_EQ(t().localPosition(), (Vec3{1, 2, 3}));
    // The call sits on the turning point at 1 s, where the forward half ends and the backward half
    // begins, yet it may fire only once. Completion waits for both halves, at 2 s.
    EXPECT_EQ(journal, (std::vector<std::string>{"end@10", "done@20"}));
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRemainingCallbacksOnce) {
    auto& seq = tween::NewSequence();
    seq.AppendCall(Note("first"))
        .Append(tween::LocalMove(t(), {5, 2, 3}, 1))
        .AppendCall(Note("last"))
        .Id(&journal)
        .WhenDone(Note("done"));
    Steps(3);
    // Completing happens inside this call and not in a later step, so both remaining entries carry
    // the time of the kill, 0.3 s, and the move jumps to its end value.
    tween::Kill(&journal, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@1", "last@3", "done@3"}));
    EXPECT_EQ(t().localPosition(), (Vec3{5, 2, 3}));
    Steps(20);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    auto& seq = tween::NewSequence();
    seq.AppendCall(Note("a"))
        .AppendCall([&] { tween::Kill(&journal); })
        .AppendCall(Note("b"))
        .Append(tween::Scale(t(), 2.0f, 1))
        .Id(&journal)
        .WhenDone(Note("done"));
    Steps(20);
    // All three calls are due at time 0, in the same frame. The kill in the second must take
    // effect at once, so neither the third call nor the completion callback may follow, and the
    // scale never begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1"}));
    EXPECT_EQ(t().localScale(), Vec3::One());
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequenceCompletingIt) {
    auto& seq = tween::NewSequence();
    seq.Append(tween::Scale(t(), 2.0f, 0.5f))
        .AppendCall([&] { tween::Kill(&journal, true); })
        .Append(tween::LocalMove(t(), {5, 2, 3}, 1))
        .AppendCall(Note("b"))
        .Id(&journal)
        .WhenDone(Note("done"));
    Steps(5);
    // The kill comes from within the sequence's own update, at 0.5 s. The remaining steps are
    // finished in that same frame, and each later callback runs once, although the outer update
    // still has to return.
    EXPECT_EQ(journal, (std::vector<std::string>{"b@5", "done@5"}));
    EXPECT_EQ(t().localPosition(), (Vec3{5, 2, 3}));
}

TEST_F(SequenceTest, ADestroyedStepTargetStopsTheWholeSequence) {
    auto* car = e.CreateObject("car");
    auto& seq = tween::NewSequence();
    seq.Append(tween::Move(car->transform(), {5, 0, 0}, 1))
        .AppendCall([&] { car->SetActive(false); }) // would touch a freed object
        .Append(tween::Scale(t(), 2.0f, 1))
        .WhenDone(Note("done"));
    Steps(3);
    // The target goes at 0.3 s, in the middle of the move. The sequence ends without completing:
    // no later step starts and the completion callback stays silent.
    e.Destroy(car);
    Steps(30);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(t().localScale(), Vec3::One());
}

TEST_F(SequenceTest, AStartedTweenOrARunningSequenceTakesNoNewSteps) {
    auto& running = tween::Scale(t(), 2.0f, 1);
    e.Step(0.1);
    auto& seq = tween::NewSequence();
    seq.Append(running);
    EXPECT_EQ(seq.stepCount(), 0u);
    EXPECT_TRUE(engine::Log::Contains("before it has started"));
    EXPECT_TRUE(running.IsActive()); // still run by the manager
    // The sequence itself has not started yet, so it still accepts a wait. A wait lengthens the
    // timeline but does not count as a step, which is why stepCount() is still 0 at the end.
    seq.AppendWait(1);
    e.Step(0.1);
    seq.AppendCall(Note("late"));
    EXPECT_EQ(seq.stepCount(), 0u);
    EXPECT_TRUE(engine::Log::Contains("cannot take a new step"));
}

// A step is found by its own target, also inside a nested sequence; killing it stops only
// that step, the rest of the timeline plays on.
TEST_F(SequenceTest, AStepIsFoundAndKilledByItsTarget) {
    auto* other = e.CreateObject("other");
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "kill");
        // Both rounds share one fixture, so the values and the journal left by the first have to
        // be reset before the second.
        t().SetLocalPosition({1, 2, 3});
        other->transform().SetLocalScale({1, 1, 1});
        journal.clear();
        auto& inner = tween::NewSequence();
        inner.Append(tween::LocalMove(t(), {11, 2, 3}, 1).Ease(Easing::Linear).WhenDone([&] { journal.push_back("moved"); }));
        auto& seq = tween::NewSequence();
        seq.Append(inner).Join(tween::Scale(other->transform(), 3.0f, 2).Ease(Easing::Linear)).WhenDone([&] { journal.push_back("done"); });
        EXPECT_FALSE(tween::IsTweening(&seq)); // no id, no target of its own
        Steps(5);
        EXPECT_TRUE(tween::IsTweening(child));
        EXPECT_TRUE(tween::IsTweening(t()));
        EXPECT_TRUE(tween::IsTweening(other));
        tween::Kill(child, complete);
        EXPECT_FALSE(tween::IsTweening(child));
        EXPECT_TRUE(tween::IsTweening(other));
        // Halfway through its 1 s the move is at 1 + 10 * 0.5 = 6. A plain kill leaves it there,
        // while a completing one puts it at 11 and also runs the step's own callback.
        const float x = complete ? 11 : 6;
        EXPECT_NEAR(t().localPosition().x, x, 1e-4f);
        Steps(5);
        EXPECT_NEAR(t().localPosition().x, x, 1e-4f); // it stays where the kill left it
        EXPECT_NEAR(other->transform().localScale().x, 2, 1e-4f);
        Steps(10);
        EXPECT_EQ(other->transform().localScale(), (Vec3{3, 3, 3}));
        EXPECT_FALSE(tween::IsTweening(other));
        // One extra step before the journal is read, so the check does not depend on the exact
        // frame in which the outer sequence reports its end.
        e.Step(kStep);
        EXPECT_EQ(journal, complete ? (std::vector<std::string>{"moved", "done"}) : (std::vector<std::string>{"done"}));
    }
}

TEST_F(SequenceTest, TheStepsOfAKilledSequenceAreNotTweening) {
    auto& seq = tween::NewSequence();
    seq.AppendWait(1).Append(tween::LocalMove(t(), {11, 2, 3}, 1));
    Steps(2);
    EXPECT_TRUE(tween::IsTweening(child)); // waiting for its place on the timeline
    seq.Kill();
    EXPECT_FALSE(tween::IsTweening(child));
    Steps(20);
    EXPECT_EQ(t().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    auto& inner = tween::NewSequence();
    inner.Append(tween::LocalMove(t(), {5, 2, 3}, 0.5f).Ease(Easing::Linear)).AppendCall(Note("inner"));
    auto& outer = tween::NewSequence();
    outer.AppendWait(0.5f).Append(inner).AppendCall(Note("outer")).Loops(2);
    Steps(8);
    // 0.8 s is 0.3 s into the inner move of 0.5 s, so x is 1 + 4 * 0.6 = 3.4.
    EXPECT_NEAR(t().localPosition().x, 3.4f, 1e-4f);
    Steps(12);
    // Inner and outer calls fall on the same moment, and the inner one must come first. The second
    // loop of the parent replays the nested sequence with its callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"inner@10", "outer@10", "inner@20", "outer@20"}));
}

} // namespace
} // namespace tween_tests
