/*
 * Holds callbacks until their due time has come in a later frame, then runs them from a hook in
 * the engine's Delays phase. After makes a timed entry at once from the engine's clock and frame;
 * Post only queues a wait, which the next pump turns into a timed entry. Both lists and the
 * sequence counter sit behind one mutex.
 */
#include "platform/services/Dispatcher.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/engine/Engine.h"

namespace services {

namespace {
struct Entry {
    double due;
    std::uint64_t frame; // frame it was queued in; runs only after it
    std::uint64_t seq;
    std::function<void()> fn;
    std::weak_ptr<const void> owner;
    bool hasOwner;
};
struct Incoming {
    double seconds;
    std::function<void()> fn;
    std::weak_ptr<const void> owner;
    bool hasOwner;
};
bool HasOwner(const std::weak_ptr<const void>& w) {
    // A default-constructed weak_ptr owns nothing; one made from a pointer does.
    return w.owner_before(std::weak_ptr<const void>{}) || std::weak_ptr<const void>{}.owner_before(w);
}
} // namespace

struct Dispatcher::State {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    std::vector<Incoming> incoming;
    std::uint64_t seq = 0;

    void Pump(double now, std::uint64_t frame) {
        std::vector<Entry> due;
        {
            std::lock_guard lock(mutex);
            // Posted waits start here: 0.5 seconds taken up at time 5.0 in frame 10 is due at 5.5,
            // in frame 11 at the earliest.
            for (auto& in : incoming)
                entries.push_back({now + in.seconds, frame, ++seq, std::move(in.fn), std::move(in.owner), in.hasOwner});
            incoming.clear();
            auto split = std::stable_partition(entries.begin(), entries.end(), [&](const Entry& e) {
                return !(e.frame < frame && e.due <= now);
            });
            due.assign(std::make_move_iterator(split), std::make_move_iterator(entries.end()));
            entries.erase(split, entries.end());
        }
        // Equal due times fall back to the sequence number, since std::sort does not keep their
        // order.
        std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        // The lock is released by now, so a callback may itself call After, Post or Pending.
        for (auto& e : due) {
            // Checked just before each call, so an owner destroyed by an earlier callback of this
            // batch is skipped too.
            if (e.hasOwner && e.owner.expired()) continue;
            e.fn();
        }
    }
};

Dispatcher::Dispatcher(engine::Engine& engine) : state_(std::make_shared<State>()), engine_(&engine) {
    // The hook holds the state weakly, so it does nothing once the dispatcher is gone.
    std::weak_ptr<State> weak = state_;
    engine.AddHook(engine::Phase::Delays, [weak, &engine] {
        if (auto s = weak.lock()) s->Pump(engine.unscaledTime(), engine.frameCount());
    });
}

Dispatcher::~Dispatcher() = default;

void Dispatcher::After(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner) {
    if (seconds < 0) seconds = 0;
    bool has = HasOwner(owner);
    std::lock_guard lock(state_->mutex);
    state_->entries.push_back({engine_->unscaledTime() + seconds, engine_->frameCount(), ++state_->seq,
                               std::move(fn), std::move(owner), has});
}

void Dispatcher::Post(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner) {
    if (seconds < 0) seconds = 0;
    bool has = HasOwner(owner);
    std::lock_guard lock(state_->mutex);
    state_->incoming.push_back({seconds, std::move(fn), std::move(owner), has});
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.size() + state_->incoming.size();
}

} // namespace services
