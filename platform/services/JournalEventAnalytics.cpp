/*
 * Records each call twice: in the call log, and as one JSON object in the journal.
 */
#include "platform/services/JournalEventAnalytics.h"

namespace services {

// A null journal is replaced by an in-memory one, so the methods can use it unchecked.
JournalEventAnalytics::JournalEventAnalytics(std::unique_ptr<AnalyticsJournal> journal)
    : journal_(journal ? std::move(journal) : std::make_unique<AnalyticsJournal>()) {}

void JournalEventAnalytics::Initialise() {
    calls_.Add("Initialise");
    initialised_ = true;
    journal_->Write({{"call", "Initialise"}});
}

void JournalEventAnalytics::SendEvent(const std::string& name) {
    calls_.Add("SendEvent", {name});
    // Null tells an event sent without a value from one sent with an empty string.
    journal_->Write({{"call", "Event"}, {"name", name}, {"value", nullptr}});
}

void JournalEventAnalytics::SendEvent(const std::string& name, const std::string& value) {
    calls_.Add("SendEvent", {name, value});
    journal_->Write({{"call", "Event"}, {"name", name}, {"value", value}});
}

} // namespace services
