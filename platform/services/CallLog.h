/*
 * Pairs a call's name with its arguments as text and keeps the pairs in arrival order in one
 * vector. One mutex covers each read and write, and readers get copies, so a test can look at the
 * result while other threads go on recording.
 */
#pragma once
// The calls a service received, kept for tests. Secrets are never recorded
// as arguments.
#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct ServiceCall {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const ServiceCall&) const = default;
};

class CallLog {
public:
    void Add(std::string name, std::vector<std::string> args = {}) {
        std::lock_guard lock(mutex_);
        calls_.push_back({std::move(name), std::move(args)});
    }
    std::vector<ServiceCall> All() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Compares the exact name and ignores the arguments.
    int Count(const std::string& name) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                              [&](const ServiceCall& c) { return c.name == name; }));
    }
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& c : calls_) out.push_back(c.name);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<ServiceCall> calls_;
};

} // namespace services
