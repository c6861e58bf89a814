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
    // Checks (and where it can, fixes) what the service needs; `continuation`
    // then runs on a worker thread with the result.
    virtual void CheckAndFixDependenciesAsync(DependencyContinuation continuation) = 0;

    SharedEvent<const PushToken&> TokenReceived;
    SharedEvent<const PushMessage&> MessageReceived;
};

} // namespace services
