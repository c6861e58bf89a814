#pragma once
// State-machine animation: a controller asset (parameters, states, transitions) and the
// animator component that runs one on its object. States carry their clip's length, loop
// flag and clip events; an event calls an operation by name on the registered components
// of the animator's object when the state's time passes the event's time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    static void Reflect(TypeInfo<AnimatorParameter>& t);
};

// True / False test a bool or a trigger (True: set); the others compare an int.
enum class ConditionMode { True, False, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::True;
    int threshold = 0;
    static void Reflect(TypeInfo<AnimatorCondition>& t);
};

// At `time` seconds into the clip, calls `operation` (with `argument` when it has one).
struct ClipEvent {
    float time = 0;
    std::string operation;
    Arg argument;
    static void Reflect(TypeInfo<ClipEvent>& t);
};

struct AnimatorState {
    std::string name;
    float length = 1; // clip length in seconds
    bool loop = false;
    float speed = 1;
    std::vector<ClipEvent> events{};
    static void Reflect(TypeInfo<AnimatorState>& t);
};

// From `from` (or from any other state when `fromAnyState`) to `to` once every condition
// holds and, with an exit time, once the state's normalised time has reached `exitTime`.
struct AnimatorTransition {
    std::string from;
    bool fromAnyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    static void Reflect(TypeInfo<AnimatorTransition>& t);
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // empty: the first state

    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    int DefaultStateIndex() const;
    // The first problem (unknown state or parameter, duplicate names), or "".
    std::string Check() const;
    static void Reflect(TypeInfo<AnimatorController>& t);
};

// Runs a controller. A frame advances it by the game's frame time times `speed` while it is
// enabled on an active object; a disabled animator keeps its state and time (it freezes).
// Switching its object off and on again starts over from the default state.
// Each advance fires the clip events passed, then takes at most one transition; any-state
// transitions are tested before those of the current state, each list in controller order.
// Taking a transition consumes the triggers its conditions test.
class Animator : public Behaviour {
public:
    Animator() = default;

    AnimatorController* controller = nullptr;
    float speed = 1; // below 0 counts as 0

    // Jumps to a state at a normalised time (0: its start).
    void Play(std::string_view state, float normalizedTime = 0);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Advances by `seconds` at once, also while disabled (0 only tests the transitions).
    void Advance(float seconds);
    // Back to the default state at time 0 with every parameter at its default.
    void Rebind();
    // What the game calls "update by 0, then rebind".
    void ResetToDefaultPose() {
        Advance(0);
        Rebind();
    }

    // Empty without a controller.
    std::string currentStateName() const;
    bool IsInState(std::string_view name) const;
    // Time in the state divided by the clip length (1.5: halfway through the second loop).
    float normalizedTime() const;
    float stateTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        bool b = false;
        int i = 0;
    };
    bool Bind() const; // false without a usable controller
    void Enter(int state, float normalizedTime) const;
    int Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    bool Holds(const AnimatorTransition& t) const;
    void FireEvents(double from, double to, bool includeStart);
    void TakeTransition();

    // Bound lazily, so that scene data may set `controller` at any time.
    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable double time_ = 0;
    mutable bool fresh_ = true; // the state's time 0 is still ahead
    mutable std::uint64_t entries_ = 0;
    mutable bool checked_ = false;
    bool registered_ = false;
    bool rewind_ = false;
};

} // namespace engine
