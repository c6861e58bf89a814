#pragma once
// Routines: coroutines owned by a behaviour that wait in game time and frames.
// Delays: fire-and-forget coroutines that wait real milliseconds, owned by nobody.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { auto h = handle_; handle_ = {}; return h; }

    // Awaiting a routine inside another runs it to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Shared state of one started routine (the outermost frame of a chain).
struct RoutineState {
    Behaviour* owner = nullptr;
    Routine::Handle root;
    bool running = false;
    bool stopped = false;
    std::uint64_t id = 0;
};

// Handle returned by StartRoutine; can stop that routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// Waits a number of seconds of game time (0 pauses it with the time scale).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
// Queues `h` until `test(condition)` holds; `condition` lives in the awaiter, in h's frame.
void AwaitUntil(Routine::Handle h, bool (*test)(void* condition), void* condition);
} // namespace detail

// Resumes on the first later frame on which the condition holds; tested once per frame.
// The condition owns nothing, so any copy of the awaiter is harmless and nothing can leak:
// it captures `this`, pointers, numbers and references, e.g. to a local of the routine that
// holds a Ref or a string. The compiler refuses a condition that owns memory.
template <class F>
class WaitUntil {
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "a WaitUntil condition owns nothing: capture a Ref, string or shared pointer by "
                  "reference to a local of the routine");

public:
    WaitUntil(F condition) : condition_(condition) {} // NOLINT: implicit from any callable
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::AwaitUntil(h, &Test, &condition_); }
    void await_resume() const noexcept {}

private:
    static bool Test(void* condition) { return (*static_cast<F*>(condition))(); }
    F condition_;
};
template <class F> WaitUntil(F) -> WaitUntil<F>;

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Fire-and-forget coroutine: starts at once, runs on, frees itself at its end.
struct Async {
    struct promise_type {
        Async get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
};

// Waits real milliseconds, resumed on the main thread; only inside an Async.
struct Delay {
    int milliseconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Async::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Keeps the waiting routines and delays of one engine.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    void AddTimed(Routine::Handle h, double due);
    void AddUntil(Routine::Handle h, bool (*test)(void*), void* condition);
    void AddNextFrame(Routine::Handle h);
    void AddDelay(std::coroutine_handle<> h, double dueReal);
    void Post(std::function<void()> fn); // thread-safe; runs with the due delays

    // Starts `routine` for `owner`, running it up to its first wait.
    std::shared_ptr<RoutineState> Start(Behaviour* owner, Routine routine);
    static void Stop(RoutineState& state);

    void ResumeRoutines(double now, std::uint64_t frame);
    void ResumeDelays(double realNow);
    void Clear();
    std::size_t WaitingRoutines() const { return waits_.size(); }
    std::size_t PendingDelays() const { return delays_.size(); }

    // The entry's frame, set while the engine runs a frame.
    double now = 0;
    double realNow = 0;
    std::uint64_t frame = 0;

private:
    enum class Kind { Timed, Until, NextFrame };
    struct WaitEntry {
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
        Kind kind;
        double due;
        bool (*test)(void*);
        void* condition;
        std::uint64_t frameAdded;
        std::uint64_t seq;
    };
    struct DelayEntry {
        std::coroutine_handle<> handle;
        std::function<void()> fn;
        double due;
        std::uint64_t seq;
    };
    void Add(WaitEntry e);
    static void ResumeEntry(WaitEntry& e);
    std::vector<WaitEntry> waits_;
    std::vector<DelayEntry> delays_;
    std::vector<DelayEntry> posted_;
    struct PostLock;
    std::unique_ptr<PostLock> postLock_;
    std::uint64_t seq_ = 0;
    std::uint64_t nextId_ = 1;

public:
    RoutineScheduler();
};

} // namespace engine
