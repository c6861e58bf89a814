/*
 * Implements coroutine routines that wait in game time and real-time delays that nobody owns.
 * Start runs a routine to its first wait, whose awaiter queues an entry; ResumeRoutines later
 * picks the ready entries and resumes them in due order. An awaited routine shares its parent's
 * state, so stopping the root covers the chain. ResumeDelays does the same for delays and takes in
 * callbacks posted from other threads, the one part guarded by a lock.
 */
#include "platform/engine/Routine.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to just under 1.0, and a
// one-second wait should still end there.
constexpr double kTimeEpsilon = 1e-9;

// Must be called while an exception is being handled: the bare throw rethrows it to reach its
// type, and with none active it would terminate the program.
void LogFailure(const char* what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}
} // namespace

struct RoutineScheduler::PostLock {
    std::mutex mutex;
};

// Defined here, like the destructor, because unique_ptr needs the complete PostLock to delete it.
RoutineScheduler::RoutineScheduler() : postLock_(std::make_unique<PostLock>()) {}
RoutineScheduler::~RoutineScheduler() { Clear(); }

// ---------------- Routine ----------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Hands control to the awaiting parent, or back to whoever called resume. The frame stays
    // suspended at its end, so done() is true and its owner destroys it.
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

// The exception stops here: the routine then counts as finished, and a waiting parent carries on.
void Routine::promise_type::unhandled_exception() { LogFailure("routine"); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // With the root's state, waits queued by the child are dropped when the root stops. Returning
    // the child's handle starts it at once.
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
}

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && s->root && !s->stopped;
}

// ---------------- awaitables ----------------

void Wait::await_suspend(Routine::Handle h) const {
    auto& s = Engine::Current().scheduler();
    s.AddTimed(h, s.now + seconds);
}

void detail::AwaitUntil(Routine::Handle h, bool (*test)(void*), void* condition) {
    Engine::Current().scheduler().AddUntil(h, test, condition);
}

void NextFrame::await_suspend(Routine::Handle h) const { Engine::Current().scheduler().AddNextFrame(h); }

void Async::promise_type::unhandled_exception() { LogFailure("awaited task"); }

void Delay::await_suspend(std::coroutine_handle<Async::promise_type> h) const {
    auto& s = Engine::Current().scheduler();
    s.AddDelay(h, s.realNow + milliseconds / 1000.0);
}

// ---------------- scheduler ----------------

void RoutineScheduler::Add(WaitEntry e) {
    e.state = e.handle.promise().state;
    e.frameAdded = frame;
    e.seq = ++seq_;
    waits_.push_back(std::move(e));
}

void RoutineScheduler::AddTimed(Routine::Handle h, double due) { Add({h, nullptr, Kind::Timed, due, {}, {}, 0, 0}); }
// The condition stays valid while the routine waits: a routine is only freed once stopped,
// and a stopped routine's waits are dropped untested.
void RoutineScheduler::AddUntil(Routine::Handle h, bool (*test)(void*), void* condition) {
    // Using the current time as due sorts a met condition among timed waits by when it was queued.
    Add({h, nullptr, Kind::Until, now, test, condition, 0, 0});
}
void RoutineScheduler::AddNextFrame(Routine::Handle h) { Add({h, nullptr, Kind::NextFrame, now, {}, {}, 0, 0}); }

void RoutineScheduler::AddDelay(std::coroutine_handle<> h, double dueReal) {
    delays_.push_back({h, {}, dueReal, ++seq_});
}

void RoutineScheduler::Post(std::function<void()> fn) {
    std::lock_guard lock(postLock_->mutex);
    posted_.push_back({{}, std::move(fn), 0, 0});
}

static void Finish(RoutineState& state) {
    state.running = false;
    if (state.root && (state.stopped || state.root.done())) {
        auto root = state.root;
        // Cleared before destroy, because destructors in the frame may call Stop again and must
        // find no root to free twice.
        state.root = {};
        state.stopped = true;
        root.destroy();
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    state->id = nextId_++;
    auto h = routine.Release();
    h.promise().state = state;
    state->root = h;
    // While this is set, Stop only marks the state, since a frame must not be destroyed while it
    // executes. Finish frees it after resume returns.
    state->running = true;
    h.resume();
    Finish(*state);
    return state;
}

void RoutineScheduler::Stop(RoutineState& state) {
    state.stopped = true;
    if (!state.running) Finish(state);
}

void RoutineScheduler::ResumeEntry(WaitEntry& e) {
    auto& state = *e.state;
    // Checked again because an entry resumed earlier in this batch may have stopped this routine.
    if (state.stopped || !state.root) return;
    if (state.owner && !state.owner->isActiveAndEnabled()) { // e.g. destroyed earlier this frame
        Stop(state);
        return;
    }
    state.running = true;
    e.handle.resume();
    Finish(state);
}

void RoutineScheduler::ResumeRoutines(double nowTime, std::uint64_t frameNo) {
    now = nowTime;
    frame = frameNo;
    std::vector<WaitEntry> due, keep;
    due.reserve(waits_.size());
    keep.reserve(waits_.size());
    for (auto& e : waits_) {
        if (!e.state || e.state->stopped || !e.state->root) continue;
        bool ready = false;
        // A wait queued in frame 7 is first considered in frame 8, so even a zero-second wait
        // gives up the rest of its frame.
        if (e.frameAdded < frameNo) {
            switch (e.kind) {
            case Kind::Timed: ready = e.due <= nowTime + kTimeEpsilon; break;
            case Kind::NextFrame: ready = true; break;
            case Kind::Until: ready = !e.test || e.test(e.condition); break;
            }
        }
        (ready ? due : keep).push_back(std::move(e));
    }
    // Stored before resuming, so waits queued by the resumed routines are appended and not
    // overwritten.
    waits_ = std::move(keep);
    std::stable_sort(due.begin(), due.end(), [](const WaitEntry& a, const WaitEntry& b) {
        if (a.due != b.due) return a.due < b.due;
        return a.seq < b.seq;
    });
    for (auto& e : due) ResumeEntry(e);
}

void RoutineScheduler::ResumeDelays(double nowReal) {
    realNow = nowReal;
    {
        std::lock_guard lock(postLock_->mutex);
        for (auto& p : posted_) {
            // Sorts posted callbacks ahead of delays, whose due times count from the real clock;
            // the fresh seq keeps them in posting order. The lock is released before they run, so
            // a callback may post again.
            p.due = -1;
            p.seq = ++seq_;
            delays_.push_back(std::move(p));
        }
        posted_.clear();
    }
    std::uint64_t limit = seq_;
    std::vector<DelayEntry> due, keep;
    for (auto& d : delays_)
        (d.seq <= limit && d.due <= nowReal + kTimeEpsilon ? due : keep).push_back(std::move(d));
    // A delay queued while the due ones run lands in this new list and waits for the next call,
    // even at zero milliseconds.
    delays_ = std::move(keep);
    std::stable_sort(due.begin(), due.end(), [](const DelayEntry& a, const DelayEntry& b) {
        if (a.due != b.due) return a.due < b.due;
        return a.seq < b.seq;
    });
    for (auto& d : due) {
        if (d.handle)
            d.handle.resume();
        else if (d.fn) {
            try {
                d.fn();
            } catch (...) {
                // Caught for each callback, so one failure does not keep the remaining entries
                // from running.
                LogFailure("posted callback");
            }
        }
    }
}

void RoutineScheduler::Clear() {
    // Moved out first, so destructors that queue a delay cannot alter the list being walked.
    // Destroying the handles frees coroutines that would otherwise free themselves at their end.
    auto delays = std::move(delays_);
    delays_.clear();
    for (auto& d : delays)
        if (d.handle) d.handle.destroy();
    waits_.clear();
    std::lock_guard lock(postLock_->mutex);
    posted_.clear();
}

} // namespace engine
