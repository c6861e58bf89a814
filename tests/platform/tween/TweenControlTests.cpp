// Timing, delays, loops, killing, is-tweening, time scale, destroyed targets, callbacks.
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/platform/tween/TweenFixture.h"

namespace tween_tests {
namespace {

using tween::Easing;
using tween::LoopMode;

// The child starts at local (1, 2, 3), so a move to x 11 covers ten units and a linear one-second
// tween adds 1 to x with each 0.1 s step.
float X(TweenTest& f) { return f.t().localPosition().x; }

// ---- default easing and timing ----

TEST_F(TweenTest, ATweenWithoutAnEasingUsesTheDefault) {
    tween::LocalMove(t(), {11, 2, 3}, 1);
    Steps(5);
    // This check follows the constant, while the next one pins the value: 1 + 10 * 0.75 = 8.5.
    // Changing the default easing keeps this line passing and fails the next.
    EXPECT_NEAR(X(*this), 1 + 10 * tween::Evaluate(tween::kDefaultEasing, 0.5f), 1e-3f);
    EXPECT_NEAR(X(*this), 8.5f, 1e-3f); // OutQuad: three quarters of the way
}

TEST_F(TweenTest, StartsAdvancingInTheFrameItIsMadeAndRunsOnGameTime) {
    tween::LocalMove(t(), {11, 2, 3}, 1).Ease(Easing::Linear);
    e.Step(0.25);
    EXPECT_NEAR(X(*this), 3.5f, 1e-4f);
    // The tween already exists here, so the new scale has to act on a running tween. The game time
    // adds up to 0.25 + 0.5 * 0.5 = 0.5 s, half of the run.
    e.SetTimeScale(0.5);
    e.Step(0.5); // 0.25 s of game time
    EXPECT_NEAR(X(*this), 6, 1e-4f);
}

TEST_F(TweenTest, TimeScaleZeroPausesTweensAndTheirDelays) {
    int done = 0;
    tween::LocalMove(t(), {11, 2, 3}, 1).Ease(Easing::Linear).WhenDone([&] { ++done; });
    tween::Scale(t(), 3.0f, 1).Delay(0.2f);
    Steps(3);
    // By now the move is at 1 + 3 = 4 and the scale has used up its 0.2 s delay plus 0.1 s of its
    // run, giving 1 + 2 * 0.19 = 1.38. The fifty frames that follow add no game time, so both
    // values must hold.
    e.SetTimeScale(0);
    Steps(50);
    EXPECT_NEAR(X(*this), 4, 1e-4f);
    EXPECT_NEAR(t().localScale().x, 1.38f, 1e-3f); // 0.1 s into its run, default easing: 0.19
    EXPECT_TRUE(tween::IsTweening(&t()));
    e.SetTimeScale(1);
    // Seven steps bring the move to exactly 1 s. The scale tween still has 0.2 s to go because of
    // its delay, and it has no callback, so the count is the move's alone.
    Steps(7);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(X(*this), 11, 1e-4f);
}

TEST_F(TweenTest, KeepsRunningWhileItsObjectIsInactive) {
    child->SetActive(false);
    bool done = false;
    tween::LocalMove(t(), {5, 2, 3}, 0.5f).WhenDone([&] { done = true; });
    // The child was already inactive when the tween was made. Switching off the parent as well
    // covers an object that is inactive through its hierarchy while its tween runs.
    parent->SetActive(false);
    Steps(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(t().localPosition(), (Vec3{5, 2, 3}));
}

// ---- delays and start values ----

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValueWhenItStarts) {
    tween::LocalMove(t(), {11, 2, 3}, 1).Ease(Easing::Linear).Delay(0.3f);
    Steps(2);
    // Two steps leave 0.1 s of the delay, so this write must become the start value. The third
    // step ends the delay with no run time left over, and x stays at 6. Halfway is then 6 + 5 *
    // 0.5 = 8.5; a start value taken at creation would give 6 there instead.
    t().SetLocalPosition({6, 2, 3}); // moved during the delay
    Steps(1);
    EXPECT_NEAR(X(*this), 6, 1e-4f);
    EXPECT_TRUE(tween::IsTweening(&t()));
    Steps(5); // half of the run after the delay
    EXPECT_NEAR(X(*this), 8.5f, 1e-4f);
    Steps(5);
    EXPECT_NEAR(X(*this), 11, 1e-4f);
    EXPECT_FALSE(tween::IsTweening(&t()));
}

TEST_F(TweenTest, ScaleAfterAStartDelayCompletesAtDelayPlusDuration) {
    int done = 0;
    tween::Scale(t(), 2.0f, 0.5f).Delay(0.3f).WhenDone([&] { ++done; });
    // Delay plus duration is 0.8 s, or eight steps. Checking after seven shows that the delay is
    // added to the duration and not taken out of it.
    Steps(7);
    EXPECT_EQ(done, 0);
    Steps(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, OverlappingTweensOnOnePropertyAllRunAndTheLastUpdatedWins) {
    auto& first = tween::LocalMove(t(), {100, 2, 3}, 1).Ease(Easing::Linear);
    tween::LocalMove(t(), {-100, 2, 3}, 2).Ease(Easing::Linear);
    // At 0.5 s the first tween on its own would put x near 50, while the second is a quarter of
    // the way to -100. A negative x therefore shows that the tween made later writes last, and
    // that the first one was not cancelled by it.
    Steps(5);
    EXPECT_TRUE(first.IsActive());
    EXPECT_LT(X(*this), 0);
    // The first tween is over after 1 s and the second after 2 s, so from the middle on the second
    // one writes x unopposed.
    Steps(15);
    EXPECT_NEAR(X(*this), -100, 1e-3f);
}

TEST_F(TweenTest, TweensOnSeparateAxesCombine) {
    // Two tweens share the rectangle's position, one for x and one for y. Each must write just its
    // own axis; writing back a remembered full position would undo the other's progress.
    rect->SetAnchoredPosition({0, 0});
    tween::AnchorPosX(*rect, 200, 0.5f);
    tween::AnchorPosY(*rect, -94, 0.5f);
    tween::MoveY(t(), 9, 0.5f);
    tween::Scale(t(), 2.0f, 0.5f);
    Steps(5);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{200, -94}));
    // MoveY works in world space. The parent stands at x 10, so the child's world position is (11,
    // 2, 3) at the start and only y may change, here from 2 to 9.
    EXPECT_EQ(t().position(), (Vec3{11, 9, 3}));
    EXPECT_EQ(t().localScale(), (Vec3{2, 2, 2}));
}

// ---- loops ----

struct LoopCase {
    const char* name;
    // The step count in the test body needs at least 2 loops, because 15 steps have already run
    // when it subtracts them.
    int loops;
    LoopMode mode;
    float atHalfOfLoop2; // x at 1.5 s (Linear, 1 s loops, 1 -> 5)
    float atEnd;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, EachModePlaysItsLaterLoopsAndCompletesOnceAfterTheLast) {
    const LoopCase& c = GetParam();
    int done = 0;
    tween::LocalMove(t(), {5, 2, 3}, 1).Ease(Easing::Linear).Loops(c.loops, c.mode).WhenDone([&] { ++done; });
    Steps(15);
    EXPECT_NEAR(X(*this), c.atHalfOfLoop2, 1e-3f);
    // Together with the 15 steps above this makes 10 * loops - 1, one step short of the end: 4
    // more for two loops (19 in total), 14 more for three (29 in total).
    Steps(10 * c.loops - 16);
    EXPECT_EQ(done, 0);
    Steps(1);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(X(*this), c.atEnd, 1e-3f);
    // Steps well past the end catch a tween that completes a second time or goes on writing its
    // value.
    Steps(20);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(X(*this), c.atEnd, 1e-3f);
}

// One loop covers 4 units. Restart is at 3 again in the middle of loop 2, and so is Yoyo on its
// way back from 5. Incremental runs loop 2 from 5 to 9, which gives 7, and ends at 1 + 3 * 4 = 13.
// Yoyo ends on the start value after an even number of loops and on the end value after an odd
// number.
INSTANTIATE_TEST_SUITE_P(Modes, Loops,
                         ::testing::Values(LoopCase{"Restart", 2, LoopMode::Restart, 3, 5},
                                           LoopCase{"Yoyo", 2, LoopMode::Yoyo, 3, 1},
                                           LoopCase{"YoyoOdd", 3, LoopMode::Yoyo, 3, 5},
                                           LoopCase{"Incremental", 3, LoopMode::Incremental, 7, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TwoLoopYoyoBounceCompletesAfterBothHalves) {
    int done = 0;
    tween::Scale(t(), Vec3{2.35f, 2.35f, 2.35f}, 0.15f).Loops(2, LoopMode::Yoyo).WhenDone([&] { ++done; });
    // One step of exactly one loop lands on the turning point: the scale is at its peak, but the
    // tween must still count as running, since completion belongs to the whole set of loops.
    e.Step(0.15);
    EXPECT_NEAR(t().localScale().x, 2.35f, 1e-4f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(tween::IsTweening(&t()));
    e.Step(0.15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t().localScale(), Vec3::One());
    EXPECT_FALSE(tween::IsTweening(&t()));
}

TEST_F(TweenTest, AnEndlessTweenNeverCompletes) {
    bool done = false;
    tween::MoveY(t(), 4, 0.5f).Ease(Easing::InSine).Loops(-1, LoopMode::Yoyo).WhenDone([&] { done = true; });
    // The frames add up to 10 s, which is twenty loops of 0.5 s. The position is checked once
    // afterwards and must lie between the start height 2 and the end height 4.
    for (int i = 0; i < 600; ++i) e.Step(1.0 / 60);
    EXPECT_FALSE(done);
    EXPECT_TRUE(tween::IsTweening(&t()));
    EXPECT_GE(t().position().y, 2 - 1e-4f);
    EXPECT_LE(t().position().y, 4 + 1e-4f);
}

TEST_F(TweenTest, OneLargeStepPastTheEndOfEveryLoopFinishesOnTheEndValue) {
    int done = 0;
    tween::LocalMove(t(), {5, 2, 3}, 0.1f).Loops(3, LoopMode::Incremental).WhenDone([&] { ++done; });
    // A single 10 s step swallows three loops of 0.1 s. The increments must still add up, 1 + 3 *
    // 4 = 13, and the callback must run once and not once per loop.
    e.Step(10);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(X(*this), 13, 1e-4f);
}

// ---- kill and is-tweening ----

TEST_F(TweenTest, KillStopsWhereItIsAndSkipsTheCompletion) {
    int done = 0;
    tween::LocalMove(t(), {11, 2, 3}, 1).Ease(Easing::Linear).WhenDone([&] { ++done; });
    tween::Scale(t(), 2.0f, 1).WhenDone([&] { ++done; });
    tween::Fade(*sprite, 0, 1);
    Steps(3);
    // The move and the scale both belong to the child and go together. The fade belongs to the
    // sprite's own object, so it survives and reaches alpha 0 in the steps below.
    tween::Kill(t());
    EXPECT_FALSE(tween::IsTweening(&t()));
    EXPECT_TRUE(tween::IsTweening(sprite));
    Steps(20);
    EXPECT_NEAR(X(*this), 4, 1e-4f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(sprite->color.a, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesAtOnce) {
    int done = 0;
    tween::LocalMove(t(), {11, 2, 3}, 1).WhenDone([&] { ++done; });
    tween::Scale(t(), 2.0f, 0.3f).Loops(2, LoopMode::Yoyo).WhenDone([&] { ++done; });
    Steps(2);
    // The results are checked with no step in between, so the end values and both callbacks have
    // to happen inside this call. The scale is still in its first loop here and has to skip over
    // the second one as well.
    tween::Kill(&t(), true);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t().localPosition(), (Vec3{11, 2, 3}));
    EXPECT_EQ(t().localScale(), Vec3::One()); // a yoyo pair ends where it began
    Steps(20);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, KillWithCompleteBeforeTheDelayIsOverStillReadsTheStart) {
    // With a 5 s delay the tween has not begun when it is killed, so completing it has to work
    // without a start value from an earlier update.
    tween::LocalMove(t(), {11, 2, 3}, 1).Delay(5);
    e.Step(0.1);
    tween::Kill(t(), true);
    EXPECT_EQ(t().localPosition(), (Vec3{11, 2, 3}));
}

TEST_F(TweenTest, KillWithCompleteOnAnEndlessTweenLeavesItAtTheEndValueWithoutCompletion) {
    bool done = false;
    tween::LocalMove(t(), {5, 2, 3}, 1).Loops(-1, LoopMode::Yoyo).WhenDone([&] { done = true; });
    // After 1.3 s the second loop is running from 5 back towards 1. Endless loops have no last one
    // to finish, so completing means going to the end value 5 while the callback stays silent.
    Steps(13); // on the way back
    tween::Kill(t(), true);
    EXPECT_EQ(t().localPosition(), (Vec3{5, 2, 3}));
    EXPECT_FALSE(done);
    EXPECT_FALSE(tween::IsTweening(&t()));
}

TEST_F(TweenTest, IsTweeningFindsTargetsAndIds) {
    EXPECT_FALSE(tween::IsTweening(&t()));
    EXPECT_FALSE(tween::IsTweening(child));
    // The tween is still waiting in its delay, and that already counts as tweening.
    tween::Scale(t(), 2.0f, 1).Delay(1);
    EXPECT_TRUE(tween::IsTweening(&t()));
    EXPECT_TRUE(tween::IsTweening(t()));
    EXPECT_FALSE(tween::IsTweening(&parent->transform()));

    auto* cam = MakeCamera(5);
    // A value tween works through a getter and a setter and names no object itself, so Target or
    // Id supplies the key it is found by.
    tween::Value([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, 2, 0.5f)
        .Target(*cam);
    tween::Value([this] { return value; }, [this](float v) { value = v; }, 0, 0.5f).Id(&value);
    EXPECT_TRUE(tween::IsTweening(cam));
    EXPECT_TRUE(tween::IsTweening(&value));
    // No step has run yet, so the setter has not changed the value, which must still be 5 below.
    // The camera's tween has another key and runs to its end.
    tween::Kill(&value);
    EXPECT_FALSE(tween::IsTweening(&value));
    Steps(5);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(tween::IsTweening(cam));
}

// One key per object: a tween started on the object or any of its components is found and
// killed through the object, its transform or any component, by reference or by pointer.
struct StartOn {
    const char* name;
    // This is a plain function pointer, so the lambdas in the tables can't capture. They receive
    // the fixture as an argument because the tables are built before a fixture exists.
    tween::Tween& (*start)(TweenTest&);
};

struct FindBy {
    const char* name;
    // Both functions of a row must use the same overload, or the row would check one way of naming
    // the target and report on another.
    void (*kill)(TweenTest&);
    bool (*isTweening)(TweenTest&);
};

// GoogleTest finds PrintTo by the argument's type, so it has to stay in the same namespace as the
// two structs. Failures then show the row's name in place of raw bytes.
void PrintTo(const StartOn& s, std::ostream* os) { *os << s.name; }
void PrintTo(const FindBy& b, std::ostream* os) { *os << b.name; }

// The sprite's object is not the child that t() returns, which lets a row tell the two apart.
engine::Object& Holder(TweenTest& f) { return f.sprite->object(); }

const StartOn kStarts[] = {
    {"Move", [](TweenTest& f) -> tween::Tween& { return tween::Move(Holder(f).transform(), {3, 0, 0}, 1); }},
    {"Fade", [](TweenTest& f) -> tween::Tween& { return tween::Fade(*f.sprite, 0, 1); }},
    {"ValueOnObject",
     [](TweenTest& f) -> tween::Tween& {
         return tween::Value([&f] { return f.value; }, [&f](float v) { f.value = v; }, 0, 1).Target(Holder(f));
     }},
    {"SequenceOnObject",
     [](TweenTest& f) -> tween::Tween& {
         // The appended scale acts on the child, so the sequence is found through the holder only
         // because of its own target.
         return tween::NewSequence().Append(tween::Scale(f.t(), 2.0f, 1)).Target(Holder(f));
     }},
};

// Object, transform and renderer, each by reference and by pointer, give six rows. Combined with
// the four starts they make 24 tests.
const FindBy kFinds[] = {
    {"Object", [](TweenTest& f) { tween::Kill(Holder(f)); }, [](TweenTest& f) { return tween::IsTweening(Holder(f)); }},
    {"ObjectPointer", [](TweenTest& f) { tween::Kill(&Holder(f)); },
     [](TweenTest& f) { return tween::IsTweening(&Holder(f)); }},
    {"Transform", [](TweenTest& f) { tween::Kill(Holder(f).transform()); },
     [](TweenTest& f) { return tween::IsTweening(Holder(f).transform()); }},
    {"TransformPointer", [](TweenTest& f) { tween::Kill(&Holder(f).transform()); },
     [](TweenTest& f) { return tween::IsTweening(&Holder(f).transform()); }},
    {"Renderer", [](TweenTest& f) { tween::Kill(*f.sprite); }, [](TweenTest& f) { return tween::IsTweening(*f.sprite); }},
    {"RendererPointer", [](TweenTest& f) { tween::Kill(f.sprite); },
     [](TweenTest& f) { return tween::IsTweening(f.sprite); }},
};

class OneKeyPerObject : public TweenTest, public ::testing::WithParamInterface<std::tuple<StartOn, FindBy>> {};

TEST_P(OneKeyPerObject, EveryOverloadFindsAndKillsTheSameTweens) {
    const auto& [on, by] = GetParam();
    tween::TweenHandle h = on.start(*this).Handle();
    // This tween sits on an unrelated object and acts as the control: a kill that reached too far
    // would end it too.
    tween::TweenHandle elsewhere = tween::Scale(parent->transform(), 2.0f, 1).Handle();
    Steps(1);
    EXPECT_TRUE(by.isTweening(*this));
    by.kill(*this);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(by.isTweening(*this));
    EXPECT_TRUE(elsewhere.IsActive()); // another object's tween is not hit
}

INSTANTIATE_TEST_SUITE_P(Overloads, OneKeyPerObject,
                         ::testing::Combine(::testing::ValuesIn(kStarts), ::testing::ValuesIn(kFinds)),
                         [](const auto& info) {
                             // The two names are joined into something like Move_ByObject. Test
                             // names must be unique and may hold only letters, digits and
                             // underscores.
                             return std::string(std::get<0>(info.param).name) + "_By" +
                                    std::get<1>(info.param).name;
                         });

TEST_F(TweenTest, AHandleOutlivesItsTweenSafely) {
    tween::TweenHandle h = tween::Scale(t(), 2.0f, 0.2f).Handle();
    EXPECT_TRUE(h.IsActive());
    Steps(3);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.Get(), nullptr); // dropped by the manager
    // The tween is already gone, so a completing kill through the stale handle must do nothing.
    h.Kill(true);

    tween::TweenHandle k = tween::Scale(t(), 3.0f, 1).Handle();
    e.Step(0.1);
    k.Kill(true);
    EXPECT_EQ(t().localScale(), (Vec3{3, 3, 3}));
}

// ---- destroyed targets ----

TEST_F(TweenTest, DestroyingTheObjectStopsItsTweensWithoutCompletion) {
    int done = 0;
    tween::Move(t(), {50, 0, 0}, 1).WhenDone([&] { ++done; });
    tween::Scale(t(), 2.0f, 1).Delay(0.5f).WhenDone([&] { ++done; });
    tween::ShakeRotation(t(), 1, 30.0f).WhenDone([&] { ++done; });
    auto& sequence = tween::NewSequence();
    sequence.Append(tween::LocalMove(t(), {0, 0, 0}, 0.5f)).AppendCall([&] { ++done; });
    Steps(2);
    // The destroy takes effect at the end of a frame, so the child's address may still be used in
    // the next check. After the steps the child is gone, and only the manager's count is examined.
    e.Destroy(parent); // takes the child with it at the end of the frame
    EXPECT_TRUE(tween::IsTweening(&t())); // still there until the frame ends
    Steps(20);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tween::Manager::For(e).ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyingAComponentAloneStopsItsTweens) {
    bool done = false;
    tween::Fade(*sprite, 0, 1).WhenDone([&] { done = true; });
    Steps(2);
    e.Destroy(sprite);
    Steps(20);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, AValueTweenLinkedToAnObjectStopsWithIt) {
    auto* holder = e.CreateObject("holder");
    // The getter and setter each hold a copy of the shared pointer, so the number can be read
    // after the holder and its tween are gone.
    auto box = std::make_shared<float>(0);
    tween::Value([box] { return *box; }, [box](float v) { *box = v; }, 10, 1).Link(*holder).Ease(Easing::Linear);
    Steps(2);
    // Two steps have brought the value to 2. The next step still updates it to 3 before the holder
    // goes, and the other nine must leave it alone.
    e.Destroy(holder);
    Steps(10);
    EXPECT_NEAR(*box, 3, 1e-4f); // its last update came in the frame of the destroy
}

// ---- callbacks that start and kill tweens ----

TEST_F(TweenTest, ATweenStartedFromACompletionRunsAndCompletes) {
    int second = 0;
    tween::Scale(t(), 2.0f, 0.2f).WhenDone([&] {
        tween::Scale(t(), 1.0f, 0.2f).WhenDone([&] { ++second; });
    });
    Steps(2);
    EXPECT_TRUE(tween::IsTweening(&t()));
    // The new tween exists in the frame that completed the first one but must not have moved the
    // scale yet. Two full steps then cover its 0.2 s.
    EXPECT_EQ(t().localScale(), (Vec3{2, 2, 2}));
    Steps(2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(t().localScale(), Vec3::One());
}

TEST_F(TweenTest, CallbacksMayStartManyTweensAndKillOthersWhileTweensAdvance) {
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 50; ++i) targets.push_back(&e.CreateObject("o")->transform());
    int laterDone = 0;
    // This callback runs in the middle of an update. It adds 48 tweens to the list being walked,
    // removes one that comes later in it, and kills its own target, which must not run the
    // callback again.
    tween::Scale(*targets[0], 2.0f, 0.1f).WhenDone([&] {
        for (int i = 2; i < 50; ++i) tween::Scale(*targets[i], 3.0f, 0.1f); // grows the list
        tween::Kill(targets[1]);
        tween::Kill(targets[0], true); // its own target, completing: already done
    });
    tween::Scale(*targets[1], 2.0f, 0.1f).WhenDone([&] { ++laterDone; });
    Steps(1);
    EXPECT_EQ(laterDone, 0);
    // The second tween was killed before its turn in that same frame, so its scale is still
    // untouched.
    EXPECT_EQ(targets[1]->localScale(), Vec3::One());
    Steps(1);
    for (int i = 2; i < 50; ++i) EXPECT_EQ(targets[i]->localScale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, ACompletionMayKillItsOwnTargetCompletingTheOthers) {
    int other = 0;
    // The move has 5 s to run, yet it must reach its end and complete in this frame, while the
    // finished scale tween must not complete a second time.
    tween::Scale(t(), 2.0f, 0.1f).WhenDone([&] { tween::Kill(t(), true); });
    tween::LocalMove(t(), {9, 9, 9}, 5).WhenDone([&] { ++other; });
    Steps(1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(t().localPosition(), (Vec3{9, 9, 9}));
}

TEST_F(TweenTest, ACompletionMayDestroyAnotherTweensTarget) {
    auto* other = e.CreateObject("other");
    tween::Scale(t(), 2.0f, 0.1f).WhenDone([&] { e.Destroy(other); });
    bool otherDone = false;
    tween::Scale(other->transform(), 2.0f, 0.3f).WhenDone([&] { otherDone = true; });
    // The other tween is a third of the way when its target is destroyed. Five steps go past its
    // 0.3 s, so a tween that lived on would have completed.
    Steps(5);
    EXPECT_FALSE(otherDone);
}

// ---- one manager per engine ----

TEST(TweenEngines, EachEngineRunsItsOwnTweensAndAFreshEngineStartsEmpty) {
    {
        // The engine goes out of scope with a 10 s tween still running. Nothing of that may show
        // up in the engines made afterwards, even if one of them takes over the same address.
        engine::Engine a;
        auto& ta = a.CreateObject("a")->transform();
        tween::Scale(ta, 2.0f, 10);
        a.Step(0.1);
        EXPECT_TRUE(tween::IsTweening(&ta));
    }
    engine::Engine b;
    engine::Engine c;
    auto& tb = b.CreateObject("b")->transform();
    auto& tc = c.CreateObject("c")->transform();
    EXPECT_EQ(tween::Manager::For(b).ActiveCount(), 0u);
    tween::Scale(tb, 2.0f, 1);
    tween::Scale(tc, 2.0f, 1);
    b.Step(0.5);
    // Half of the run with the default easing gives 1 + 0.75 = 1.75. The other engine was not
    // stepped, so its scale must be exactly 1.
    EXPECT_GT(tb.localScale().x, 1.5f);
    EXPECT_EQ(tc.localScale().x, 1);
    EXPECT_EQ(&tween::Manager::For(b), &tween::Manager::For(b));
    EXPECT_NE(&tween::Manager::For(b), &tween::Manager::For(c));
}

} // namespace
} // namespace tween_tests
