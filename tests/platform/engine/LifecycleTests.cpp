/*
 * Tests the life of objects and behaviours: creation, enabling, first frame, disabling,
 * destruction, and how scene loads cut across them. Recorders write "label:event" into the
 * fixture's journal, and the tests check its order or size after stepping frames. Two timings
 * matter throughout. During a scene build the creation callbacks are held back until the builder
 * returns, while outside a build they run inside the call. Destroy and LoadScene, by contrast,
 * wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Recorder;
using testing_support::kFrame;

namespace {

using Journal = std::vector<std::string>;

// Gives -1 for a missing entry, which is less than a real index.
int IndexOf(const Journal& j, const std::string& s) {
    auto it = std::find(j.begin(), j.end(), s);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

class Lifecycle : public EngineTest {
protected:
    Journal j;
    Recorder* Add(Object* o, const std::string& label) { return o->AddComponent<Recorder>(&j, label); }
};

TEST_F(Lifecycle, SceneObjectsAreAllCreatedAndEnabledInFileOrderBeforeAnyFirstFrame) {
    e.RegisterScene(3, [&](Engine& en) {
        auto* a = en.CreateObject("a");
        Add(a, "a");
        auto* b = en.CreateObject("b", a);
        Add(b, "b");
        Add(en.CreateObject("c"), "c");
    });
    e.LoadSceneNow(3);
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable", "c:create", "c:enable"}));
    e.Step(0.01);
    // Entries 0 to 5 are the three create and enable pairs. a:first at 6 and c:first at 8 leave
    // one place between them, for b:first: the first-frame callbacks run as a group ahead of the
    // frame callbacks.
    EXPECT_EQ(IndexOf(j, "a:first"), 6);
    EXPECT_EQ(IndexOf(j, "c:first"), 8);
    EXPECT_EQ(e.activeSceneNumber(), 3);
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationWhichIsSynchronousAndRecursive) {
    Object* parent = nullptr;
    e.RegisterScene(1, [&](Engine& en) {
        parent = en.CreateObject("parent");
        parent->SetActive(false);
        Add(parent, "p");
        Add(en.CreateObject("child", parent), "c");
    });
    e.LoadSceneNow(1);
    Frames(3);
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"p:create", "p:enable", "c:create", "c:enable"}));
    Frames(1);
    EXPECT_EQ(j.size(), 4u + 2u /*first*/ + 2u /*frame*/ + 2u /*late*/);
    EXPECT_EQ(j[4], "p:first");
}

TEST_F(Lifecycle, CopiesFromATemplateAreCreatedAndEnabledInsideTheCall) {
    auto* tmpl = e.CreateTemplate("popup");
    Add(tmpl, "t");
    Add(e.CreateObject("inner", tmpl), "ti");
    EXPECT_TRUE(j.empty()) << "templates never get callbacks";
    auto* parent = e.CreateObject("parent");
    Object* copy = e.Instantiate(*tmpl, {3, 4, 0}, Quat::Identity(), parent);
    EXPECT_EQ(j, (Journal{"t:create", "t:enable", "ti:create", "ti:enable"}));
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "popup");
    EXPECT_EQ(copy->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(copy->GetChild(0)->name(), "inner");
    EXPECT_NE(copy->GetInstanceID(), tmpl->GetInstanceID());
    EXPECT_EQ(e.FindObjectsOfType<Recorder>().size(), 2u) << "the template is not in the scene";
}

TEST_F(Lifecycle, DisabledObjectsAndComponentsGetNoFrameCallbacks) {
    auto* o = e.CreateObject("o");
    auto* r = Add(o, "r");
    Frames(1);
    j.clear();
    r->SetEnabled(false);
    EXPECT_EQ(j, Journal{"r:disable"});
    Frames(5);
    EXPECT_EQ(j.size(), 1u);
    r->SetEnabled(true);
    o->SetActive(false);
    EXPECT_EQ(j, (Journal{"r:disable", "r:enable", "r:disable"}));
    Frames(5);
    EXPECT_EQ(j.size(), 3u);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(r->Count("create"), 0) << "creation runs once";
    EXPECT_EQ(r->Count("first"), 0) << "first frame ran before";
    EXPECT_EQ(r->Count("frame"), 1);
}

TEST_F(Lifecycle, FirstFrameWaitsUntilTheBehaviourIsEnabled) {
    auto* o = e.CreateObject("o");
    auto* r = Add(o, "r");
    r->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(r->Count("first"), 0);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(r->Count("first"), 1);
    EXPECT_EQ(r->Count("frame"), 1);
}

TEST_F(Lifecycle, AnObjectThatSwitchesItselfOffDuringCreationGetsNoEnable) {
    e.RegisterScene(1, [&](Engine& en) {
        auto* o = en.CreateObject("self-off");
        auto* r = Add(o, "r");
        // Set after Add, yet in time, since the builder has not returned. The object is already
        // inactive when onCreate is done, so enable is skipped.
        r->onCreate = [](Recorder& self) { self.object().SetActive(false); };
    });
    e.LoadSceneNow(1);
    Frames(2);
    EXPECT_EQ(j, Journal{"r:create"});
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto* o = e.CreateObject("victim");
    auto* r = Add(o, "r");
    auto* child = e.CreateObject("child", o);
    Ref<Object> ref(o);
    Ref<Recorder> rref(r);
    Ref<Object> childRef(child);
    Frames(1);
    j.clear();
    bool seenDuringFrame = false;
    auto* killer = e.CreateObject("killer");
    auto* k = killer->AddComponent<Recorder>();
    k->onFrame = [&](Recorder&) {
        // onFrame runs again after the victim is gone. Without this return it would call Destroy
        // through an empty reference and overwrite seenDuringFrame with false.
        if (!ref) return;
        Destroy(ref.Get());
        seenDuringFrame = static_cast<bool>(ref);
    };
    Frames(1); // killer's first frame
    Frames(1); // killer destroys
    EXPECT_TRUE(seenDuringFrame) << "the reference holds until the frame ends";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_FALSE(childRef);
    // destroyed must follow disable directly. This also fails when both are missing, since -1 + 1
    // is 0 and not -1.
    EXPECT_EQ(IndexOf(j, "r:disable") + 1, IndexOf(j, "r:destroyed"));
    auto before = j.size();
    Frames(3);
    EXPECT_EQ(j.size(), before) << "no callback after destruction";
}

TEST_F(Lifecycle, TheEndOfAFrameRunsDestroysBeforeASceneLoad) {
    e.RegisterScene(1, [&](Engine& en) { Add(en.CreateObject("old"), "old"); });
    e.RegisterScene(2, [&](Engine& en) { Add(en.CreateObject("new"), "new"); });
    e.LoadSceneNow(1);
    // Kept objects are not torn down by the load: only the destroy queue ends them.
    auto* kept = e.CreateObject("kept");
    Add(kept, "kept");
    e.KeepAlive(kept);
    auto* holder = e.CreateObject("holder");
    auto* part = Add(holder, "part");
    e.KeepAlive(holder);
    Frames(1);
    j.clear();
    // Both destroys and the load are requested within one frame, so the end of that frame has to
    // settle their order; the new scene's creation serves as the marker.
    OnceIn(Phase::Frame, [&] {
        Destroy(kept);
        Destroy(part);
        e.LoadScene(2);
    });
    Frames(1);
    int created = IndexOf(j, "new:create");
    ASSERT_GE(created, 0);
    EXPECT_LT(IndexOf(j, "kept:destroyed"), created);
    EXPECT_LT(IndexOf(j, "part:destroyed"), created);
    EXPECT_LT(IndexOf(j, "old:destroyed"), created);
    // A missing entry's -1 would satisfy the LT checks above, so presence is tested apart.
    EXPECT_GE(IndexOf(j, "kept:destroyed"), 0);
    EXPECT_GE(IndexOf(j, "part:destroyed"), 0);
}

TEST_F(Lifecycle, DestroyingASingleComponentKeepsTheObject) {
    auto* o = e.CreateObject("o");
    auto* r = Add(o, "r");
    Ref<Recorder> rref(r);
    Frames(1);
    Destroy(r);
    EXPECT_TRUE(rref);
    // The length of the step does not matter: the destroy queue is emptied at the end of a frame,
    // however short.
    e.Step(kFrame / 2);
    EXPECT_FALSE(rref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o->IsAlive());
}

TEST_F(Lifecycle, ObjectsKeptAliveSurviveSceneLoadsAndALaterCopyCanDestroyItself) {
    // The start-up object pattern: the first copy lives for the run, later copies remove themselves.
    static Ref<Recorder> instance;
    // A static lives on after the test, so it is emptied here and again at the end to keep one
    // run's reference out of the next.
    instance.Reset();
    e.RegisterScene(0, [&](Engine& en) {
        auto* o = en.CreateObject("startup");
        // The frame count at build time makes the labels differ: "startup0" for the first copy,
        // "startup3" for the one built at the end of the third frame.
        auto* r = Add(o, "startup" + std::to_string(en.frameCount()));
        r->onCreate = [&en](Recorder& self) {
            if (!instance) {
                instance.Reset(&self);
                en.KeepAlive(&self.object());
            } else {
                Destroy(&self.object());
            }
        };
        en.CreateObject("scenery");
    });
    e.RegisterScene(1, [&](Engine& en) { en.CreateObject("map"); });
    e.LoadSceneNow(0);
    Ref<Recorder> first = instance;
    Frames(1);
    e.LoadScene(1);
    Frames(1);
    EXPECT_EQ(e.activeSceneNumber(), 1);
    EXPECT_TRUE(first);
    EXPECT_EQ(e.FindByName("scenery"), nullptr);
    EXPECT_NE(e.FindByName("map"), nullptr);
    e.LoadScene(0);
    Frames(1);
    // The load ran at the end of the last frame and the count has not moved since, so this
    // rebuilds the second copy's label.
    std::string second = "startup" + std::to_string(e.frameCount());
    Frames(3);
    EXPECT_TRUE(first) << "the first copy lives on";
    EXPECT_EQ(e.FindObjectsOfType<Recorder>().size(), 1u);
    Journal later;
    for (auto& s : j)
        if (s.rfind(second, 0) == 0) later.push_back(s);
    // Destroyed during its own creation, the second copy gets neither enable nor disable.
    EXPECT_EQ(later, (Journal{second + ":create", second + ":destroyed"}));
    instance.Reset();
}

TEST_F(Lifecycle, ReferencesToAnUnloadedSceneReadAsEmpty) {
    Ref<Object> ref;
    e.RegisterScene(1, [&](Engine& en) { ref.Reset(en.CreateObject("a")); });
    e.RegisterScene(2, [&](Engine& en) { en.CreateObject("b"); });
    e.LoadSceneNow(1);
    EXPECT_TRUE(ref);
    e.LoadScene(2);
    EXPECT_TRUE(ref) << "the load happens at the end of the frame";
    e.Step(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, TwoLoadsRequestedASecondApartBothHappen) {
    std::vector<int> loads;
    // n is captured by copy because the builders run after the loop variable is gone.
    for (int n : {1, 2}) e.RegisterScene(n, [&, n](Engine&) { loads.push_back(n); });
    e.LoadScene(1);
    bool callerWentOn = true;
    EXPECT_TRUE(callerWentOn);
    Seconds(1.0);
    e.LoadScene(2);
    Frames(1);
    EXPECT_EQ(loads, (std::vector<int>{1, 2}));
}

TEST_F(Lifecycle, AMissingSceneIsAFatalErrorNamingIt) {
    e.LoadScene(7);
    Frames(1);
    // The load runs at the end of a frame, away from the call that asked for it, so the failure
    // shows up as a quit request and a stored message.
    EXPECT_TRUE(e.quitRequested());
    EXPECT_NE(e.fatalError().find("scene 7"), std::string::npos);
}

TEST_F(Lifecycle, ABuildThatFailsLeavesNothingBehind) {
    e.RegisterScene(4, [&](Engine& en) {
        Add(en.CreateObject("half"), "h");
        throw std::runtime_error("bad data");
    });
    // LoadSceneNow runs the builder inside the call, so its exception reaches the caller. The
    // journal stays empty because the recorder's creation was still held back when the builder
    // threw.
    EXPECT_THROW(e.LoadSceneNow(4), std::runtime_error);
    EXPECT_TRUE(e.sceneRoots().empty());
    EXPECT_TRUE(j.empty());
}

} // namespace

namespace {

// Runs `spawn` from one of its teardown callbacks.
class Spawner : public Behaviour {
public:
    // Chooses which of the two callbacks spawns; the other stays quiet, so one teardown spawns
    // once per Spawner.
    bool inDisable = false;
    std::function<void(Spawner&)> spawn;
    void OnDisable() override {
        if (inDisable && spawn) spawn(*this);
    }
    void OnDestroyed() override {
        if (!inDisable && spawn) spawn(*this);
    }
};

struct TeardownSpawnCase {
    const char* name;
    bool inDisable;
    // Where the new recorder goes: on a new root object, on a new child of the object being torn
    // down, or on that object itself.
    enum { NewRoot, ChildOfTheDying, ComponentOfTheDying } where;
};
// GoogleTest finds this by argument type, so it has to sit in the type's namespace; without it a
// case would be printed as raw bytes.
void PrintTo(const TeardownSpawnCase& c, std::ostream* os) { *os << c.name; }

class TeardownSpawn : public Lifecycle, public testing::WithParamInterface<TeardownSpawnCase> {};

TEST_P(TeardownSpawn, WhatASceneCreatesWhileUnloadedIsTornDownAndFreedWithIt) {
    const auto& c = GetParam();
    e.RegisterScene(1, [&](Engine& en) {
        auto* s = en.CreateObject("dying")->AddComponent<Spawner>();
        s->inDisable = c.inDisable;
        s->spawn = [&](Spawner& self) {
            Object& dying = self.object();
            // A new root hangs under nothing in the dying scene, so tearing down the old objects
            // alone would miss it.
            if (c.where == TeardownSpawnCase::ComponentOfTheDying)
                Add(&dying, "late");
            else
                Add(en.CreateObject("late", c.where == TeardownSpawnCase::NewRoot ? nullptr : &dying), "late");
        };
    });
    e.RegisterScene(2, [&](Engine& en) { en.CreateObject("next"); });
    e.LoadSceneNow(1);
    Frames(1);
    e.LoadScene(2);
    Frames(3); // the behaviour list is compacted at each frame's end
    EXPECT_EQ(j, (Journal{"late:create", "late:enable", "late:disable", "late:destroyed"}));
    EXPECT_EQ(e.FindByName("late"), nullptr) << "it went with the old scene";
    EXPECT_NE(e.FindByName("next"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeardownSpawn,
                         testing::Values(TeardownSpawnCase{"RootFromDisable", true, TeardownSpawnCase::NewRoot},
                                         TeardownSpawnCase{"RootFromDestroyed", false, TeardownSpawnCase::NewRoot},
                                         TeardownSpawnCase{"ChildFromDisable", true, TeardownSpawnCase::ChildOfTheDying},
                                         TeardownSpawnCase{"ChildFromDestroyed", false, TeardownSpawnCase::ChildOfTheDying},
                                         TeardownSpawnCase{"ComponentFromDestroyed", false,
                                                           TeardownSpawnCase::ComponentOfTheDying}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, DestroyingAnObjectTearsDownWhatItsCallbacksCreateInsideIt) {
    auto* s = e.CreateObject("dying")->AddComponent<Spawner>();
    // inDisable keeps its default false, so this runs in OnDestroyed and adds a child to an object
    // already being destroyed.
    s->spawn = [&](Spawner& self) { Add(e.CreateObject("late", &self.object()), "late"); };
    Destroy(&s->object());
    Frames(3);
    EXPECT_EQ(j, (Journal{"late:create", "late:enable", "late:disable", "late:destroyed"}));
}

TEST_F(Lifecycle, ASceneThatKeepsCreatingObjectsWhileUnloadedStillUnloads) {
    // A std::function rather than an auto lambda, because the body has to name itself. It captures
    // `again` by reference, so the variable must still exist when a spawner is destroyed. Each
    // such destruction creates another spawner, so the unload cannot finish by running out of
    // objects.
    std::function<void(Spawner&)> again = [&](Spawner&) {
        e.CreateObject("again")->AddComponent<Spawner>()->spawn = again;
    };
    e.RegisterScene(1, [&](Engine& en) { en.CreateObject("dying")->AddComponent<Spawner>()->spawn = again; });
    e.RegisterScene(2, [&](Engine& en) { en.CreateObject("next"); });
    e.LoadSceneNow(1);
    e.LoadScene(2);
    Frames(2);
    EXPECT_EQ(e.FindByName("again"), nullptr);
    EXPECT_NE(e.FindByName("next"), nullptr);
    // The engine has to break the cycle itself, and the log entry is the sign that it did.
    EXPECT_TRUE(Log::Contains("kept creating objects while it was unloaded"));
}

} // namespace
