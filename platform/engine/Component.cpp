/*
 * Ties components to the engine that lists them and to the routines they start. Destructors and
 * SetEnabled report changes to the engine, while StartRoutine hands a routine to its scheduler and
 * keeps the shared state in routines_, so that stopping or destroying the behaviour can stop it
 * later.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// ---------------- Component ----------------

Component::~Component() {
    if (listed_) object_->engine().UnlistComponent(*this);
}

Transform& Component::transform() const { return object_->transform(); }

void Component::RemapReferences(const CloneMap& map) {
    if (referenceRemapper) referenceRemapper(*this, map);
}

// ---------------- Behaviour ----------------

Behaviour::~Behaviour() {
    // object_ can still be null here, for a behaviour that was not attached to an object.
    if (listedPhases_ && object_) object_->engine().UnlistFromPhases(*this);
    for (auto& s : routines_) RoutineScheduler::Stop(*s);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (object_) object_->engine().Reconcile(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && lifeState() == LifeState::Alive &&
           !object_->IsMarkedForDestroy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!isActiveAndEnabled()) {
        Log::Warning("a routine cannot start on the inactive object \"" + object_->name() + "\"");
        return {};
    }
    auto state = object_->engine().scheduler().Start(this, std::move(routine));
    // An empty root means the routine already ended during Start, so there is nothing to keep for
    // stopping later.
    if (state->root) {
        // The threshold doubles with the survivors: if 40 remain, the next sweep waits until 80
        // are held. The floor of 16 spares short lists.
        if (routines_.size() >= routinesCompactAt_) { // drop finished ones, amortised
            std::erase_if(routines_, [](const auto& s) { return !s->root; });
            routinesCompactAt_ = std::max<std::size_t>(16, routines_.size() * 2);
        }
        routines_.push_back(state);
    }
    return RoutineHandle(state);
}

RoutineHandle Behaviour::StartRoutine(std::string_view name) {
    Routine r = RoutineByName(name);
    if (!r.Valid()) {
        Log::Error("no routine named \"" + std::string(name) + "\" on \"" + object_->name() + "\"");
        return {};
    }
    return StartRoutine(std::move(r));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.Lock()) RoutineScheduler::Stop(*s);
}

void Behaviour::StopAllRoutines() {
    // Stopping walks a local list, so a change to routines_ meanwhile cannot invalidate the loop.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& s : list) RoutineScheduler::Stop(*s);
}

std::size_t Behaviour::RunningRoutines() const {
    std::size_t n = 0;
    // Finished routines may stay listed until the next sweep, so the vector's size would count too
    // many.
    for (const auto& s : routines_)
        if (s->root && !s->stopped) ++n;
    return n;
}

} // namespace engine
