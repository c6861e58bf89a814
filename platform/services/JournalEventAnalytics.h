/*
 * Implements the event interface over a journal it owns and a call log, and lets both be read
 * through const references.
 */
#pragma once
// Custom-event analytics stand-in: writes every call to its journal.
#include <memory>

#include "platform/services/AnalyticsJournal.h"
#include "platform/services/CallLog.h"
#include "platform/services/EventAnalytics.h"

namespace services {

class JournalEventAnalytics : public EventAnalytics {
public:
    explicit JournalEventAnalytics(std::unique_ptr<AnalyticsJournal> journal);

    void Initialise() override;
    bool IsInitialised() const override { return initialised_; }
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& value) override;

    // The reference lasts as long as this object, since the journal is never replaced.
    const AnalyticsJournal& journal() const { return *journal_; }
    const CallLog& calls() const { return calls_; }

private:
    std::unique_ptr<AnalyticsJournal> journal_;
    CallLog calls_;
    // Set by Initialise and never reset; sending an event does not look at it.
    bool initialised_ = false;
};

} // namespace services
