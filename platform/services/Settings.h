#pragma once
// Service settings, read at start from data/settings/settings.json.
// The ads SDK key and the ad unit id are secrets of the build: they are never
// written to a log, an analytics event or an error message.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace services {

// Only a Debug build may switch development mode on.
#if defined(HO_DEVELOPMENT_ALLOWED) && HO_DEVELOPMENT_ALLOWED
inline constexpr bool kDevelopmentAllowed = true;
#else
inline constexpr bool kDevelopmentAllowed = false;
#endif

// How the simulated ads mediation behaves.
struct AdsSimulation {
    double fillRate = 1.0;           // share of loads that get a video
    double latencySeconds = 0.5;     // from a call to its result
    std::optional<double> initDelaySeconds = 1.0; // none: the initialised event never comes
    double videoSeconds = 2.0;       // from displayed to the reward
    double completionRate = 1.0;     // share of shown videos watched to the reward
    double displayFailureRate = 0.0; // share of shows of a loaded video that fail
    int noFillErrorCode = 1001;
    int notInitialisedErrorCode = 1002;
    int notReadyErrorCode = 1003;
    int displayFailedErrorCode = 1004;
    std::string networkName = "SimulatedNetwork";
    std::uint32_t seed = 1;
};

struct SocialSimulation {
    double latencySeconds = 0.2;
    bool failInitialisation = false;
};

enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired, Failed };
const char* ToString(DependencyStatus status);

struct PushSimulation {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double tokenDelaySeconds = 1.0;  // from a successful check to the token
    double latencySeconds = 0.1;     // from a simulated message to its event
};

struct ReviewSimulation {
    double latencySeconds = 0.5;
    bool failRequest = false;
    bool failShow = false;
};

struct Settings {
    std::filesystem::path file; // where they were read from

    // As written in the file; use developmentMode(), which any build but Debug forces off.
    bool developmentModeRequested = false;
    bool developmentMode() const { return developmentModeRequested && kDevelopmentAllowed; }

    std::string adsSdkKey;        // 86 letters, digits and underscores
    std::string rewardedAdUnitId; // 16 lowercase hexadecimal characters
    bool verboseAdsLoggingRequested = false;
    // Verbose ads logging is only ever on in development mode.
    bool verboseAdsLogging() const { return verboseAdsLoggingRequested && developmentMode(); }

    AdsSimulation ads;
    SocialSimulation social;
    PushSimulation push;
    ReviewSimulation review;
};

// A missing or malformed settings file. The message names the file and the
// entry, never the value.
class SettingsError : public std::runtime_error {
public:
    SettingsError(std::filesystem::path file, std::string entry, const std::string& problem);
    const std::filesystem::path& file() const { return file_; }
    const std::string& entry() const { return entry_; } // dotted path; empty for the whole file

private:
    std::filesystem::path file_;
    std::string entry_;
};

// The settings file under a data folder.
std::filesystem::path SettingsFileIn(const std::filesystem::path& dataDir);
// Reads and checks a settings file; throws SettingsError.
Settings LoadSettings(const std::filesystem::path& file);
// Checks settings text; `file` only names it in errors.
Settings ParseSettings(std::string_view text, const std::filesystem::path& file);

bool IsValidAdsSdkKey(std::string_view key);
bool IsValidAdUnitId(std::string_view id);

} // namespace services
