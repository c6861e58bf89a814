/*
 * Runs submitted tasks on a fixed set of threads that share one queue. One mutex guards the queue,
 * the running count and the stop flag; wake_ signals work or stopping, and idle_ signals that
 * nothing is left. Tasks start in submission order but may finish in another.
 */
#include "platform/services/TaskPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace services {

TaskPool::TaskPool(std::size_t threads) {
    // With no worker, a queued task would never run and WaitIdle would never return.
    threads = std::max<std::size_t>(threads, 1);
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        // Changed under the lock, so a worker about to sleep cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

void TaskPool::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

// Must not be called from a task, which counts as running and would wait for itself.
void TaskPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

bool TaskPool::IsWorkerThread() const {
    auto id = std::this_thread::get_id();
    return std::any_of(workers_.begin(), workers_.end(), [&](const std::thread& t) { return t.get_id() == id; });
}

void TaskPool::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return; // stopping, and nothing left to run
            task = std::move(queue_.front());
            queue_.pop_front();
            // Raised under the same lock as the pop, so WaitIdle never sees an empty queue and a
            // zero count while a task is in hand.
            ++running_;
        }
        try {
            task();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("task failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("task failed");
        }
        {
            std::lock_guard lock(mutex_);
            --running_;
            if (queue_.empty() && running_ == 0) idle_.notify_all();
        }
    }
}

} // namespace services
