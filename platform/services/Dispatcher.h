#pragma once
// Delivers the results of simulated services on the main thread, in a later
// frame, once their latency (seconds of real time) has passed.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace services {

class Dispatcher {
public:
    // Runs its deliveries in the Delays phase of `engine`'s frames.
    explicit Dispatcher(engine::Engine& engine);
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Main thread: `fn` runs in the first later frame at least `seconds` of
    // real time from now. Skipped if `owner` has gone by then.
    void After(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner = {});
    // Any thread: as After, with the wait counted from the next frame.
    void Post(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner = {});

    std::size_t Pending() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    engine::Engine* engine_;
};

} // namespace services
