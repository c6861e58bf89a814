#pragma once
// The push-messaging service. The dependency check's continuation runs on a
// worker thread of the task pool; the token and message events are raised on
// the main thread and may be subscribed to from any thread.
#include <functional>
#include <map>
#include <string>

#include "platform/services/Settings.h"
#include "platform/services/SharedEvent.h"

namespace services {

struct PushToken {
    std::string value{};
};

struct PushMessage {
    std::string from{};
    std::map<std::string, std::string> data{};
};

class PushMessaging {
public:
    using DependencyContinuation = std::function<void(DependencyStatus)>;

    virtual ~PushMessaging() = default;
    // Checks what the service needs; `continuation`
    // then runs on a worker thread with the result.
    virtual void CheckDependenciesAsync(DependencyContinuation continuation) = 0;

    SharedEvent<const PushToken&> TokenArrived;
    SharedEvent<const PushMessage&> MessageArrived;
};

} // namespace services
