/*
 * Drives Animator through small state graphs and checks which state it is in, how far it has got
 * and which clip events it delivers. The controllers are built in code, and in the last test also
 * read from JSON. A test attaches a controller to an object that carries probe components, moves
 * time on with Advance or with engine frames, and compares the strings the probes append to one
 * shared list. Advance(0) is used to take a transition without spending time, which keeps the sums
 * that follow exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Assets.h"
#include "platform/engine/PresentationTypes.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

// Shared by the whole file because the probes have no link back to the running test. The fixture's
// constructor empties it, and some tests clear it again midway to look at a later stretch alone.
std::vector<std::string> g_calls; // clip events received: "<object>:<operation>(<argument>)"

// Receives clip events; registered so that events can name its operations.
class ClipProbe : public Behaviour {
public:
    // Hit, Mark and Say take an int, nothing and a string, which covers the kinds of argument the
    // events in these tests carry.
    void Hit(int n) { Note("Hit(" + std::to_string(n) + ")"); }
    void Mark() { Note("Mark()"); }
    void Say(std::string s) { Note("Say(" + s + ")"); }
    // Jumps its own animator elsewhere from inside an event.
    void Jump() {
        // Noted before Play, so the log shows that the event arrived even though the state it
        // belonged to ends on the next line.
        Note("Jump()");
        // This re-enters the animator while its Advance is still delivering events. "Other" exists
        // in the controllers made by Clip, not in the one from Doors.
        if (auto* a = GetComponent<Animator>()) a->Play("Other");
    }
    void Note(const std::string& s) { g_calls.push_back(object().name() + ":" + s); }
    static void Reflect(TypeInfo<ClipProbe>& t) {
        t.Method("Hit", &ClipProbe::Hit).Method("Mark", &ClipProbe::Mark).Method("Say", &ClipProbe::Say)
            .Method("Jump", &ClipProbe::Jump);
    }
};

// A second receiver type with one of the same operations.
class OtherProbe : public Behaviour {
public:
    // The "Other." part tells this apart from ClipProbe::Mark, which logs "fig:Mark()" for the
    // same event.
    void Mark() { g_calls.push_back(object().name() + ":Other.Mark()"); }
    static void Reflect(TypeInfo<OtherProbe>& t) { t.Method("Mark", &OtherProbe::Mark); }
};

// Leaving out arg gives an event without an argument, as Mark and Jump need.
ClipEvent Ev(float time, std::string op, Arg arg = {}) { return ClipEvent{time, std::move(op), std::move(arg)}; }

// With the defaults, If("Go") passes while "Go" is set, which suits bools and triggers alike. The
// threshold matters for comparisons: If("Mode", ConditionMode::Greater, 2) passes from 3 upwards.
AnimatorCondition If(std::string p, ConditionMode m = ConditionMode::True, int threshold = 0) {
    return {std::move(p), m, threshold};
}

// Idle (loops) -> Open on "Open"; Open -> Idle once "Open" is off and Open has played out;
// Idle -> Busy while "Mode" > 2; any state -> Done on the trigger "Go".
AnimatorController Doors() {
    AnimatorController c;
    // The last two values are the bool and int defaults. "Mode" starts at 1, below the threshold
    // for Busy, so an untouched animator stays in Idle.
    c.parameters = {{"Open", AnimatorParameterType::Bool, false, 0},
                    {"Mode", AnimatorParameterType::Int, false, 1},
                    {"Go", AnimatorParameterType::Trigger, false, 0}};
    // The second value is the length and the third says whether it loops. Open lasts 0.5, so 0.3
    // into it the normalized time is 0.6.
    c.states = {{"Idle", 1, true, 1, {}}, {"Open", 0.5f, false, 1, {}}, {"Busy", 1, true, 1, {}}, {"Done", 1, false, 1, {}}};
    // Fields in order: source, from any state, target, conditions, whether an exit time applies,
    // and that exit time as a share of the clip. Tests change states and transitions by index, so
    // keep the order of both lists.
    c.transitions = {{"Idle", false, "Open", {If("Open")}, false, 1},
                     {"Open", false, "Idle", {If("Open", ConditionMode::False)}, true, 1},
                     {"Idle", false, "Busy", {If("Mode", ConditionMode::Greater, 2)}, false, 1},
                     {"", true, "Done", {If("Go")}, false, 1}};
    c.defaultState = "Idle";
    return c;
}

// Fixture for the animator tests: makes the types known to the registry and builds animators that
// have a probe beside them.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // The constructor runs once per test, so the same names are registered again each time.
        // "PresentationClipProbe" is also the type name that the scene text in the file test uses.
        auto& r = TypeRegistry::Instance();
        RegisterPresentationTypes(r);
        r.Register<ClipProbe>("PresentationClipProbe");
        r.Register<OtherProbe>("PresentationOtherProbe");
        g_calls.clear();
    }
    // The animator keeps the bare pointer, so the controller must stay alive for as long as the
    // animator is advanced. Tests hold it in a local variable and may let several animators share
    // it.
    Animator* Make(AnimatorController* c, const std::string& name = "fig") {
        auto* o = e.CreateObject(name);
        auto* a = o->AddComponent<Animator>();
        a->controller = c;
        probe = o->AddComponent<ClipProbe>();
        return a;
    }
    ClipProbe* probe = nullptr;
};

// ---------------- transitions ----------------

TEST_F(AnimatorTest, ConditionsOnBoolsAndIntsMoveBetweenStatesOnTheNextFrame) {
    auto c = Doors();
    auto* a = Make(&c);
    // The default state and the parameter defaults can be read before any frame has run.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->GetInteger("Mode"), 1) << "parameters start at their defaults";
    Frames(3);
    EXPECT_EQ(a->currentStateName(), "Idle");

    a->SetBool("Open", true);
    EXPECT_EQ(a->currentStateName(), "Idle") << "nothing moves until the animator advances";
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Open");

    // The first animator now sits in Open, which has no transition on "Mode", so a second one
    // starts again from Idle.
    auto d = Doors();
    auto* b = Make(&d, "other");
    b->SetInteger("Mode", 2);
    Frames(1);
    EXPECT_EQ(b->currentStateName(), "Idle") << "2 is not greater than 2";
    b->SetInteger("Mode", 3);
    Frames(1);
    EXPECT_EQ(b->currentStateName(), "Busy");
}

TEST_F(AnimatorTest, ExitTimeHoldsTheStateUntilItsClipHasPlayedOut) {
    auto c = Doors();
    auto* a = Make(&c);
    a->SetBool("Open", true);
    // Enters Open at exactly 0. The steps below then add up to 0.3, 0.49 and 0.51 against a length
    // of 0.5, so only the last one reaches the exit time.
    a->Advance(0);
    ASSERT_EQ(a->currentStateName(), "Open");
    a->SetBool("Open", false); // the way back is open, but Open must finish first
    a->Advance(0.3f);
    EXPECT_EQ(a->currentStateName(), "Open");
    EXPECT_NEAR(a->normalizedTime(), 0.6f, 1e-5f);
    a->Advance(0.19f);
    EXPECT_EQ(a->currentStateName(), "Open");
    a->Advance(0.02f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    // The 0.01 by which the last step overshot Open is not carried over into Idle.
    EXPECT_EQ(a->stateTime(), 0.0f) << "a new state starts at its beginning";

    // With the exit time reached but the condition false, it stays.
    a->SetBool("Open", true);
    // "Open" stays on this time, so the way back to Idle is barred however long the clip runs: 2 /
    // 0.5 gives a normalized time of 4.
    a->Advance(0);
    a->Advance(2);
    EXPECT_EQ(a->currentStateName(), "Open");
    EXPECT_GT(a->normalizedTime(), 1.0f) << "a finished clip keeps counting";
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFiresAndOtherwiseWaits) {
    auto c = Doors();
    auto* a = Make(&c);
    a->SetTrigger("Go");
    // Reading a trigger does not consume it; the next frame can still fire it.
    EXPECT_TRUE(a->GetTrigger("Go"));
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Done");
    EXPECT_FALSE(a->GetTrigger("Go")) << "taking the transition consumes the trigger";

    // In Done the any-state transition would lead to Done itself, which it never does:
    // the trigger stays set until something consumes or resets it.
    a->SetTrigger("Go");
    Frames(2);
    EXPECT_TRUE(a->GetTrigger("Go"));
    // Leaves Done by hand. From Idle the any-state transition leads to a different state again, so
    // it can take the waiting trigger.
    a->Play("Idle");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Done") << "the waiting trigger fires once a transition can take it";
    EXPECT_FALSE(a->GetTrigger("Go"));

    a->SetTrigger("Go");
    a->ResetTrigger("Go");
    a->Play("Idle");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Idle") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, AnyStateTransitionsComeBeforeTheCurrentStatesOwn) {
    auto c = Doors();
    auto* a = Make(&c);
    // Both transitions are ready in the same frame. The one on "Open" is first in the controller's
    // list and the any-state one is last, so list order alone would have led to Open.
    a->SetBool("Open", true);
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Done");
    EXPECT_TRUE(a->GetBool("Open")) << "bools are never consumed";
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
    auto c = Doors();
    auto* a = Make(&c);
    a->SetBool("Mode", true); // an int, not a bool
    a->SetTrigger("Nope");
    a->Play("Nowhere");
    EXPECT_EQ(a->GetInteger("Mode"), 1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(Log::Contains("no bool parameter \"Mode\""));
    EXPECT_TRUE(Log::Contains("no trigger parameter \"Nope\""));
    EXPECT_TRUE(Log::Contains("no state \"Nowhere\""));

    // Without a controller there is no current state: the name is empty, and both a frame and a
    // direct Advance leave it so.
    Animator* bare = e.CreateObject("bare")->AddComponent<Animator>();
    Frames(1);
    bare->Advance(1);
    EXPECT_EQ(bare->currentStateName(), "");
}

TEST_F(AnimatorTest, ControllerChecksNameTheProblem) {
    struct Case {
        const char* what;
        std::function<void(AnimatorController&)> spoil;
        const char* message;
    };
    // Each entry breaks one thing in a new Doors() by position: transitions[2] is Idle to Busy on
    // the int "Mode", and states[1] is Open. Renaming Open to "Idle" also leaves transitions that
    // name a missing Open, yet the message must still mention the duplicate.
    std::vector<Case> cases = {
        {"unknown target", [](auto& c) { c.transitions[0].to = "Gone"; }, "unknown state \"Gone\""},
        {"unknown source", [](auto& c) { c.transitions[0].from = "Gone"; }, "from the unknown state \"Gone\""},
        {"unknown parameter", [](auto& c) { c.transitions[0].conditions[0].parameter = "X"; }, "unknown parameter \"X\""},
        {"int tested as bool", [](auto& c) { c.transitions[2].conditions[0].mode = ConditionMode::True; }, "\"Mode\" the wrong way"},
        {"duplicate state", [](auto& c) { c.states[1].name = "Idle"; }, "two states named \"Idle\""},
        {"bad default", [](auto& c) { c.defaultState = "Gone"; }, "default state"},
    };
    // An empty string means no problem. Checking the unspoiled controller first shows that the
    // messages below come from the spoiling.
    EXPECT_EQ(Doors().Check(), "");
    for (const auto& k : cases) {
        auto c = Doors();
        k.spoil(c);
        EXPECT_NE(c.Check().find(k.message), std::string::npos) << k.what << ": " << c.Check();
    }
}

// ---------------- clip events ----------------

AnimatorController Clip(bool loop, std::vector<ClipEvent> events, float length = 1) {
    AnimatorController c;
    // No default state is named, so an animator starts in Run, the first in the list. Other has no
    // events and serves as the place to move to.
    c.states = {{"Run", length, loop, 1, std::move(events)}, {"Other", 1, false, 1, {}}};
    return c;
}

TEST_F(AnimatorTest, ClipEventsFireAtTheirTimesWithTheirArgumentsAndAgainEachLoop) {
    // Listed out of time order on purpose: delivery must follow the times, not the list.
    auto c = Clip(true, {Ev(0.75f, "Hit", Arg::Int(2)), Ev(0.25f, "Hit", Arg::Int(1)), Ev(0, "Say", Arg::String("go"))});
    auto* a = Make(&c);
    a->Advance(0.2f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fig:Say(go)"})) << "an event at 0 fires as the state starts";
    a->Advance(0.1f);
    EXPECT_EQ(g_calls.back(), "fig:Hit(1)");
    g_calls.clear();
    a->Advance(2.0f); // from 0.3 to 2.3 in one step: every pass, in time order
    // Counted over the loops, the step passes 0.75, 1.0, 1.25, 1.75, 2.0 and 2.25. The event at 0
    // fires anew at each wrap.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fig:Hit(2)", "fig:Say(go)", "fig:Hit(1)", "fig:Hit(2)", "fig:Say(go)",
                                                 "fig:Hit(1)"}));
}

TEST_F(AnimatorTest, FramesDeliverTheSameEventsAsOneBigStep) {
    auto c = Clip(true, {Ev(0.25f, "Hit", Arg::Int(1)), Ev(0.75f, "Hit", Arg::Int(2))});
    auto* a = Make(&c);
    // 2.6 seconds pass 0.25, 0.75, 1.25, 1.75 and 2.25 but not 2.75: two full loops and one more
    // Hit(1). The end lies well clear of any event, so rounding in the frame times cannot change
    // the count.
    Seconds(2.6);
    std::vector<std::string> expected;
    for (int loop = 0; loop < 2; ++loop) {
        expected.push_back("fig:Hit(1)");
        expected.push_back("fig:Hit(2)");
    }
    expected.push_back("fig:Hit(1)");
    EXPECT_EQ(g_calls, expected);
    (void)a;
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopFiresEachEventOnceAndNothingPastItsEnd) {
    // One event lies exactly on the end of the clip, the other beyond its length of 1.
    auto c = Clip(false, {Ev(1.0f, "Mark"), Ev(1.5f, "Hit", Arg::Int(9))});
    auto* a = Make(&c);
    a->Advance(0.99f);
    EXPECT_TRUE(g_calls.empty());
    a->Advance(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fig:Mark()"})) << "an event at the very end fires";
    // State time goes on counting past 1.5 here, so the second event is held back by the clip's
    // length, not by the clock.
    a->Advance(5);
    EXPECT_EQ(g_calls.size(), 1u) << "an event past the clip's end never fires";
}

TEST_F(AnimatorTest, EventsReachEveryRegisteredComponentWithTheOperation) {
    auto c = Clip(false, {Ev(0.1f, "Mark"), Ev(0.2f, "Nobody")});
    auto* a = Make(&c);
    // Added after the ClipProbe from Make, and the expected calls come in that same order.
    a->object().AddComponent<OtherProbe>();
    a->Advance(0.3f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fig:Mark()", "fig:Other.Mark()"}));
    EXPECT_TRUE(Log::Contains("clip event \"Nobody\" of state \"Run\" on \"fig\" has no receiver"));
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheEventsOfTheOldOne) {
    auto c = Clip(false, {Ev(0.1f, "Jump"), Ev(0.2f, "Mark")});
    auto* a = Make(&c);
    // One step covers both events. Jump at 0.1 switches to Other, so Mark at 0.2 is dropped, and
    // the remaining 0.4 of the step is not spent on the new state.
    a->Advance(0.5f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fig:Jump()"}));
    EXPECT_EQ(a->currentStateName(), "Other");
    EXPECT_EQ(a->stateTime(), 0.0f);
}

// ---------------- enabled, speed, reset, destroy ----------------

TEST_F(AnimatorTest, ADisabledAnimatorFreezesItsStateTimeAndEvents) {
    auto c = Clip(true, {Ev(0.5f, "Mark")});
    c.parameters = {{"Stop", AnimatorParameterType::Bool, false, 0}};
    c.transitions = {{"Run", false, "Other", {If("Stop")}, false, 1}};
    auto* a = Make(&c);
    // Stops short of the event at 0.5, so the log is still empty when the animator is disabled.
    Seconds(0.3);
    float t = a->stateTime();
    EXPECT_GT(t, 0.2f);
    a->SetEnabled(false);
    // Parameters can still be set while disabled. The transition this opens has to wait until the
    // animator is enabled again.
    a->SetBool("Stop", true);
    // Long enough to pass the event at 0.5 if time were still running.
    Seconds(1);
    EXPECT_EQ(a->stateTime(), t);
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_TRUE(g_calls.empty());
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Other") << "it goes on from where it stood";
}

TEST_F(AnimatorTest, SwitchingTheObjectOffAndOnStartsOverWhileDisablingOnlyFreezes) {
    auto c = Doors();
    auto* a = Make(&c);
    a->SetBool("Open", true);
    Frames(2);
    ASSERT_EQ(a->currentStateName(), "Open");
    // Unlike SetEnabled, this puts the animator back into its default state and the parameters
    // back to their defaults, so the "Open" set above is lost.
    a->object().SetActive(false);
    a->object().SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FALSE(a->GetBool("Open"));
}

TEST_F(AnimatorTest, SpeedScalesTheAdvanceAndTimeScaleZeroPausesIt) {
    // A length of 10 keeps both animators inside the first pass for the whole test, even at double
    // speed.
    auto c = Clip(true, {}, 10);
    auto* a = Make(&c);
    auto* b = Make(&c, "fast");
    b->speed = 2;
    Frames(1);
    // Progress is measured from after the first frame, so the comparison covers the same 30 frames
    // for both.
    float a0 = a->stateTime(), b0 = b->stateTime();
    Frames(30);
    EXPECT_NEAR(b->stateTime() - b0, 2 * (a->stateTime() - a0), 1e-4f);
    EXPECT_NEAR(a->stateTime() - a0, 0.5f, 1e-4f);
    e.SetTimeScale(0);
    float t = a->stateTime();
    Frames(10);
    EXPECT_EQ(a->stateTime(), t);
}

TEST_F(AnimatorTest, ResetToDefaultPoseReturnsToTheDefaultStateAndParameters) {
    auto c = Doors();
    // An event at time 0 of the default state shows whether the reset itself delivers anything.
    c.states[0].events = {Ev(0, "Mark")};
    auto* a = Make(&c);
    a->SetInteger("Mode", 7);
    a->SetTrigger("Go");
    // The second argument is a share of the clip, not seconds: 0.5 of Open's length 0.5 is 0.25.
    // Idle is left before time has moved, so its event has not fired yet.
    a->Play("Open", 0.5f);
    EXPECT_NEAR(a->stateTime(), 0.25f, 1e-6f);
    a->ResetToDefaultPose();
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->stateTime(), 0.0f);
    EXPECT_EQ(a->GetInteger("Mode"), 1);
    EXPECT_FALSE(a->GetTrigger("Go"));
    EXPECT_TRUE(g_calls.empty()) << "advancing by 0 passes no event";
    a->Advance(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fig:Mark()"})) << "the default state starts again from its start";
}

TEST_F(AnimatorTest, DestroyingTheAnimatorAloneKeepsTheObjectAndItsOtherComponents) {
    auto c = Clip(true, {Ev(0.5f, "Mark")});
    auto* a = Make(&c);
    // Refs turn false once their target is destroyed, which the raw pointer cannot show; a must
    // not be used after Destroy.
    Ref<Animator> ref(a);
    Ref<Object> obj(&a->object());
    Frames(1);
    Destroy(a);
    Frames(1);
    EXPECT_FALSE(ref);
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->GetComponent<Animator>(), nullptr);
    EXPECT_NE(obj->GetComponent<ClipProbe>(), nullptr);
    g_calls.clear();
    // Two seconds would pass the event at 0.5 twice if anything still advanced the clip.
    Seconds(2);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(AnimatorTest, ACopyTakesTheControllerAndStartsFresh) {
    auto c = Doors();
    auto* tpl = e.CreateTemplate("tpl");
    auto* a = tpl->AddComponent<Animator>();
    a->controller = &c;
    a->speed = 3;
    // Moves the template itself off its defaults, so a copy that took over the running state would
    // show up as Open.
    a->SetBool("Open", true);
    a->Advance(0);
    ASSERT_EQ(a->currentStateName(), "Open");
    auto* copy = Instantiate(*tpl)->GetComponent<Animator>();
    // The copy points to the same controller as the template rather than to one of its own.
    EXPECT_EQ(copy->controller, &c);
    EXPECT_EQ(copy->speed, 3);
    EXPECT_EQ(copy->currentStateName(), "Idle");
    EXPECT_FALSE(copy->GetBool("Open"));
}

TEST_F(AnimatorTest, AnAnimatorFirstMadeWhileTheFrameRunsItsHooksAdvancesToo) {
    auto c = Clip(true, {Ev(0.05f, "Mark")});
    Engine fresh; // no presentation work installed yet
    Animator* a = nullptr;
    // The hook creates the animator in the middle of the first Step, and the check on a keeps
    // later frames from making another.
    fresh.AddHook(Phase::Tweens, [&] {
        if (a) return;
        a = fresh.CreateObject("late")->AddComponent<Animator>();
        a->controller = &c;
        a->object().AddComponent<ClipProbe>();
    });
    for (int i = 0; i < 10; ++i) fresh.Step(kFrame);
    ASSERT_NE(a, nullptr);
    // All ten frames count, including the one in which the animator was made.
    EXPECT_NEAR(a->stateTime(), 10 * kFrame, 1e-4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:Mark()"}));
}

// ---------------- from files ----------------

namespace fs = std::filesystem;

TEST_F(AnimatorTest, AControllerAssetAndAnAnimatorLoadFromFilesAndCallOperations) {
    // The process id keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("presentation_anim_" + std::to_string(::getpid()));
    fs::create_directories(dir / "animators");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the store reads it. Writing to the same path again replaces the old content.
    auto write = [](const fs::path& p, const std::string& s) { std::ofstream(p) << s; };
    write(dir / "animators" / "index.json", R"({"type": "AnimatorController", "order": ["Pulse"]})");
    write(dir / "animators" / "Pulse.json", R"({
        "parameters": [{"name": "Beat", "type": "Trigger"}, {"name": "Level", "type": "Int", "defaultInt": 4}],
        "states": [
            {"name": "Rest", "length": 1, "loop": true},
            {"name": "Beat", "length": 0.5, "events": [{"time": 0.25, "operation": "Hit", "int": 5},
                                                        {"time": 0.4, "operation": "Say", "string": "done"}]}
        ],
        "transitions": [
            {"fromAnyState": true, "to": "Beat", "conditions": [{"parameter": "Beat"}]},
            {"from": "Beat", "to": "Rest", "hasExitTime": true, "exitTime": 1}
        ],
        "defaultState": "Rest"
    })");
    // Reads the files written above. The scene names its controller "Pulse", which is looked up in
    // this store.
    AssetStore store(dir);
    SceneFile::Load(e, R"({"objects": [{"name": "drum", "components": [
        {"type": "Animator", "fields": {"controller": "Pulse", "speed": 1}},
        {"type": "PresentationClipProbe"}]}]})", "drum.json", &store);
    Object* drum = e.FindByName("drum");
    ASSERT_NE(drum, nullptr);
    auto* a = drum->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetInteger("Level"), 4);
    a->SetTrigger("Beat");
    // Takes the trigger into Beat at time 0. The next two steps reach 0.3, past Hit at 0.25, and
    // 0.6, past Say at 0.4 and the end at 0.5, so the exit to Rest happens within the second step.
    a->Advance(0);
    EXPECT_EQ(a->currentStateName(), "Beat");
    a->Advance(0.3f);
    a->Advance(0.3f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"drum:Hit(5)", "drum:Say(done)"}));
    EXPECT_EQ(a->currentStateName(), "Rest");

    // A controller file naming an unknown state fails to load, naming the file.
    write(dir / "animators" / "Pulse.json", R"({"states": [{"name": "Rest"}], "defaultState": "Nap"})");
    // The store loads its files in the constructor, so the exception is expected there. Its text
    // must give both the file and the reason.
    try {
        AssetStore bad(dir);
        ADD_FAILURE() << "a bad controller loaded";
    } catch (const SceneFileError& err) {
        EXPECT_NE(std::string(err.what()).find("Pulse.json"), std::string::npos);
        EXPECT_NE(std::string(err.what()).find("no state \"Nap\""), std::string::npos);
    }
    // One made in code is reported when used, naming the animator's object.
    AnimatorController made;
    made.states.push_back({});
    made.states.back().name = "Rest";
    made.defaultState = "Nap";
    auto* broken = e.CreateObject("broken")->AddComponent<Animator>();
    broken->controller = &made;
    // Assigning the pointer checks nothing visibly; the problem surfaces on use, as a log entry
    // instead of an exception, and the animator stays without a state.
    broken->Advance(1);
    EXPECT_TRUE(Log::Contains("the animator controller of \"broken\": no state \"Nap\" for the default state"));
    EXPECT_EQ(broken->currentStateName(), "");
    fs::remove_all(dir);
}

} // namespace
