/*
 * Looks up and checks controller data, then runs an animator through the states of its controller.
 * Public calls reach the controller through Bind, which notices a changed controller and resets
 * the state and the parameter values. Advance moves the time on, lets FireEvents call the
 * receivers of the clip events passed, then lets TakeTransition test the transitions. Enter
 * selects the state and raises entries_, so code that has just called a receiver can tell whether
 * that receiver moved the animator.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/PresentationSystem.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {
const char* TypeWord(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
} // namespace

// ---------------- controller ----------------

int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 for a controller without states and also for a default name that matches none; Bind
// then leaves the animator without a state.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return StateIndex(defaultState);
}

// Returns at the first problem, testing states, parameters, the default state and then
// transitions. An empty result means none was found.
std::string AnimatorController::Check() const {
    std::set<std::string> names;
    for (const auto& s : states) {
        if (!names.insert(s.name).second) return "two states named \"" + s.name + "\"";
        // Written as a negated comparison so that a NaN length is refused too; a length of 0
        // passes.
        if (!(s.length >= 0)) return "state \"" + s.name + "\" has a negative length";
    }
    // The set starts afresh, so a state and a parameter may share a name.
    names.clear();
    for (const auto& p : parameters)
        if (!names.insert(p.name).second) return "two parameters named \"" + p.name + "\"";
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        return "no state \"" + defaultState + "\" for the default state";
    for (const auto& t : transitions) {
        if (!t.fromAnyState && StateIndex(t.from) < 0) return "a transition from the unknown state \"" + t.from + "\"";
        if (StateIndex(t.to) < 0) return "a transition to the unknown state \"" + t.to + "\"";
        for (const auto& c : t.conditions) {
            int p = ParameterIndex(c.parameter);
            if (p < 0) return "a transition to \"" + t.to + "\" tests the unknown parameter \"" + c.parameter + "\"";
            // Ints need a comparing mode, bools and triggers need True or False. Greater on a bool
            // gives isInt false and intMode true, which is reported.
            bool isInt = parameters[p].type == AnimatorParameterType::Int;
            bool intMode = c.mode != ConditionMode::True && c.mode != ConditionMode::False;
            if (isInt != intMode)
                return "a transition to \"" + t.to + "\" tests the " + TypeWord(parameters[p].type) + " \"" +
                       c.parameter + "\" the wrong way";
        }
    }
    return {};
}

// ---------------- animator ----------------

bool Animator::Bind() const {
    // Only the pointer is compared. A parameter added to a controller that is already bound has no
    // slot in values_ until Rebind, because the slots are laid out here, one per parameter in the
    // same order.
    if (controller != bound_) {
        bound_ = controller;
        checked_ = false;
        values_.clear();
        state_ = -1;
        if (bound_) {
            values_.resize(bound_->parameters.size());
            for (std::size_t i = 0; i < values_.size(); ++i) {
                values_[i].b = bound_->parameters[i].defaultBool;
                values_[i].i = bound_->parameters[i].defaultInt;
            }
            Enter(bound_->DefaultStateIndex(), 0);
        }
    }
    // Logs a faulty controller once per binding. The fault does not stop the animator: the result
    // depends only on there being a state to run.
    if (bound_ && !checked_) {
        checked_ = true;
        std::string why = bound_->Check();
        if (!why.empty()) Log::Error("the animator controller of \"" + object().name() + "\": " + why);
    }
    return bound_ && state_ >= 0;
}

// A start of 0.5 in a 2 second clip gives a time of 1 second. fresh_ holds only for a start at 0,
// where an event at time 0 has yet to fire. entries_ rises even when the same state is entered
// again, which a comparison of state_ would miss.
void Animator::Enter(int state, float normalizedTime) const {
    state_ = state;
    time_ = 0;
    if (state >= 0) time_ = std::max(0.0f, normalizedTime) * bound_->states[state].length;
    fresh_ = time_ == 0;
    ++entries_;
}

// Playing the current state restarts it. An unknown name leaves the running state and its time as
// they were.
void Animator::Play(std::string_view state, float normalizedTime) {
    Bind();
    int s = bound_ ? bound_->StateIndex(state) : -1;
    if (s < 0) {
        Log::Warning("the animator of \"" + object().name() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    Enter(s, normalizedTime);
}

// A parameter of another type counts as missing. After the warning the -1 makes setters do nothing
// and getters answer false or 0.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    Bind();
    int p = bound_ ? bound_->ParameterIndex(name) : -1;
    if (p < 0 || bound_->parameters[p].type != type) {
        Log::Warning("the animator of \"" + object().name() + "\" has no " + what + " parameter \"" +
                     std::string(name) + "\"");
        return -1;
    }
    return p;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Param(name, AnimatorParameterType::Bool, "bool"); p >= 0) values_[p].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Param(name, AnimatorParameterType::Int, "int"); p >= 0) values_[p].i = value;
}
// A trigger lives in the bool slot and stays set until ResetTrigger, a rebind or a taken
// transition that tests it.
void Animator::SetTrigger(std::string_view name) {
    if (int p = Param(name, AnimatorParameterType::Trigger, "trigger"); p >= 0) values_[p].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int p = Param(name, AnimatorParameterType::Trigger, "trigger"); p >= 0) values_[p].b = false;
}
bool Animator::GetBool(std::string_view name) const {
    int p = Param(name, AnimatorParameterType::Bool, "bool");
    return p >= 0 && values_[p].b;
}
int Animator::GetInteger(std::string_view name) const {
    int p = Param(name, AnimatorParameterType::Int, "int");
    return p >= 0 ? values_[p].i : 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    int p = Param(name, AnimatorParameterType::Trigger, "trigger");
    return p >= 0 && values_[p].b;
}
// Accepts a parameter of whatever type and logs nothing when there is none, unlike the typed
// getters.
bool Animator::HasParameter(std::string_view name) const {
    Bind();
    return bound_ && bound_->ParameterIndex(name) >= 0;
}

void Animator::Rebind() {
    // Forgetting the controller makes Bind see a change even when it is the same one, and so run
    // its full reset.
    bound_ = nullptr;
    Bind();
}

std::string Animator::currentStateName() const {
    if (!Bind()) return {};
    return bound_->states[state_].name;
}

bool Animator::IsInState(std::string_view name) const { return Bind() && bound_->states[state_].name == name; }

float Animator::stateTime() const { return Bind() ? static_cast<float>(time_) : 0.0f; }

float Animator::normalizedTime() const {
    if (!Bind()) return 0;
    float len = bound_->states[state_].length;
    // A clip of length 0 counts as finished, which also avoids dividing by zero; an exit time of 1
    // or less is then met at once.
    return len > 0 ? static_cast<float>(time_ / len) : 1.0f;
}

void Animator::Advance(float seconds) {
    if (!Bind()) return;
    const AnimatorState& s = bound_->states[state_];
    // The three factors multiply, each with negatives taken as 0: 0.5 seconds at speed 2 in a
    // state of speed 1 adds 1 second. The time is not wrapped for loops, it keeps growing until
    // the next Enter.
    double step = static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, speed) * std::max(0.0f, s.speed);
    if (step > 0) {
        double from = time_;
        time_ += step;
        bool includeStart = fresh_;
        fresh_ = false;
        std::uint64_t entry = entries_;
        // A receiver may destroy this animator, so the reference is tested before a member is read
        // again.
        Ref<Animator> self(this);
        FireEvents(from, time_, includeStart);
        if (!self || entries_ != entry || !Bind()) return; // an event moved or removed the animator
    }
    TakeTransition();
}

void Animator::FireEvents(double from, double to, bool includeStart) {
    const AnimatorState& s = bound_->states[state_];
    if (s.events.empty()) return;
    std::vector<const ClipEvent*> order;
    // Sorted through pointers, leaving the asset untouched; events with equal times keep their
    // order in the controller.
    for (const auto& e : s.events) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->time < b->time; });

    Ref<Animator> self(this);
    std::uint64_t entry = entries_;
    const AnimatorController* ctl = bound_;
    int stateIndex = state_;
    auto fire = [&](const ClipEvent& e) {
        Object& o = object();
        int called = TypeRegistry::Instance().CallOnObject(o, e.operation, e.argument);
        if (called == 0 && self)
            Log::Error("the clip event \"" + e.operation + "\" of state \"" + ctl->states[stateIndex].name + "\" on \"" +
                       o.name() + "\" has no receiver");
        // False ends the remaining events of this step, since they belong to a state that was
        // left, restarted or rebound.
        return self && entries_ == entry && bound_ == ctl;
    };
    // The span leaves out its start and includes its end, so an event at 0.5 fires in the step
    // from 0.4 to 0.5 and not again in the one from 0.5. includeStart lets an event at time 0 fire
    // in the first step.
    auto inside = [&](double t) { return (t > from || (includeStart && t >= from)) && t <= to; };

    double len = s.length;
    if (!s.loop || len <= 0) {
        for (auto* e : order)
            if (e->time <= len && inside(e->time))
                if (!fire(*e)) return;
        return;
    }
    // A looping clip: each pass over an event time fires it again.
    auto firstCycle = static_cast<std::int64_t>(std::floor(from / len));
    auto lastCycle = static_cast<std::int64_t>(std::floor(to / len));
    // With length 2 and a step from 1.5 to 4.5 the cycles are 0 to 2. An event at 1 is tried at 1,
    // 3 and 5, and only 3 lies inside.
    for (std::int64_t k = firstCycle; k <= lastCycle; ++k)
        for (auto* e : order) {
            if (e->time > len) continue;
            double t = e->time + static_cast<double>(k) * len;
            if (inside(t))
                if (!fire(*e)) return;
        }
}

// Conditions must all hold, so an empty list passes. The exit time is compared with the unwrapped
// normalised time: once a looping state has passed it, it stays passed in later loops.
bool Animator::Holds(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int p = bound_->ParameterIndex(c.parameter);
        if (p < 0) return false;
        const Value& v = values_[p];
        bool isInt = bound_->parameters[p].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::True: ok = !isInt && v.b; break;
            case ConditionMode::False: ok = !isInt && !v.b; break;
            case ConditionMode::Equals: ok = isInt && v.i == c.threshold; break;
            case ConditionMode::NotEquals: ok = isInt && v.i != c.threshold; break;
            case ConditionMode::Greater: ok = isInt && v.i > c.threshold; break;
            case ConditionMode::Less: ok = isInt && v.i < c.threshold; break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    return true;
}

void Animator::TakeTransition() {
    const std::string& current = bound_->states[state_].name;
    const AnimatorTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const auto& t : bound_->transitions) {
            // The first pass takes any-state transitions but skips those into the current state,
            // which would otherwise restart it on each advance while their conditions hold.
            bool candidate = pass == 0 ? (t.fromAnyState && t.to != current) : (!t.fromAnyState && t.from == current);
            if (candidate && bound_->StateIndex(t.to) >= 0 && Holds(t)) {
                taken = &t;
                break;
            }
        }
    if (!taken) return;
    // Only the triggers tested by the taken transition are cleared; others stay set for a later
    // one.
    for (const auto& c : taken->conditions) {
        int p = bound_->ParameterIndex(c.parameter);
        if (p >= 0 && bound_->parameters[p].type == AnimatorParameterType::Trigger) values_[p].b = false;
    }
    // The new state starts at 0, so time left over from the old state is not carried across.
    Enter(bound_->StateIndex(taken->to), 0);
}

// The rewind noted by OnDisable happens here, resetting parameters as well as the state.
// registered_ is not cleared on disable, so enabling again does not add the animator twice.
void Animator::OnEnable() {
    if (rewind_) {
        rewind_ = false;
        Rebind();
    }
    if (!registered_) {
        registered_ = true;
        PresentationSystem::For(object().engine()).AddAnimator(*this);
    }
}

void Animator::OnDisable() {
    // Disabling the component freezes it; switching the object off starts it over.
    if (!object().activeInHierarchy()) rewind_ = true;
}

} // namespace engine
