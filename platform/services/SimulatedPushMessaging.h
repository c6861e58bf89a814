#pragma once
// Push-messaging stand-in. After a check that finds every dependency, a
// registration token arrives; messages arrive when a test sends them. Both
// wait for a handler, as the token of a real service does.
#include <atomic>
#include <memory>
#include <random>

#include "platform/services/CallLog.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/TaskPool.h"

namespace services {

class SimulatedPushMessaging : public PushMessaging {
public:
    SimulatedPushMessaging(Dispatcher& dispatcher, TaskPool& pool, PushSimulation config);
    // Waits for its continuations still running on the pool.
    ~SimulatedPushMessaging() override;

    void CheckDependenciesAsync(DependencyContinuation continuation) override;

    // ---- for tests ----
    PushSimulation& config() { return config_; }
    const CallLog& calls() const { return calls_; }
    // A message arrives, raised on the main thread in a later frame.
    void SimulateMessage(PushMessage message);
    bool tokenDelivered() const { return tokenDelivered_; }
    // Blocks until every continuation has returned.
    void WaitForContinuations();

private:
    void DeliverToken();
    void DeliverMessage(PushMessage message);

    Dispatcher& dispatcher_;
    TaskPool& pool_;
    PushSimulation config_;
    CallLog calls_;
    bool tokenRequested_ = false;
    bool tokenDelivered_ = false;
    std::string token_;
    std::atomic<int> running_{0};
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace services
