/*
 * Checks what one engine step does and in which order: hooks, physics steps, behaviour callbacks,
 * routines, delays, and the scaled and unscaled clocks. Behaviours and hooks write words into a
 * journal while Step runs, and the tests compare or count them afterwards. Setup frames write
 * there too, so tests that measure a single step clear it first.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;
using testing_support::Recorder;

namespace {

using Journal = std::vector<std::string>;

// Writes every phase it sees into a journal.
class PhaseProbe : public Behaviour, public PointerDownHandler {
public:
    explicit PhaseProbe(Journal* j) : j_(j) {}
    void OnFirstFrame() override { j_->push_back("first"); }
    void OnFrame() override { j_->push_back("frame"); }
    void OnLateFrame() override { j_->push_back("late"); }
    void OnPhysicsStep() override { j_->push_back("physics"); }
    void OnPointerDown(PointerEvent*) override { j_->push_back("pointer"); }
    Routine Loop() {
        for (;;) {
            // Waiting before writing means that starting the routine leaves no entry; the first
            // comes when a frame resumes it.
            co_await NextFrame{};
            j_->push_back("routine");
        }
    }
    Journal* j_;
};

Async DelayLoop(Journal* j) {
    for (int i = 0; i < 3; ++i) {
        co_await Delay{0};
        j->push_back("delay");
    }
}

class Frame : public EngineTest {};

TEST_F(Frame, PhasesRunInTheDocumentedOrder) {
    Journal j;
    MakeCamera();
    auto* o = e.CreateObject("probe");
    o->AddComponent<TapArea>()->size = {100, 100};
    auto* p = o->AddComponent<PhaseProbe>(&j);
    e.AddHook(Phase::Input, [&] { j.push_back("input"); });
    e.AddHook(Phase::Tweens, [&] { j.push_back("tweens"); });
    e.AddHook(Phase::EndOfFrame, [&] { j.push_back("end"); });
    e.Step(kFrame);
    p->StartRoutine(p->Loop());
    DelayLoop(&j);
    // The routine and the delay were started between steps; clearing now leaves the journal to the
    // one step measured below.
    j.clear();
    e.device().SetMouse({540, 960}, true);
    e.Step(0.02);
    EXPECT_EQ(j, (Journal{"input", "physics", "frame", "pointer", "routine", "delay", "tweens", "late", "end"}));
}

TEST_F(Frame, PhysicsStepsFollowAccumulatedGameTime) {
    Journal j;
    e.CreateObject("p")->AddComponent<PhaseProbe>(&j);
    e.Step(0.001); // first frame
    // These are steps of one run, so their order matters: leftover time is carried on. After 0.05
    // half a physics step remains, and the last 0.01 completes it.
    struct Case {
        double dt;
        int steps;
    };
    // 0.01 + 0.01 = one step; 0.05 = two and a half.
    for (Case c : {Case{0.01, 0}, Case{0.01, 1}, Case{0.05, 2}, Case{0.01, 1}}) {
        j.clear();
        e.Step(c.dt);
        EXPECT_EQ(std::count(j.begin(), j.end(), "physics"), c.steps) << "dt " << c.dt;
    }
    e.SetTimeScale(0);
    j.clear();
    e.Step(1.0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "physics"), 0) << "time scale 0 pauses physics";
}

TEST_F(Frame, AKeyThatWentDownReadsAsDownInEveryPhysicsStepOfTheFrame) {
    struct KeyProbe : Behaviour {
        int downs = 0, steps = 0;
        void OnPhysicsStep() override {
            ++steps;
            if (Input::GetKeyDown(Key::Q)) ++downs;
        }
    };
    auto* k = e.CreateObject("k")->AddComponent<KeyProbe>();
    e.Step(kFrame);
    e.device().SetKey(Key::Q, true);
    e.Step(0.06);
    EXPECT_EQ(k->steps, 3);
    EXPECT_EQ(k->downs, 3);
    // This runs more physics steps with Q still held; the count stays at 3 because the key went
    // down in an earlier frame.
    e.Step(0.04);
    EXPECT_EQ(k->downs, 3) << "held is not down";
}

TEST_F(Frame, TimeScaleScalesGameTimeButNotRealTime) {
    e.Step(0.5);
    e.SetTimeScale(0.5);
    e.Step(1.0);
    // 0.5 at full scale plus 1.0 at half scale gives 1.0 of game time against 1.5 unscaled.
    EXPECT_DOUBLE_EQ(e.time(), 1.0);
    EXPECT_DOUBLE_EQ(e.unscaledTime(), 1.5);
    EXPECT_DOUBLE_EQ(e.deltaTime(), 0.5);
    EXPECT_EQ(e.frameCount(), 2u);
}

TEST_F(Frame, BehavioursCreatedDuringAFrameStartOnALaterFrame) {
    Journal j;
    auto* spawner = e.CreateObject("spawner")->AddComponent<Recorder>(&j, "s");
    spawner->onFrame = [&](Recorder& self) {
        if (self.Count("frame") == 1) e.CreateObject("late")->AddComponent<Recorder>(&j, "n");
    };
    Frames(1);
    // Creation runs inside CreateObject and AddComponent, so "n:create" is already there, but the
    // frame callbacks wait for the next step.
    EXPECT_EQ(std::find(j.begin(), j.end(), "n:frame"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "n:create"), j.end());
    Frames(1);
    EXPECT_NE(std::find(j.begin(), j.end(), "n:first"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "n:frame"), j.end());
}

} // namespace
