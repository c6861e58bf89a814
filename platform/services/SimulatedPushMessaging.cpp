/*
 * Runs dependency checks on the pool and delivers the token and messages through the dispatcher. A
 * check copies its settings on the calling thread, then a worker runs the continuation and posts
 * the token step. Delivery reschedules itself until the event has a handler. A counter of
 * unfinished continuations lets the destructor wait for workers that still use the object.
 */
#include "platform/services/SimulatedPushMessaging.h"

#include <cstdio>
#include <thread>

namespace services {

SimulatedPushMessaging::SimulatedPushMessaging(Dispatcher& dispatcher, TaskPool& pool, PushSimulation config)
    : dispatcher_(dispatcher), pool_(pool), config_(config) {
    std::random_device seed;
    char buf[40];
    std::snprintf(buf, sizeof buf, "sim-%08x%08x", seed(), seed());
    token_ = buf;
}

SimulatedPushMessaging::~SimulatedPushMessaging() { WaitForContinuations(); }

// Must not be called from a continuation: its own count would keep the loop from ending.
void SimulatedPushMessaging::WaitForContinuations() {
    while (running_.load() > 0) std::this_thread::yield();
}

void SimulatedPushMessaging::CheckDependenciesAsync(DependencyContinuation continuation) {
    calls_.Add("CheckDependenciesAsync");
    DependencyStatus status = config_.dependencyStatus;
    bool requestToken = status == DependencyStatus::Available && !tokenRequested_;
    // Set at submission, so further successful checks do not bring a second token.
    if (requestToken) tokenRequested_ = true;
    // Counted before submission, so a task still in the queue is waited for too.
    ++running_;
    double tokenDelay = config_.tokenDelaySeconds;
    std::weak_ptr<const void> life = life_;
    pool_.Submit([this, status, requestToken, tokenDelay, life, continuation = std::move(continuation)] {
        // The destructor lowers the count on every way out, including a throwing continuation.
        struct Done {
            std::atomic<int>& n;
            ~Done() { --n; }
        } done{running_};
        if (continuation) continuation(status);
        if (requestToken) dispatcher_.Post(tokenDelay, [this] { DeliverToken(); }, life);
    });
}

void SimulatedPushMessaging::DeliverToken() {
    if (!TokenArrived.HasHandlers()) { // kept until someone listens
        dispatcher_.After(0, [this] { DeliverToken(); }, life_);
        return;
    }
    // Set before the event, so a handler already sees the token as delivered.
    tokenDelivered_ = true;
    TokenArrived.Raise(PushToken{token_});
}

void SimulatedPushMessaging::SimulateMessage(PushMessage message) {
    calls_.Add("SimulateMessage", {message.from});
    dispatcher_.After(config_.latencySeconds, [this, m = std::move(message)] { DeliverMessage(m); }, life_);
}

void SimulatedPushMessaging::DeliverMessage(PushMessage message) {
    if (!MessageArrived.HasHandlers()) {
        dispatcher_.After(0, [this, m = std::move(message)] { DeliverMessage(m); }, life_);
        return;
    }
    MessageArrived.Raise(message);
}

} // namespace services
