/*
 * Flattens each level or rewarded-video report into one JSON object for the journal and a short
 * entry for the call log. The level methods build their objects themselves, while the four video
 * methods share one helper and differ only in the call name. Optional fields pass through one
 * template, so a missing value is written as null and its key stays in the line.
 */
#include "platform/services/JournalPublisherAnalytics.h"

namespace services {

namespace {

using nlohmann::json;

// A present value takes its natural JSON form: a vector of names becomes an array, the data map an
// object.
template <class T>
json Optional(const std::optional<T>& v) {
    return v ? json(*v) : json(nullptr);
}

} // namespace

// Without a journal it makes an in-memory one, so journal_ is not null afterwards.
JournalPublisherAnalytics::JournalPublisherAnalytics(std::unique_ptr<AnalyticsJournal> journal)
    : journal_(journal ? std::move(journal) : std::make_unique<AnalyticsJournal>()) {}

void JournalPublisherAnalytics::LevelStart(const LevelStartInfo& info) {
    // The call log gets just the level, 12 as "12"; the other fields are found only in the journal
    // line.
    calls_.Add("LevelStart", {std::to_string(info.level)});
    journal_->Write({{"call", "LevelStart"},
                     {"level", info.level},
                     {"attempt", Optional(info.attempt)},
                     {"score", Optional(info.score)},
                     {"levelCollections", Optional(info.levelCollections)},
                     {"missionType", info.missionType},
                     {"missionName", info.missionName},
                     {"additionalData", Optional(info.additionalData)},
                     {"isTutorial", Optional(info.isTutorial)}});
}

void JournalPublisherAnalytics::LevelComplete(const LevelCompleteInfo& info) {
    calls_.Add("LevelComplete", {std::to_string(info.level)});
    journal_->Write({{"call", "LevelComplete"},
                     {"level", info.level},
                     {"attempt", Optional(info.attempt)},
                     {"score", Optional(info.score)},
                     {"reward", Optional(info.reward)},
                     {"levelCollections", Optional(info.levelCollections)},
                     {"missionType", info.missionType},
                     {"missionName", info.missionName},
                     {"additionalData", Optional(info.additionalData)},
                     {"isTutorial", Optional(info.isTutorial)}});
}

void JournalPublisherAnalytics::Rewarded(const char* call, const RewardedVideoInfo& info) {
    // The log holds plain strings, so a missing placement looks like an empty one here; the
    // journal line below keeps them apart as null and "".
    calls_.Add(call, {info.placement.value_or(""), info.network.value_or("")});
    journal_->Write({{"call", call},
                     {"placement", Optional(info.placement)},
                     {"network", Optional(info.network)},
                     {"level", Optional(info.level)},
                     {"reason", Optional(info.reason)},
                     {"additionalData", Optional(info.additionalData)}});
}

void JournalPublisherAnalytics::RewardedVideoLoaded(const RewardedVideoInfo& info) { Rewarded("RewardedVideoLoaded", info); }
void JournalPublisherAnalytics::RewardedVideoLoadFailed(const RewardedVideoInfo& info) { Rewarded("RewardedVideoLoadFailed", info); }
void JournalPublisherAnalytics::RewardedVideoShown(const RewardedVideoInfo& info) { Rewarded("RewardedVideoShown", info); }
void JournalPublisherAnalytics::RewardedVideoShowFailed(const RewardedVideoInfo& info) { Rewarded("RewardedVideoShowFailed", info); }

} // namespace services
