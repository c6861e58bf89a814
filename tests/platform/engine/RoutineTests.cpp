/*
 * Exercises the engine's coroutines: routines that belong to a behaviour and stop with it, and
 * delays that belong to no object and run on real time. Most tests start a coroutine, step the
 * engine by frames or seconds and compare a journal, whose order shows when each part ran.
 * Starting a routine runs it synchronously up to its first wait; the parts after a wait run inside
 * later frames. The last tests look at use counts and waiting lists, to show that finished and
 * stopped coroutines free what they hold.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

namespace {

using Journal = std::vector<std::string>;

// The journal pointer has to be set before a routine starts, since the bodies write through it at
// once; MakeOwner does this.
class Owner : public Behaviour {
public:
    Journal* j = nullptr;
    Routine Timed(std::string label, double seconds) {
        j->push_back(label + ":start");
        co_await Wait{seconds};
        j->push_back(label + ":done");
    }
    Routine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        j->push_back("until:done");
    }
    Routine Outer() {
        j->push_back("outer:start");
        co_await Timed("inner", 0.1);
        j->push_back("outer:done");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame{};
        j->push_back("frames:done");
    }
    Routine StartCor() {
        j->push_back("named");
        co_return;
    }
    // Gives StartRoutine its lookup by name. An unknown name yields an empty Routine, which leads
    // to a log entry and starts nothing.
    Routine RoutineByName(std::string_view name) override {
        if (name == "StartCor") return StartCor();
        return {};
    }
};

class Routines : public EngineTest {
protected:
    Journal j;
    Owner* MakeOwner() {
        auto* o = e.CreateObject("owner")->AddComponent<Owner>();
        o->j = &j;
        return o;
    }
};

TEST_F(Routines, RunSynchronouslyToTheFirstWaitAndResumeAfterTheirGameTime) {
    auto* o = MakeOwner();
    o->StartRoutine(o->Timed("a", 0.5));
    EXPECT_EQ(j, Journal{"a:start"});
    Seconds(0.45);
    EXPECT_EQ(j.size(), 1u);
    Seconds(0.06);
    EXPECT_EQ(j, (Journal{"a:start", "a:done"}));
}

TEST_F(Routines, WaitsStartedInOneFrameFinishInTheOrderOfTheirLengths) {
    auto* o = MakeOwner();
    o->StartRoutine(o->Timed("long", 1.0));
    o->StartRoutine(o->Timed("short", 0.5));
    o->StartRoutine(o->Timed("mid", 0.75));
    e.Step(2.0); // one long frame makes all three due together
    EXPECT_EQ(j, (Journal{"long:start", "short:start", "mid:start", "short:done", "mid:done", "long:done"}));
}

TEST_F(Routines, GameTimeWaitsPauseWithTheTimeScale) {
    auto* o = MakeOwner();
    o->StartRoutine(o->Timed("a", 0.5));
    e.SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(j.size(), 1u);
    e.SetTimeScale(1);
    Seconds(0.6);
    EXPECT_EQ(j.back(), "a:done");
}

TEST_F(Routines, WaitUntilIsTestedOncePerFrameAndNextFrameTakesAFrame) {
    auto* o = MakeOwner();
    bool flag = false;
    o->StartRoutine(o->Until(&flag));
    o->StartRoutine(o->Frames(2));
    Frames(1);
    EXPECT_TRUE(j.empty());
    flag = true;
    // The second frame for both routines: the first one found the flag false and used up one of
    // the two awaited frames. The condition's routine was started first and so reports first.
    Frames(1);
    EXPECT_EQ(j, (Journal{"until:done", "frames:done"}));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEnd) {
    auto* o = MakeOwner();
    o->StartRoutine(o->Outer());
    Seconds(0.2);
    EXPECT_EQ(j, (Journal{"outer:start", "inner:start", "inner:done", "outer:done"}));
}

// Routines may be started from different phases of a frame. If a wait that is already satisfied
// could end in the frame that began it, the result would depend on the phase it was started in.
// Every pairing of wait and phase therefore has to show no ending after the first step and one
// after the second.
TEST_F(Routines, AWaitStartedInsideAFrameDoesNotResumeInThatFrame) {
    struct Kind {
        const char* name;
        std::function<Routine(Owner&)> start;
    };
    // Static, so that the lambda below can take its address without a capture and the pointer
    // stays valid for the coroutine.
    static bool always = true;
    const Kind kinds[] = {
        {"next frame", [](Owner& o) { return o.Frames(1); }},
        {"zero seconds", [](Owner& o) { return o.Timed("zero", 0); }},
        {"condition already true", [](Owner& o) { return o.Until(&always); }},
    };
    const std::pair<const char*, Phase> phases[] = {{"input", Phase::Input},
                                                    {"physics", Phase::Physics},
                                                    {"first frame", Phase::FirstFrame},
                                                    {"frame", Phase::Frame},
                                                    {"pointer", Phase::Pointer}};
    constexpr double kStep = 0.02; // one physics step a frame
    auto done = [this] { return std::count_if(j.begin(), j.end(), [](auto& s) { return s.ends_with("done"); }); };
    for (const auto& [phaseName, phase] : phases) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(testing::Message() << kind.name << " started in the " << phaseName << " phase");
            j.clear();
            auto* o = MakeOwner();
            OnceIn(phase, [o, &kind] { o->StartRoutine(kind.start(*o)); });
            e.Step(kStep);
            EXPECT_EQ(done(), 0);
            e.Step(kStep);
            EXPECT_EQ(done(), 1);
            Destroy(&o->object());
        }
    }
}

struct StopCase {
    const char* name;
    std::function<void(Owner&)> stop;
};

// Each way of stopping acts while the inner routine waits, so it has to end both that one and the
// outer one awaiting it.
TEST_F(Routines, StopWhenTheOwnerIsDisabledDestroyedOrStoppedAndNeverResume) {
    std::vector<StopCase> cases = {
        {"behaviour disabled", [](Owner& o) { o.SetEnabled(false); }},
        {"object deactivated", [](Owner& o) { o.object().SetActive(false); }},
        {"object destroyed", [](Owner& o) { Destroy(&o.object()); }},
        {"stop all", [](Owner& o) { o.StopAllRoutines(); }},
    };
    for (auto& c : cases) {
        j.clear();
        auto* o = MakeOwner();
        o->StartRoutine(o->Outer());
        c.stop(*o);
        // Switching everything back on shows that the routine was ended and not merely paused. The
        // destroyed object is left out, since it is already marked for removal.
        if (o->IsAlive() && !o->object().IsMarkedForDestroy()) {
            o->SetEnabled(true);
            o->object().SetActive(true);
        }
        Seconds(0.5);
        EXPECT_EQ(j, (Journal{"outer:start", "inner:start"})) << c.name;
    }
}

TEST_F(Routines, AStoppedHandleStopsOnlyItsRoutine) {
    auto* o = MakeOwner();
    auto a = o->StartRoutine(o->Timed("a", 0.1));
    o->StartRoutine(o->Timed("b", 0.1));
    EXPECT_TRUE(a.Running());
    o->StopRoutine(a);
    EXPECT_FALSE(a.Running());
    Seconds(0.2);
    EXPECT_EQ(j, (Journal{"a:start", "b:start", "b:done"}));
}

// Deactivating the object from inside ends the routine at its next wait, not at the call. Five
// frames would be enough for the second increment, so a count of 1 means that the routine was not
// resumed.
TEST_F(Routines, ARoutineThatDisablesItsOwnerEndsSafely) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            object().SetActive(false);
            ++after; // still runs up to the next wait
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = e.CreateObject("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Frames(5);
    EXPECT_EQ(s->after, 1);
}

TEST_F(Routines, StartByNameAndRefuseOnInactiveObjects) {
    auto* o = MakeOwner();
    o->StartRoutine("StartCor");
    EXPECT_EQ(j, Journal{"named"});
    o->StartRoutine("Nope");
    EXPECT_TRUE(Log::Contains("no routine named \"Nope\""));
    o->object().SetActive(false);
    // Creating a routine runs none of its body: the refused start leaves no x:start in the
    // journal.
    auto h = o->StartRoutine(o->Timed("x", 0.1));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(j.size(), 1u);
}

// ---- awaited millisecond delays ----

class Delays : public EngineTest {};

// Both pointers are used after the wait, so what they point to has to live until the delay has
// passed or has been dropped with its engine.
Async WaitThenMark(int ms, std::vector<double>* at, Engine* e) {
    co_await Delay{ms};
    at->push_back(e->unscaledTime());
}

TEST_F(Delays, ResumeOnTheFirstFrameAtOrAfterTheirRealTimeAndIgnoreTheTimeScale) {
    std::vector<double> at;
    e.SetTimeScale(0);
    WaitThenMark(1000, &at, &e);
    Seconds(0.99, 0.01);
    EXPECT_TRUE(at.empty());
    Seconds(0.02, 0.01);
    ASSERT_EQ(at.size(), 1u);
    // Frames are 0.01 seconds long, so the tolerance of 0.011 lets the delay end one frame late,
    // but not two.
    EXPECT_NEAR(at[0], 1.0, 0.011);
}

TEST_F(Delays, SurviveSceneLoadsAndSkipObjectsThatAreGone) {
    Ref<Object> target;
    bool touched = false, ranAfter = false;
    e.RegisterScene(0, [&](Engine& en) { target.Reset(en.CreateObject("menu")); });
    e.RegisterScene(1, [&](Engine& en) { en.CreateObject("map"); });
    e.LoadSceneNow(0);
    // The values come in as parameters and not as captures. A coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object, which is gone once this statement
    // ends.
    [](Ref<Object> t, bool* touched, bool* ranAfter) -> Async {
        co_await Delay{2000};
        *ranAfter = true;
        if (auto* o = t.Get()) { // gone: the continuation ends without effect
            o->SetName("changed");
            *touched = true;
        }
    }(target, &touched, &ranAfter);
    e.LoadScene(1);
    Seconds(2.1);
    EXPECT_TRUE(ranAfter);
    EXPECT_FALSE(touched);
    EXPECT_EQ(e.activeSceneNumber(), 1);
}

TEST_F(Delays, PostedCallbacksRunOnTheMainThreadNextFrame) {
    std::thread::id mainId = std::this_thread::get_id(), ranOn;
    std::thread worker([&] { e.scheduler().Post([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the callback has been posted for certain, so the still empty id shows that
    // posting alone runs nothing.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    e.Step(kFrame);
    EXPECT_EQ(ranOn, mainId);
}

TEST_F(Delays, PendingDelaysAreFreedWithTheEngine) {
    // Under the sanitizers this proves no frame leaks or is touched after the engine is gone.
    auto inner = std::make_unique<Engine>();
    std::vector<double> at;
    WaitThenMark(5000, &at, inner.get());
    inner->Step(0.1);
    EXPECT_EQ(inner->scheduler().PendingDelays(), 1u);
    inner.reset();
    EXPECT_TRUE(at.empty());
}

} // namespace

namespace {

class Capturing : public Behaviour {
public:
    // The condition refers to p inside the coroutine's frame, so it must not be tested once that
    // frame is freed. The increment after the wait would reveal an unwanted resume.
    Routine WaitOnShared(std::shared_ptr<int> p) {
        co_await WaitUntil{[&p] { return *p > 0; }};
        ++*p;
    }
    // Conditions on what the routine holds: a string, a shared pointer and a Ref.
    Routine WaitOnOwned(std::string word, std::shared_ptr<int> count, Ref<Object> target, std::vector<std::string>* j) {
        co_await WaitUntil{[&word] { return word.size() > 100; }};
        j->push_back("word");
        co_await WaitUntil{[&count] { return *count > 2; }};
        j->push_back("count");
        co_await WaitUntil{[&target] { return !target; }};
        j->push_back("target gone");
    }
    Routine NeverAwaits(bool* ready) {
        WaitUntil unused{[ready] { return *ready; }};
        (void)unused;
        co_return;
    }
};

TEST_F(Routines, ConditionsOnWhatTheRoutineHoldsResumeInTurnAndFreeItOnce) {
    auto count = std::make_shared<int>(0);
    auto* target = e.CreateObject("target");
    auto* c = e.CreateObject("c")->AddComponent<Capturing>();
    Journal j;
    // Each condition turns true at its own moment: the 200 letters at the first test, count when
    // it is set to 3, and target when it is destroyed. The use count of 1 at the end means that
    // the finished frame has let go of its copy.
    c->StartRoutine(c->WaitOnOwned(std::string(200, 'w'), count, Ref<Object>(target), &j));
    Frames(2);
    EXPECT_EQ(j, Journal{"word"});
    *count = 3;
    Frames(2);
    EXPECT_EQ(j, (Journal{"word", "count"}));
    Destroy(target);
    Frames(2);
    EXPECT_EQ(j, (Journal{"word", "count", "target gone"}));
    EXPECT_EQ(count.use_count(), 1);
}

TEST_F(Routines, AWaitThatIsNeverAwaitedHoldsNothing) {
    bool ready = false;
    auto* c = e.CreateObject("c")->AddComponent<Capturing>();
    c->StartRoutine(c->NeverAwaits(&ready));
    Frames(1);
    EXPECT_EQ(c->RunningRoutines(), 0u);
    EXPECT_EQ(e.scheduler().WaitingRoutines(), 0u);
}

// Round 0 destroys the object and round 1 stops its routines. While the routine waits, its frame
// holds a second reference to shared; that has to be gone two frames later. The value stays 0
// because the increment after the wait is not reached.
TEST_F(Routines, StoppingARoutineThatWaitsOnACapturingConditionFreesItOnce) {
    auto shared = std::make_shared<int>(0);
    for (auto stop : {0, 1}) {
        auto* c = e.CreateObject("c")->AddComponent<Capturing>();
        c->StartRoutine(c->WaitOnShared(shared));
        Frames(2);
        EXPECT_GT(shared.use_count(), 1);
        if (stop)
            c->StopAllRoutines();
        else
            Destroy(&c->object());
        Frames(2);
        EXPECT_EQ(shared.use_count(), 1) << "the condition and its captures are freed";
    }
    EXPECT_EQ(*shared, 0);
}

} // namespace
