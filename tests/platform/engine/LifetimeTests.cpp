// Object lifetime across the paths that free memory: scene unloads, templates, the engine's end,
// loads and destroys while handlers or walks are still running.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;
using testing_support::Recorder;

namespace {

using Journal = std::vector<std::string>;

// std::count returns a signed difference type; the cast lets callers compare the result with plain
// int literals.
int Count(const Journal& j, const std::string& s) { return static_cast<int>(std::count(j.begin(), j.end(), s)); }

// What comes after the first `from` in the journal.
Journal After(const Journal& j, const std::string& from) {
    // Only the first match counts, so with a repeated entry the later copies stay in the result.
    auto it = std::find(j.begin(), j.end(), from);
    // A missing marker gives an empty journal. Comparing with a non-empty expected list therefore
    // also fails when the marker was never written.
    return it == j.end() ? Journal{} : Journal(it + 1, j.end());
}

class Life : public EngineTest {
protected:
    // Shared by the recorders of a test, so the order of its entries is the order of callbacks
    // across objects. Tests clear it before the stretch they want to check.
    Journal j;
    // The recorder gets a raw pointer to the journal and puts the label in front of what it
    // writes, as in "early:destroyed". Labels must differ within a test for entries to be told
    // apart.
    Recorder* Add(Object* o, const std::string& label) { return o->AddComponent<Recorder>(&j, label); }
};

// ---------------- scene unload ----------------

TEST_F(Life, ATeardownCallbackCannotBringBackABehaviourOfARootUnloadedBeforeIt) {
    // These are filled in when the loader of scene 1 runs inside LoadSceneNow, and read by the
    // hook and the checks after that, so they have to live outside the loader.
    Recorder* early = nullptr;
    Object* last = nullptr;
    bool lastMarkedDuringUnload = false;
    e.RegisterScene(1, [&](Engine& en) {
        early = Add(en.CreateObject("early"), "early");
        auto* toggler = Add(en.CreateObject("toggler"), "toggler");
        last = en.CreateObject("last");
        Add(last, "last");
        // Runs in the middle of the unload: early has already had its destroyed callback and last
        // has not been disabled yet. Switching early off and on here asks for its enabling after
        // its end. The call goes through a raw pointer, so early's memory has to outlast the
        // teardown of its siblings.
        toggler->onDisable = [&](Recorder&) {
            lastMarkedDuringUnload = last->IsMarkedForDestroy();
            early->SetEnabled(false);
            early->SetEnabled(true);
        };
    });
    e.RegisterScene(2, [](Engine& en) { en.CreateObject("next"); });
    e.LoadSceneNow(1);
    Frames(1);
    e.LoadSceneNow(2);
    // An enable entry from early would land in this stretch and break the equality, as would a
    // second disable.
    EXPECT_EQ(After(j, "early:destroyed"), (Journal{"toggler:disable", "toggler:destroyed", "last:disable",
                                                     "last:destroyed"}))
        << "the unloaded behaviour is neither created nor enabled again";
    EXPECT_TRUE(lastMarkedDuringUnload) << "every object of the scene is marked before any teardown";
    // The object of scene 2 has no recorder, so whatever is written after this could come only
    // from a behaviour of the unloaded scene.
    j.clear();
    Frames(3); // under the address sanitizer: nothing freed is still listed
    EXPECT_TRUE(j.empty());
    EXPECT_NE(e.FindByName("next"), nullptr);
}

// ---------------- the engine's end ----------------

Event<int>& StaticEvent() {
    // One event for the whole process, made on first use. It outlives each engine, so a handler
    // left behind by one test would still be counted in the next.
    static Event<int> event;
    return event;
}

// Subscribes to a static event while enabled, as game code does.
class Listener : public Behaviour {
public:
    explicit Listener(Journal* j) : j_(j) {}
    // The handler holds a bare `this` and names no owner, so the event cannot tell when the
    // listener is gone. OnDisable has to end the subscription before the memory is freed.
    void OnEnable() override { sub_ = StaticEvent().Subscribe([this](int) { j_->push_back("heard"); }); }
    void OnDisable() override {
        sub_.Unsubscribe();
        // Writes "own" when the current engine, at the moment of the callback, is the one that
        // holds this listener. The fixture's engine exists at the same time, so the two can
        // differ.
        j_->push_back(std::string("disable in ") + (Engine::TryCurrent() == &object().engine() ? "own" : "other"));
    }
    void OnDestroyed() override { j_->push_back("destroyed"); }

private:
    // Not owned: the journal must outlive the listener, including the callbacks that run while its
    // engine is being destroyed.
    Journal* j_;
    Subscription sub_;
};

// The closing brace of the inner block does the work here: no Shutdown is called, so the engine's
// destructor has to run the callbacks itself, both for the scene's object and for the one handed
// to KeepAlive.
TEST_F(Life, AnEngineThatEndsTearsDownItsSceneAndTheRunsObjectsBeforeFreeingThem) {
    // Declared outside the block because the listeners write to it while `other` is being
    // destroyed.
    Journal local;
    {
        Engine other;
        other.CreateObject("scene object")->AddComponent<Listener>(&local);
        auto* kept = other.CreateObject("kept");
        kept->AddComponent<Listener>(&local);
        other.KeepAlive(kept);
        other.Step(kFrame);
        // Without two live subscriptions at this point, a count of zero after the block would
        // prove nothing.
        ASSERT_EQ(StaticEvent().Count(), 2u);
    }
    EXPECT_EQ(StaticEvent().Count(), 0u) << "no handler is left dangling into the next engine";
    // Listeners write no name, so this checks that each disable is followed by a destroyed, not
    // which of the two objects goes first.
    EXPECT_EQ(local, (Journal{"disable in own", "destroyed", "disable in own", "destroyed"}));
}

// No frame runs before Shutdown, so the disable entry also shows that a behaviour which has not
// yet seen a frame gets its full teardown.
TEST_F(Life, ShutdownTearsDownOnceAndTheDestructorThenHasNothingLeft) {
    Journal local;
    {
        Engine other;
        other.CreateObject("o")->AddComponent<Listener>(&local);
        other.Shutdown();
        EXPECT_EQ(local, (Journal{"disable in own", "destroyed"}));
        EXPECT_TRUE(other.sceneRoots().empty());
        // Neither this second call nor the destructor after it may add an entry; the size check
        // outside the block covers both.
        other.Shutdown();
    }
    EXPECT_EQ(local.size(), 2u);
}

// ---------------- templates ----------------

TEST_F(Life, AnObjectMovedUnderATemplateIsTornDownWhenTheTemplatesGo) {
    e.RegisterScene(1, [&](Engine& en) { Add(en.CreateObject("moved"), "moved"); });
    e.RegisterScene(2, [](Engine&) {});
    e.LoadSceneNow(1);
    Frames(1);
    auto* tmpl = e.CreateTemplate("template");
    // The move itself switches the object off: the disable entry is already the last one before
    // another frame runs.
    e.FindByName("moved")->SetParent(tmpl);
    EXPECT_EQ(j.back(), "moved:disable") << "a template is never active";
    Frames(1);
    // The one entry comes from the frame before the move. The frame after it adds none, because
    // the object now sits under an inactive template.
    EXPECT_EQ(Count(j, "moved:frame"), 1);
    // Loading another scene also removes the templates, and the moved object has to get its
    // destroyed callback on that path too, not just have its memory freed.
    e.LoadSceneNow(2);
    EXPECT_EQ(j.back(), "moved:destroyed");
    Frames(3); // under the address sanitizer: not listed once freed
}

// ---------------- loads during a frame ----------------

// Records each press and runs an action on it.
class PressProbe : public Behaviour, public PointerDownHandler {
public:
    // The action may be left out; it is then an empty std::function.
    PressProbe(Journal* j, std::string label, std::function<void()> action = {})
        : j_(j), label_(std::move(label)), action_(std::move(action)) {}
    // The entry is written before the action runs, so a press whose action loads a scene or
    // destroys something is still recorded, and in the right order.
    void OnPointerDown(PointerEvent*) override {
        j_->push_back(label_ + ":down");
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (action_) action_();
    }

private:
    Journal* j_;
    std::string label_;
    std::function<void()> action_;
};

class LifePointer : public Life {
protected:
    // Null until a test assigns it. Centre() dereferences it, so the camera has to be made first.
    Camera* cam = nullptr;
    Object* Item(const std::string& name, int order) {
        auto* o = e.CreateObject(name);
        // Items are made at the origin with the same tap area, so they cover each other and the
        // sorting order alone decides which one a tap hits.
        o->AddComponent<TapArea>()->size = {1, 1};
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o;
    }
    // The screen point of the world origin, where the items lie. It is worked out anew on each
    // call from the camera's present position.
    Vec2 Centre() { return cam->WorldToScreenPoint({0, 0, 0}).xy(); }
};

TEST_F(LifePointer, AnImmediateLoadFromAPointerHandlerWaitsForTheFramesEnd) {
    int sceneSeenInHandler = -1;
    e.RegisterScene(1, [&](Engine& en) {
        auto* item = Item("item", 0);
        item->AddComponent<PressProbe>(&j, "first", [&] {
            // Called from inside a frame, this load is put off: the scene number read on the next
            // line is still 1, and the second probe on the same item still gets the press.
            en.LoadSceneNow(2);
            sceneSeenInHandler = en.activeSceneNumber();
        });
        item->AddComponent<PressProbe>(&j, "second");
    });
    e.RegisterScene(2, [](Engine& en) { en.CreateObject("next"); });
    // Outside a frame the same call takes effect at once, so the objects of scene 1 exist when it
    // returns.
    e.LoadSceneNow(1);
    cam = MakeCamera();
    // Takes the camera out of the active scene, so the load of scene 2 does not unload it.
    e.KeepAlive(&cam->object());
    Frames(1);
    // The press is set by hand and exactly one frame is stepped, so the checks that follow see the
    // state right after the frame that delivered it.
    e.device().SetMouse(Centre(), true);
    e.Step(kFrame);
    EXPECT_EQ(sceneSeenInHandler, 1) << "the handlers of the old scene are still running";
    EXPECT_EQ(j, (Journal{"first:down", "second:down"}));
    EXPECT_EQ(e.activeSceneNumber(), 2) << "loaded at the frame's end";
    EXPECT_NE(e.FindByName("next"), nullptr);
}

TEST_F(LifePointer, AHandlerDestroyedByAnEarlierOneOnThePressGetsNothing) {
    cam = MakeCamera();
    auto* item = Item("item", 0);
    // Captured by reference and read only when the press arrives. The first probe must be added
    // before the second to be called first, so the pointer is still null when the lambda is made.
    PressProbe* second = nullptr;
    item->AddComponent<PressProbe>(&j, "first", [&] { e.Destroy(second); });
    second = item->AddComponent<PressProbe>(&j, "second");
    Frames(1);
    Tap(Centre());
    EXPECT_EQ(j, (Journal{"first:down"}));
}

// ---------------- destroys in the frame ----------------

TEST_F(LifePointer, AnObjectDestroyedEarlierInTheFrameLosesTheHitTest) {
    cam = MakeCamera();
    auto* front = Item("front", 5);
    auto* back = Item("back", 0);
    back->AddComponent<PressProbe>(&j, "back");
    front->AddComponent<PressProbe>(&j, "front");
    Frames(1);
    // Shows that front wins while it is alive; otherwise finding back later would say nothing
    // about the destroy.
    ASSERT_EQ(e.HitTestWorld(Centre()), front);
    Object* hitAfterDestroy = nullptr;
    // The hook runs in the first frame that Tap steps. Destroy only marks front, so it is still in
    // memory when the hit test on the next line has to pass over it.
    OnceIn(Phase::Frame, [&] {
        e.Destroy(front);
        hitAfterDestroy = e.HitTestWorld(Centre());
    });
    Tap(Centre());
    EXPECT_EQ(hitAfterDestroy, back);
    EXPECT_EQ(j, (Journal{"back:down"})) << "the tap goes to the item behind";
}

TEST_F(LifePointer, AChildMovedOutOfADestroyedParentLivesOn) {
    cam = MakeCamera();
    auto* parent = e.CreateObject("parent");
    auto* child = Item("child", 5);
    child->SetParent(parent);
    Add(child, "child");
    auto* behind = Item("behind", 0);
    behind->AddComponent<PressProbe>(&j, "behind");
    Frames(1);
    // The raw pointer cannot tell whether its object is gone; the Ref turns false once it is.
    Ref<Object> ref(child);
    e.Destroy(parent);
    // Destroying the parent marks its descendants at once, without waiting for the end of a frame.
    EXPECT_TRUE(child->IsMarkedForDestroy());
    // The child carried the mark only through its parent, so leaving the parent before the frame
    // runs lifts it again.
    child->SetParent(nullptr);
    EXPECT_FALSE(child->IsMarkedForDestroy());
    Frames(1);
    ASSERT_TRUE(ref);
    // One update before the destroy and one after the move: the rescued child must not have
    // dropped out of the frame's list.
    EXPECT_EQ(Count(j, "child:frame"), 2) << "updated after the move";
    EXPECT_EQ(Count(j, "child:disable"), 0);
    EXPECT_EQ(e.HitTestWorld(Centre()), child);
    // A mark that was lifted once must not stop a later destroy of the child itself.
    e.Destroy(child);
    Frames(1);
    EXPECT_FALSE(ref) << "destroyable";
    // Nothing but destroyed follows the disable, so no update reached the child after it was
    // switched off.
    EXPECT_EQ(After(j, "child:disable"), (Journal{"child:destroyed"}));
    j.clear();
    Tap(Centre());
    EXPECT_EQ(j, (Journal{"behind:down"}));
}

TEST_F(Life, AnObjectMovedIntoADestroyedParentGoesWithIt) {
    auto* parent = e.CreateObject("parent");
    auto* other = e.CreateObject("other");
    Add(other, "other");
    Frames(1);
    Ref<Object> ref(other);
    e.Destroy(parent);
    // Moving under a marked parent passes the mark on straight away, and the next frame frees both
    // objects without a Destroy call for this one.
    other->SetParent(parent);
    EXPECT_TRUE(other->IsMarkedForDestroy());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(After(j, "other:disable"), (Journal{"other:destroyed"}));
}

TEST_F(Life, AChildExplicitlyDestroyedStaysDestroyedWhenMovedOutOfItsDestroyedParent) {
    auto* parent = e.CreateObject("parent");
    auto* child = e.CreateObject("child", parent);
    Add(child, "child");
    Frames(1);
    Ref<Object> ref(child);
    // The child gets a mark of its own before the parent's. Moving it out takes away only what
    // came from the parent, so this mark has to stay.
    e.Destroy(child);
    e.Destroy(parent);
    child->SetParent(nullptr);
    EXPECT_TRUE(child->IsMarkedForDestroy());
    Frames(1);
    EXPECT_FALSE(ref);
}

// ---------------- the deactivation walk ----------------

TEST_F(Life, DeactivationReachesEverySiblingWhenOneMovesAwayInItsDisable) {
    auto* parent = e.CreateObject("parent");
    std::vector<Recorder*> kids;
    for (const char* name : {"a", "b", "c"}) kids.push_back(Add(e.CreateObject(name, parent), name));
    // Changes the child list during the walk. From {a, b, c} it becomes {b, c}, so a walk that
    // simply stepped on to index 1 would reach c and pass over b.
    kids[0]->onDisable = [](Recorder& self) { self.object().SetParent(nullptr); };
    Frames(1);
    parent->SetActive(false);
    EXPECT_EQ(Count(j, "b:disable"), 1);
    EXPECT_EQ(Count(j, "c:disable"), 1);
    EXPECT_FALSE(kids[1]->isActiveAndEnabled());
    // Its own enabled flag was not touched; it was off only because of its parent, and at the root
    // nothing above it is inactive.
    EXPECT_TRUE(kids[0]->isActiveAndEnabled()) << "moved to the scene's roots, active again";
}

// ---------------- the main camera and the canvas ----------------

class CameraInCanvas : public Life {
protected:
    // Made without a parent, so it is a root canvas, the kind that takes its place in the world
    // from the main camera.
    Object* MakeCanvas() {
        auto* canvas = e.CreateObject("Canvas");
        canvas->MakeRect();
        canvas->AddComponent<Canvas>();
        return canvas;
    }
};

TEST_F(CameraInCanvas, ASceneWithTheMainCameraInsideARootCanvasLoadsWithAnErrorNamingBoth) {
    Object* label = nullptr;
    Object* canvas = nullptr;
    // A main camera below a root canvas would make each position depend on the other. The load
    // still finishes, but it logs an error and leaves the engine without a main camera.
    e.RegisterScene(1, [&](Engine& en) {
        canvas = MakeCanvas();
        label = en.CreateObject("label", canvas);
        label->MakeRect().SetSizeDelta({100, 50});
        auto* camObject = en.CreateObject("Main Camera", canvas);
        camObject->MakeRect();
        camObject->SetTag("MainCamera");
        camObject->AddComponent<Camera>();
    });
    e.LoadSceneNow(1);
    EXPECT_TRUE(Log::Contains("the main camera \"Main Camera\" cannot be inside the canvas \"Canvas\""));
    EXPECT_EQ(e.mainCamera(), nullptr) << "refused";
    Vec3 at = label->transform().position(); // no recursion through the camera
    // The label keeps its default anchor and has no offset, so it sits at the canvas's centre.
    EXPECT_EQ(at, canvas->transform().position());
    Frames(1);
}

TEST_F(CameraInCanvas, MovingTheMainCameraIntoARootCanvasIsRefused) {
    auto* cam = MakeCamera();
    auto* rig = e.CreateObject("rig");
    cam->object().SetParent(rig);
    auto* panel = e.CreateObject("panel", MakeCanvas());
    panel->MakeRect();
    // The moved object is not the camera but its parent, so the refusal has to look through the
    // whole subtree being moved.
    rig->SetParent(panel);
    EXPECT_EQ(rig->parent(), nullptr);
    EXPECT_TRUE(Log::Contains("the main camera \"Main Camera\" cannot be inside the canvas \"Canvas\""));
    // The same rule with the camera moved directly. A refused move changes nothing: the old parent
    // stays, null for rig above and rig here.
    cam->object().SetParent(panel);
    EXPECT_EQ(cam->object().parent(), rig);
    EXPECT_EQ(e.mainCamera(), cam);
    EXPECT_NO_FATAL_FAILURE(panel->transform().position());
    auto* other = e.CreateObject("side camera");
    // This camera is given no MainCamera tag, and no canvas takes its place from it, so the move
    // below goes through.
    other->AddComponent<Camera>();
    other->SetParent(panel);
    EXPECT_EQ(other->parent(), panel) << "only a main camera is refused";
}

// ---------------- the per-phase lists ----------------

// The journal's entries of one callback, in order.
Journal Only(const Journal& j, const std::string& what) {
    // Matches by ending: "a:frame" ends in ":frame". The size test has to come first, because the
    // sizes are unsigned and the subtraction would wrap for an entry shorter than the ending.
    Journal out;
    for (const auto& s : j)
        if (s.size() > what.size() && s.compare(s.size() - what.size(), what.size(), what) == 0) out.push_back(s);
    return out;
}

class PhaseOrder : public Life {
protected:
    // In creation order: r[0] is a, r[1] is b, r[2] is c.
    std::vector<Recorder*> r;
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) r.push_back(Add(e.CreateObject(name), name));
        // One frame runs and the journal is emptied, so the first-time callbacks do not show up in
        // the tests' expected lists.
        Frames(1);
        j.clear();
    }
};

TEST_F(PhaseOrder, ABehaviourEnabledAgainRunsInItsCreationPlace) {
    r[0]->SetEnabled(false);
    Frames(1);
    // Adding the behaviour at the end of the list would give b, c, a. It has to return to its
    // place in front of b, in the late list as well.
    r[0]->SetEnabled(true);
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, ":frame"), (Journal{"a:frame", "b:frame", "c:frame"}));
    EXPECT_EQ(Only(j, ":late"), (Journal{"a:late", "b:late", "c:late"}));
}

TEST_F(PhaseOrder, ChangesDuringAPhaseCountForTheBehavioursNotYetReached) {
    r[2]->SetEnabled(false);
    Frames(1);
    // b enables c (after it: runs this phase) and disables then enables a (before it: next frame).
    bool once = true;
    r[1]->onFrame = [&](Recorder&) {
        // The hook stays installed for later frames. std::exchange returns the old value, so the
        // body runs on the first call and is skipped from the second on.
        if (!std::exchange(once, false)) return;
        r[2]->SetEnabled(true);
        r[0]->SetEnabled(false);
        r[0]->SetEnabled(true);
    };
    j.clear();
    Frames(1);
    // The entry for a was written before b ran. Switching it off and on behind the walk must not
    // give it a second one.
    EXPECT_EQ(Only(j, ":frame"), (Journal{"a:frame", "b:frame", "c:frame"}));
    j.clear();
    // a disables b, which is not reached.
    r[0]->onFrame = [&](Recorder&) { r[1]->SetEnabled(false); };
    Frames(1);
    EXPECT_EQ(Only(j, ":frame"), (Journal{"a:frame", "c:frame"}));
    EXPECT_EQ(Only(j, ":late"), (Journal{"a:late", "c:late"}));
}

// Has only a late-frame callback.
class LateOnly : public Behaviour {
public:
    int late = 0;
    void OnLateFrame() override { ++late; }
};

TEST_F(PhaseOrder, ABehaviourWithoutAPhasesCallbackStillGetsTheOthers) {
    auto* l = e.CreateObject("late")->AddComponent<LateOnly>();
    Frames(3);
    // This class overrides just one callback, so being absent from the other lists must not keep
    // it out of the late one.
    EXPECT_EQ(l->late, 3);
    l->SetEnabled(false);
    // Off and on with no frame in between must neither drop the behaviour nor list it twice: two
    // more frames give 5, while a double entry would give 7.
    l->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(l->late, 5);
    auto* copy = e.Instantiate(l->object())->GetComponent<LateOnly>();
    // Taken as the starting value, so the check holds whether or not Instantiate copies the
    // counter.
    int copied = copy->late;
    Frames(2);
    EXPECT_EQ(copy->late, copied + 2);
}

} // namespace
