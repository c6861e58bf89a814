/*
 * Implements the publisher interface by passing each report to a journal it owns and to a call
 * log, both readable through const references. The two level reports are written directly, the
 * four rewarded-video ones through one private helper.
 */
#pragma once
// Publisher analytics stand-in: writes every call to its journal.
#include <memory>

#include "platform/services/AnalyticsJournal.h"
#include "platform/services/CallLog.h"
#include "platform/services/PublisherAnalytics.h"

namespace services {

class JournalPublisherAnalytics : public PublisherAnalytics {
public:
    explicit JournalPublisherAnalytics(std::unique_ptr<AnalyticsJournal> journal);

    void LevelStart(const LevelStartInfo& info) override;
    void LevelComplete(const LevelCompleteInfo& info) override;
    void RewardedVideoLoaded(const RewardedVideoInfo& info) override;
    void RewardedVideoLoadFailed(const RewardedVideoInfo& info) override;
    void RewardedVideoShown(const RewardedVideoInfo& info) override;
    void RewardedVideoShowFailed(const RewardedVideoInfo& info) override;

    const AnalyticsJournal& journal() const { return *journal_; }
    const CallLog& calls() const { return calls_; }

private:
    // `call` serves as both the log name and the journal's "call" field, so changing it changes
    // both.
    void Rewarded(const char* call, const RewardedVideoInfo& info);
    std::unique_ptr<AnalyticsJournal> journal_;
    CallLog calls_;
};

} // namespace services
