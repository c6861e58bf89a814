#pragma once
// Components and behaviours: what an object is made of.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
class Object;
class Transform;

// Where an object lives: the loaded scene, the whole run, or a template that is only copied.
enum class Residence { Scene, Persistent, Template, Detached };

// Maps objects and components of a template to their copies while instantiating.
struct CloneMap {
    std::unordered_map<const void*, void*> map;
    template <class T>
    T* Find(const T* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : static_cast<T*>(it->second);
    }
};

// Kinds of components the engine keeps lists of, so per-frame work never tests types.
// Each kind's constructor sets its bit; copies keep it.
enum ComponentKind : std::uint8_t {
    kRendererKind = 1 << 0,
    kTapAreaKind = 1 << 1,
    kPointerTargetKind = 1 << 2, // may take interface presses (see IsPointerTarget)
    kCameraKind = 1 << 3,
    kTrailKind = 1 << 4,  // sampled once per frame
    kLayoutKind = 1 << 5, // layout groups, rebuilt at the frame's end when their inputs changed
};
inline constexpr int kComponentKindCount = 6;

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& o) : Lifetime(o), kinds_(o.kinds_), behaviour_(o.behaviour_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    std::int64_t GetInstanceID() const { return instanceId_; }
    bool HasKind(ComponentKind kind) const { return (kinds_ & kind) != 0; }
    // This component as a behaviour, or nullptr; no runtime type check.
    Behaviour* AsBehaviour();

    template <class T> T* GetComponent() const;

    // Interface elements that take pointer presses override this.
    virtual bool IsPointerTarget() const { return false; }
    // Called on a copy made from a template: point references into the template at the copy.
    virtual void RemapReferences(const CloneMap& map);
    // The name the type is registered under (the one scene data uses); the readable C++ name
    // of a type that is not registered. A registry look-up: not for per-frame paths.
    std::string TypeName() const;

    // Set by the type registry: remaps the references of any registered component.
    static inline void (*referenceRemapper)(Component&, const CloneMap&) = nullptr;

protected:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    std::int64_t instanceId_ = 0;
    std::uint8_t kinds_ = 0;  // ComponentKind bits
    bool behaviour_ = false;  // set by Behaviour's constructor
    bool listed_ = false;     // in the engine's lists of its kinds
    std::array<std::uint32_t, kComponentKindCount> listSlots_{};
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
};

// How far a behaviour's callbacks have come: New (nothing yet), Created (OnCreate ran; disabled or
// never enabled), Enabled (OnEnable ran without its OnDisable), Destroyed (torn down; final).
// Moved only in Lifecycle.cpp.
enum class BehaviourStage : std::uint8_t { New, Created, Enabled, Destroyed };

// A component with engine callbacks. The game's scripts derive from it.
class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), lacksPhases_(o.lacksPhases_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Gets per-frame and physics callbacks (its first frame has run).
    bool receivesFrames() const { return started_ && isActiveAndEnabled(); }

    // Engine callbacks, in the order they first come.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    // A behaviour that does not override one of these leaves that phase's list at its first call.
    virtual void OnFrame() { lacksPhases_ |= kFrameListBit; }
    virtual void OnLateFrame() { lacksPhases_ |= kLateFrameListBit; }
    virtual void OnPhysicsStep() { lacksPhases_ |= kPhysicsListBit; }
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Runs `routine` up to its first wait; it stops when this behaviour is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Starts the routine this behaviour names `name` (see RoutineByName).
    RoutineHandle StartRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RunningRoutines() const;

    // Routines that scene data may start by name.
    virtual Routine RoutineByName(std::string_view) { return {}; }

private:
    friend class Engine;
    friend class Object;
    friend class RoutineScheduler;
    bool enabled_ = true;
    BehaviourStage stage_ = BehaviourStage::New;
    bool started_ = false;     // first-frame callback ran
    bool startQueued_ = false;
    static constexpr std::uint8_t kPhysicsListBit = 1, kFrameListBit = 2, kLateFrameListBit = 4;
    std::uint8_t lacksPhases_ = 0;  // phases whose callback it does not override (found on first call)
    std::uint8_t listedPhases_ = 0; // the engine's phase lists it is in
    std::uint64_t serial_ = 0;      // creation order
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::size_t routinesCompactAt_ = 16;
};

inline Behaviour* Component::AsBehaviour() { return behaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

} // namespace engine
