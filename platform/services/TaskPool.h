#pragma once
// A small pool of worker threads for task continuations.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class TaskPool {
public:
    explicit TaskPool(std::size_t threads = 2);
    // Runs the queued tasks to their end, then joins the workers.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Any thread. A task that throws is logged as an error; the worker goes on.
    void Submit(std::function<void()> task);
    // Blocks until no task is queued or running.
    void WaitIdle();
    bool IsWorkerThread() const;
    std::size_t threadCount() const { return workers_.size(); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace services
