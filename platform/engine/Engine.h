#pragma once
// The engine: scenes, the frame loop, time, finding, creation and destruction.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Camera;

struct EngineConfig {
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::uint32_t randomSeed = 12345;
    std::vector<std::string> sortingLayers{"Default"};
};

// The frame's phases, in the order they run.
enum class Phase {
    Input,
    Physics,
    FirstFrame,
    Frame,
    Pointer,
    Routines,
    Delays,
    Tweens,
    LateFrame,
    EndOfFrame,
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Tears down every object (OnDisable, OnDestroyed) and frees it; the destructor does it
    // too. Call it while the services the game's teardown uses still exist. Once only.
    void Shutdown();

    static Engine& Current();
    static Engine* TryCurrent();

    // ---- frames ----
    // Runs one frame that took `dt` seconds of real time.
    void Step(double dt);
    // Runs frames of `dt` until `seconds` of real time have passed.
    void Run(double seconds, double dt = 1.0 / 60.0);
    // Systems that run in a phase (tweens, renderers); run after the phase's own work.
    using Hook = std::function<void()>;
    void AddHook(Phase phase, Hook hook);
    // Called at the end of every frame, after destroys and a scene load, before the prefs commit.
    void AddEndOfFrameHook(Hook hook) { AddHook(Phase::EndOfFrame, std::move(hook)); }

    // ---- scenes ----
    void RegisterScene(int number, SceneBuilder builder);
    // Resolves scenes without a registered builder (scene files); returns false if none.
    // `has` answers whether the resolver holds a scene without loading it; without one every
    // number counts as held.
    using SceneResolver = std::function<bool(int number, Engine&)>;
    using SceneProbe = std::function<bool(int number)>;
    void SetSceneResolver(SceneResolver resolver, SceneProbe has = {}) {
        resolver_ = std::move(resolver);
        hasScene_ = std::move(has);
    }
    bool HasScene(int number) const;
    // Replaces the current scene at the end of this frame; the caller goes on.
    void LoadScene(int number);
    // Loads at once (start of the program, tests). Called during a frame or a load, it waits
    // for the frame's end as LoadScene does: callers up the stack still hold the old scene.
    void LoadSceneNow(int number);
    int activeSceneNumber() const { return sceneNumber_; }
    // Set when a requested scene had no source; the app stops with this message.
    const std::string& fatalError() const { return fatalError_; }
    bool quitRequested() const { return !fatalError_.empty() || quit_; }
    void Quit() { quit_ = true; }

    // ---- objects ----
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // An object that is never in the scene; only copied.
    Object* CreateTemplate(std::string name);
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
    void Destroy(Object* object);
    void Destroy(Component* component);
    // The object lives for the whole run (it becomes a root).
    void KeepAlive(Object* object);
    // While building a scene, creation callbacks wait until the build is done.
    bool building() const { return building_; }
    template <class Fn> void Build(Fn&& fn);

    const std::vector<std::unique_ptr<Object>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<Object>>& persistentRoots() const { return persistentRoots_; }

    // ---- finding (hierarchy order: scene roots, then objects living for the run) ----
    void VisitAll(const std::function<void(Object&)>& fn, bool includeInactive) const;
    // The first object in hierarchy order for which `fn` is true; the walk stops there.
    Object* FindFirst(const std::function<bool(Object&)>& fn, bool includeInactive) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
    Object* FindByName(std::string_view name) const; // first active object with this name
    Camera* mainCamera() const;

    // ---- time ----
    double deltaTime() const { return inPhysics_ ? fixedDeltaTime_ : deltaTime_; }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    double time() const { return inPhysics_ ? fixedTime_ : time_; }
    double unscaledTime() const { return realTime_; }
    double unscaledDeltaTime() const { return realDelta_; }
    std::uint64_t frameCount() const { return frame_; }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    Phase phase() const { return phase_; }

    // ---- input ----
    InputDevice& device() { return device_; }
    Input& input() { return input_; }

    // ---- services of the engine ----
    RoutineScheduler& scheduler() { return scheduler_; }
    std::mt19937& random() { return random_; }
    int screenWidth() const { return config_.screenWidth; }
    int screenHeight() const { return config_.screenHeight; }
    void SetScreenSize(int w, int h) { config_.screenWidth = w; config_.screenHeight = h; }
    // A layer's index in the sorting layers (0 for a name that is not one); a map look-up.
    int SortingLayerIndex(std::string_view name) const;
    void SetSortingLayers(std::vector<std::string> layers);
    // Changes whenever the sorting layers are replaced (indices found before may be stale).
    std::uint32_t sortingLayersVersion() const { return sortingLayersVersion_; }
    int targetFrameRate = -1;
    bool internetReachable = true;
    std::string deviceUniqueIdentifier = "0000000000000000";

    // ---- pointer ----
    // True while the primary pointer is over an interface element.
    bool IsPointerOverInterface() const;
    // The object the pointer's hit test picks at a screen point (interface first).
    Object* HitTest(Vec2 screen) const;
    Object* HitTestInterface(Vec2 screen) const;
    Object* HitTestWorld(Vec2 screen) const;

    // ---- component lists ----
    // Attached components of one kind, in the order they were attached (templates' included:
    // check activeInHierarchy). An entry is null once its component is gone, until the end of
    // the frame. Walk by index: adding a component while walking may grow the list.
    const std::vector<Component*>& ComponentsOfKind(ComponentKind kind) const;
    // Whether a comes before b in hierarchy order (scene roots, then the objects living for the run).
    bool InHierarchyOrder(const Object& a, const Object& b) const;
    // Changes whenever an object is placed, moved or reordered in the hierarchy or gains a
    // component: what a walk of the hierarchy finds may have changed (see SceneIndex).
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

private:
    // The engine's internals: objects, components and behaviours reach them as friends; game
    // code and tests go through the public calls above.
    friend class Object;
    friend class Component;
    friend class Behaviour;

    // ---- used by objects and components ----
    void ListComponent(Component& c);
    void UnlistComponent(Component& c);
    // Keeps the index of tagged objects (tags other than "Untagged").
    void IndexTag(Object& o, std::string_view from, std::string_view to);
    // The root canvas `o` sits in (a root rect object with a canvas), or null.
    const Object* RootCanvasAround(const Object& o) const;
    // False, with an error naming both, when moving `moved` under `parent` would put a main
    // camera inside a root canvas (the canvas follows the camera: its position would recurse).
    bool MainCameraMayGoUnder(const Object& moved, const Object* parent) const;
    std::int64_t NextInstanceId() { return ++nextInstanceId_; }
    void OnBehaviourCreated(Behaviour* b);
    // The per-phase lists (physics, frame, late frame) hold the started, enabled behaviours
    // that have the phase, in creation order.
    void ListInPhases(Behaviour& b);
    void UnlistFromPhases(Behaviour& b, std::uint8_t phases = 0xff);
    // The only way a behaviour is created, enabled or disabled (Lifecycle.cpp).
    void Reconcile(Behaviour& b);
    void ReconcileTree(Object& o);

    // Makes an engine the current one while it runs a frame or loads a scene.
    class CurrentScope {
    public:
        explicit CurrentScope(Engine* engine);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine* outer_;
        Engine* engine_;
    };
    void RunHooks(Phase p);
    void RunPhysics(double gameDt);
    void RunFirstFrames();
    void RunFrames(bool late);
    void RunPointer();
    void EndOfFrame();
    void DoLoadScene(int number);
    void DestroyNow(Object* object);
    // Runs the teardown callbacks of a tree (none when `callbacks` is false) and marks it dead;
    // false when nothing in it was left to tear down.
    bool TearDown(Object& root, bool callbacks = true);
    // Marks every root, tears all of them down (with what their callbacks add), then frees them.
    void FreeRoots(std::vector<std::unique_ptr<Object>>& roots, bool callbacks, std::string_view what);
    void DisableBehaviour(Behaviour& b, bool callback);
    void RetireBehaviour(Behaviour& b, bool callback);
    // Works out the destroy marks of a moved subtree from its new parent chain.
    void RemarkTree(Object& moved);
    // Teardown passes over what teardown callbacks keep creating before the rest goes without them.
    static constexpr int kTearDownPasses = 100;
    void CreateTree(Object& root);
    std::unique_ptr<Object> CloneTree(const Object& original, CloneMap& map);
    // A copy of original under parent (placed at pose when given), created unless a build is running.
    Object* CopyOf(const Object& original, Object* parent, const std::pair<Vec3, Quat>* pose);
    std::unique_ptr<Object> NewObject(std::string name);
    std::vector<std::unique_ptr<Object>>& RootsOf(Residence r);
    std::unique_ptr<Object> Detach(Object* object);
    void Attach(std::unique_ptr<Object> object, Object* parent, int index = -1);
    // Logs every main camera a loaded scene put inside a root canvas (it is not used).
    void CheckCamerasOutsideCanvases() const;
    // Runs one phase's callback on its list; a list keeps its order while callbacks change it.
    void RunPhaseList(int list, void (Behaviour::*callback)());
    void CompactPhaseLists();
    void CompactComponentLists();
    void CommitPrefs();
    void CommitAndCheckpoint();
    void FinishBuild();
    void DiscardBuild();
    void MarkTree(Object& o);
    static void MarkWithComponents(Object& root);
    void DestroyComponentNow(Component* c);

    using LayerTable = std::map<std::string, int, std::less<>>;
    static LayerTable IndexLayers(const std::vector<std::string>& layers);

    EngineConfig config_;
    LayerTable sortingLayerIndex_ = IndexLayers(config_.sortingLayers);
    std::uint32_t sortingLayersVersion_ = 1;
    std::map<int, SceneBuilder> builders_;
    SceneResolver resolver_;
    SceneProbe hasScene_;
    int sceneNumber_ = -1;
    int pendingScene_ = -1;
    std::string fatalError_;
    bool quit_ = false;
    bool building_ = false;
    bool inFrame_ = false, loading_ = false, shutDown_ = false;
    std::vector<Ref<Object>> buildCreated_;

    std::vector<std::unique_ptr<Object>> sceneRoots_, persistentRoots_, templates_, detached_;
    struct PhaseEntry {
        std::uint64_t serial;
        Behaviour* behaviour; // null once unlisted, until the frame's end
    };
    struct PhaseList {
        std::vector<PhaseEntry> entries; // by serial
        std::size_t cursor = kNotRunning; // the entry being called while the phase runs
        bool holes = false;
    };
    static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);
    static constexpr int kPhaseListCount = 3; // physics, frame, late frame
    static constexpr std::array<std::uint8_t, kPhaseListCount> kPhaseListBits{
        Behaviour::kPhysicsListBit, Behaviour::kFrameListBit, Behaviour::kLateFrameListBit};
    std::array<PhaseList, kPhaseListCount> phaseLists_;
    std::uint64_t behaviourSerial_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::array<std::vector<Component*>, kComponentKindCount> componentLists_;
    bool componentListsDirty_ = false;

    std::map<Phase, std::vector<Hook>> hooks_;
    RoutineScheduler scheduler_;
    InputDevice device_;
    Input input_;
    std::mt19937 random_;

    double deltaTime_ = 0, fixedDeltaTime_ = 0.02, time_ = 0, fixedTime_ = 0;
    double realTime_ = 0, realDelta_ = 0, physicsAccumulator_ = 0, timeScale_ = 1;
    std::uint64_t frame_ = 0;
    bool inPhysics_ = false;
    Phase phase_ = Phase::Input;
    std::int64_t nextInstanceId_ = 0;
    std::uint64_t hierarchyVersion_ = 0;

    std::map<std::string, std::vector<Object*>, std::less<>> tagged_; // creation order
    mutable Ref<Camera> mainCamera_;
    mutable std::uint64_t mainCameraFrame_ = 0;
    Ref<Object> pressed_, pressUp_, pressClick_; // the press's receivers of down, up and click
    Vec2 pressPosition_;
    Engine* previous_ = nullptr;
};

// Free functions for game code; they act on the current engine.
Object* Instantiate(const Object& original, Object* parent = nullptr);
Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
void Destroy(Object* object);
void Destroy(Component* component);
void KeepAlive(Object* object);

// Game time of the current engine.
struct Time {
    static float deltaTime() { return static_cast<float>(Engine::Current().deltaTime()); }
    static float fixedDeltaTime() { return static_cast<float>(Engine::Current().fixedDeltaTime()); }
    static float time() { return static_cast<float>(Engine::Current().time()); }
    static float unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
    static float timeScale() { return static_cast<float>(Engine::Current().timeScale()); }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
    static std::uint64_t frameCount() { return Engine::Current().frameCount(); }
};

// Seedable random numbers of the current engine.
struct Random {
    static void InitState(std::uint32_t seed) { Engine::Current().random().seed(seed); }
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value() { return Range(0.0f, 1.0f); }
};

// ---- templates ----

template <class Fn>
void Engine::Build(Fn&& fn) {
    if (building_) {
        fn();
        return;
    }
    building_ = true;
    try {
        fn();
    } catch (...) {
        building_ = false;
        DiscardBuild();
        throw;
    }
    building_ = false;
    FinishBuild();
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    FindFirst([&](Object& o) { return (found = o.GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    VisitAll([&](Object& o) {
        for (auto* t : o.GetComponents<T>()) out.push_back(t);
    }, includeInactive);
    return out;
}

} // namespace engine
