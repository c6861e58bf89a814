// The frame: its phases, physics steps, behaviour callbacks and the end of the frame.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace engine {

namespace {
// Bounds the catch-up work of one frame, so that slow physics steps cannot make each following
// frame owe even more of them.
constexpr int kMaxPhysicsStepsPerFrame = 50;
// Absorbs the rounding of summed doubles: ten steps of 0.1 add up to slightly less than 1, and an
// exact comparison would then run one step too many or too few.
constexpr double kEpsilon = 1e-9;
} // namespace

// ---------------- frames ----------------

void Engine::AddHook(Phase phase, Hook hook) { hooks_[phase].push_back(std::move(hook)); }

void Engine::RunHooks(Phase p) {
    auto it = hooks_.find(p);
    if (it == hooks_.end()) return;
    // The size is read again on each turn, so a hook added to this phase runs in the same pass.
    // The copy keeps the running hook intact when the vector reallocates.
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        Hook hook = it->second[i]; // a hook may add hooks while it runs
        hook();
    }
}

// Advances all clocks before the first phase, so every phase sees the same times. dt is real time
// and only game time is scaled: 0.02 at timeScale_ 0.5 adds 0.02 to realTime_ and 0.01 to time_.
// At scale 0 physics gains no time and frame callbacks still run, as do delays, which follow the
// real clock.
void Engine::Step(double dt) {
    CurrentScope current(this);
    // Clears the flag on every way out of Step, an exception included.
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

    // Comes before Phase::Frame so that a behaviour gets OnFirstFrame ahead of its first OnFrame.
    // Physics has already run, so its first physics step comes in a later frame at the earliest.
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

// dt must be positive: otherwise the clock stands still and only a quit request ends the loop.
void Engine::Run(double seconds, double dt) {
    double end = realTime_ + seconds - kEpsilon;
    while (realTime_ < end && !quitRequested()) Step(dt);
}

// Runs as many fixed steps as the game time covers and carries the rest over. With a step of 0.02,
// a frame of 0.05 runs two and keeps 0.01; another 0.05 then makes 0.06 and runs three.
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
        RunPhaseList(0, &Behaviour::OnPhysicsStep);
        RunHooks(Phase::Physics);
        inPhysics_ = false;
    }
    // The tolerance may admit a step slightly early, leaving a tiny negative rest; without these
    // two clamps it would carry over and fixedTime_ could pass time_.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    fixedTime_ = std::min(fixedTime_, time_);
}

void Engine::RunFirstFrames() {
    // Taking the queue out first means that behaviours enabled by these callbacks wait for the
    // next frame.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.Get();
        if (!b || b->started_) continue;
        // Cleared before the check below, or Reconcile would never queue a behaviour that was
        // disabled while it waited.
        b->startQueued_ = false;
        if (b->stage_ != BehaviourStage::Enabled || !b->isActiveAndEnabled()) continue; // queued again when enabled
        b->started_ = true;
        // Listed before the callback, so that a behaviour disabling itself in OnFirstFrame is
        // unlisted again.
        ListInPhases(*b);
        b->OnFirstFrame();
    }
}

void Engine::RunFrames(bool late) {
    if (late)
        RunPhaseList(2, &Behaviour::OnLateFrame);
    else
        RunPhaseList(1, &Behaviour::OnFrame);
}

// ---------------- phase lists ----------------

void Engine::ListInPhases(Behaviour& b) {
    // Each list stays sorted by serial, which is creation order, and binary search depends on
    // that. Holes keep their serial, so one disabled and enabled within a frame finds its old
    // slot.
    for (int i = 0; i < kPhaseListCount; ++i) {
        std::uint8_t bit = kPhaseListBits[i];
        if ((b.lacksPhases_ | b.listedPhases_) & bit) continue;
        auto& list = phaseLists_[i];
        auto& entries = list.entries;
        auto at = std::lower_bound(entries.begin(), entries.end(), b.serial_,
                                   [](const PhaseEntry& e, std::uint64_t s) { return e.serial < s; });
        if (at != entries.end() && at->serial == b.serial_) {
            at->behaviour = &b; // back where it was, in creation order
        } else {
            auto pos = static_cast<std::size_t>(at - entries.begin());
            entries.insert(at, PhaseEntry{b.serial_, &b});
            // An insertion at or before the cursor pushes the running entry one to the right. With
            // the cursor at 2 and an insertion at 1, that entry is now at 3; without this step its
            // callback would run twice.
            if (list.cursor != kNotRunning && pos <= list.cursor) ++list.cursor;
        }
        b.listedPhases_ |= bit;
    }
}

void Engine::UnlistFromPhases(Behaviour& b, std::uint8_t phases) {
    for (int i = 0; i < kPhaseListCount; ++i) {
        std::uint8_t bit = kPhaseListBits[i];
        if (!(b.listedPhases_ & phases & bit)) continue;
        auto& list = phaseLists_[i];
        auto at = std::lower_bound(list.entries.begin(), list.entries.end(), b.serial_,
                                   [](const PhaseEntry& e, std::uint64_t s) { return e.serial < s; });
        // Leaves a hole instead of erasing, because erasing would shift entries under a running
        // cursor. CompactPhaseLists removes the holes at the end of the frame.
        if (at != list.entries.end() && at->behaviour == &b) at->behaviour = nullptr;
        list.holes = true;
        b.listedPhases_ &= static_cast<std::uint8_t>(~bit);
    }
}

void Engine::RunPhaseList(int index, void (Behaviour::*callback)()) {
    auto& list = phaseLists_[index];
    const std::uint8_t bit = kPhaseListBits[index];
    // The cursor lives in the list, not in a local, so that ListInPhases can adjust it during a
    // callback. Entries added behind it still run in this pass.
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        Behaviour* b = list.entries[list.cursor].behaviour;
        if (!b || !b->receivesFrames()) continue; // unlisted, or marked for destroy
        (b->*callback)();
        // The callback may have re-listed others before it (the cursor moved with it) or unlisted it.
        Behaviour* after = list.entries[list.cursor].behaviour;
        // A behaviour found to lack this phase leaves the list, and ListInPhases will not add it
        // again.
        if (after && (after->lacksPhases_ & bit)) UnlistFromPhases(*after, bit);
    }
    list.cursor = kNotRunning;
}

void Engine::EndOfFrame() {
    // Teardown callbacks may request more destruction, so the queues are drained in rounds,
    // components before objects. After 100 rounds the remainder stays queued for the next frame.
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
            // Cleared before loading, so that a scene requested during the load is not lost.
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
    // No phase list is running at this point, so erasing entries cannot disturb a cursor.
    CompactPhaseLists();
    CompactComponentLists();
    CommitPrefs();
}

void Engine::CommitPrefs() {
    // Everything set in a frame that has ended is durable (or kept and retried; said once).
    Prefs::CommitFrame(realTime_);
}

void Engine::CompactPhaseLists() {
    for (auto& list : phaseLists_) {
        if (!list.holes) continue;
        list.holes = false;
        std::erase_if(list.entries, [](const PhaseEntry& e) { return !e.behaviour; });
    }
}

} // namespace engine
