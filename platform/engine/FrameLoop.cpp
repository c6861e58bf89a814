// The frame: its phases, physics steps, behaviour callbacks and the end of the frame.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace engine {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 50;
constexpr double kEpsilon = 1e-9;
} // namespace

// ---------------- frames ----------------

void Engine::AddHook(Phase phase, Hook hook) { hooks_[phase].push_back(std::move(hook)); }

void Engine::RunHooks(Phase p) {
    auto it = hooks_.find(p);
    if (it == hooks_.end()) return;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        Hook hook = it->second[i]; // a hook may add hooks while it runs
        hook();
    }
}

void Engine::Step(double dt) {
    CurrentScope current(this);
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    if (dt < 0) dt = 0;
    ++frame_;
    realDelta_ = dt;
    realTime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    scheduler_.now = time_;
    scheduler_.realNow = realTime_;
    scheduler_.frame = frame_;

    phase_ = Phase::Input;
    input_.Sample(device_);
    RunHooks(Phase::Input);

    phase_ = Phase::Physics;
    RunPhysics(deltaTime_);

    phase_ = Phase::FirstFrame;
    RunFirstFrames();
    RunHooks(Phase::FirstFrame);

    phase_ = Phase::Frame;
    RunFrames(false);
    RunHooks(Phase::Frame);

    phase_ = Phase::Pointer;
    RunPointer();
    RunHooks(Phase::Pointer);

    phase_ = Phase::Routines;
    scheduler_.ResumeRoutines(time_, frame_);
    RunHooks(Phase::Routines);

    phase_ = Phase::Delays;
    scheduler_.ResumeDelays(realTime_);
    RunHooks(Phase::Delays);

    phase_ = Phase::Tweens;
    RunHooks(Phase::Tweens);

    phase_ = Phase::LateFrame;
    RunFrames(true);
    RunHooks(Phase::LateFrame);

    phase_ = Phase::EndOfFrame;
    EndOfFrame();
}

void Engine::Run(double seconds, double dt) {
    double end = realTime_ + seconds - kEpsilon;
    while (realTime_ < end && !quitRequested()) Step(dt);
}

static bool Receives(const Behaviour* b) { return b && b->receivesFrames(); }

void Engine::RunPhysics(double gameDt) {
    physicsAccumulator_ += gameDt;
    int steps = 0;
    while (physicsAccumulator_ + kEpsilon >= fixedDeltaTime_) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0; // too far behind: drop the rest
            break;
        }
        ++steps;
        physicsAccumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        inPhysics_ = true;
        std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (Receives(b)) b->OnPhysicsStep();
        }
        RunHooks(Phase::Physics);
        inPhysics_ = false;
    }
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    fixedTime_ = std::min(fixedTime_, time_);
}

void Engine::RunFirstFrames() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.Get();
        if (!b || b->started_) continue;
        b->startQueued_ = false;
        if (b->stage_ != BehaviourStage::Enabled || !b->isActiveAndEnabled()) continue; // queued again when enabled
        b->started_ = true;
        b->OnFirstFrame();
    }
}

void Engine::RunFrames(bool late) {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!Receives(b)) continue;
        if (late)
            b->OnLateFrame();
        else
            b->OnFrame();
    }
}

void Engine::EndOfFrame() {
    for (int guard = 0; guard < 100 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++guard) {
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& ref : comps)
            if (auto* c = ref.Get()) DestroyComponentNow(c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (auto* o = ref.Get()) DestroyNow(o);
        if (destroyQueue_.empty() && destroyComponentQueue_.empty() && pendingScene_ >= 0) {
            int n = pendingScene_;
            pendingScene_ = -1;
            DoLoadScene(n);
        }
    }
    if (pendingScene_ >= 0) {
        int n = pendingScene_;
        pendingScene_ = -1;
        DoLoadScene(n);
    }
    RunHooks(Phase::EndOfFrame);
    CompactBehaviours();
    CompactComponentLists();
    CommitPrefs();
}

void Engine::CommitPrefs() {
    // Everything set in a frame that has ended is durable.
    try {
        Prefs::Commit();
    } catch (const std::exception& ex) {
        Log::Error(std::string("saving progress failed, will retry next frame: ") + ex.what());
    }
}

void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
}

} // namespace engine
