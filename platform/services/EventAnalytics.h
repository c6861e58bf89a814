#pragma once
// The custom-event analytics service: named events with an optional text value.
#include <optional>
#include <string>

namespace services {

class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const std::string& value) = 0;
};

} // namespace services
