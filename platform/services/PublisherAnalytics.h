/*
 * Plain structures carry the details of a level start, a level completion or a rewarded-video
 * result to an abstract interface with one method for each kind of report. Fields of type
 * std::optional can be left unset, which an implementation can tell from a zero or an empty text.
 * The level number and the mission texts have no such state and default to 0 and empty.
 */
#pragma once
// The publisher's analytics layer: level progress and rewarded-video results.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

using AnalyticsData = std::map<std::string, std::string>;

struct LevelStartInfo {
    int level = 0;
    std::optional<int> attempt{};
    std::optional<int> score{};
    std::optional<std::vector<std::string>> levelCollections{};
    std::string missionType{};
    std::string missionName{};
    std::optional<AnalyticsData> additionalData{};
    // Has three states: testing the optional itself tells whether it is set, not whether it is
    // true.
    std::optional<bool> isTutorial{};
};

struct LevelCompleteInfo {
    int level = 0;
    std::optional<int> attempt{};
    std::optional<int> score{};
    std::optional<std::string> reward{};
    std::optional<std::vector<std::string>> levelCollections{};
    std::string missionType{};
    std::string missionName{};
    std::optional<AnalyticsData> additionalData{};
    std::optional<bool> isTutorial{};
};

// One rewarded-video load or show result.
struct RewardedVideoInfo {
    std::optional<std::string> placement{};
    std::optional<std::string> network{};
    std::optional<int> level{};
    std::optional<int> reason{}; // the error code of a failure
    std::optional<AnalyticsData> additionalData{};
};

class PublisherAnalytics {
public:
    // Needed because Services deletes implementations through a pointer to this class.
    virtual ~PublisherAnalytics() = default;
    virtual void LevelStart(const LevelStartInfo& info) = 0;
    virtual void LevelComplete(const LevelCompleteInfo& info) = 0;
    virtual void RewardedVideoLoaded(const RewardedVideoInfo& info) = 0;
    virtual void RewardedVideoLoadFailed(const RewardedVideoInfo& info) = 0;
    virtual void RewardedVideoShown(const RewardedVideoInfo& info) = 0;
    virtual void RewardedVideoShowFailed(const RewardedVideoInfo& info) = 0;
};

} // namespace services
