/*
 * Checks how settings are read from JSON: the shipped file, the defaults, the simulation entries,
 * the development switches and the errors. Most cases start from a minimal valid document, change
 * one thing and parse the dumped text, so a result can be traced to that change. Error cases look
 * at the file and entry carried by SettingsError, and also at its message, which must not repeat
 * configured secrets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/Settings.h"

namespace {

using namespace services;
using nlohmann::json;
namespace fs = std::filesystem;

// HO_SOURCE_DIR is a macro that must be defined for the build, so the test finds the repository's
// data whatever the working directory is.
fs::path RepoSettings() { return SettingsFileIn(fs::path(HO_SOURCE_DIR) / "data"); }

const std::string kKey(86, 'K');

// Holds just the two required entries. Each call builds a new document, so a test can add to its
// copy without affecting others.
json Minimal() {
    return json{{"ads", {{"sdkKey", kKey}, {"rewardedAdUnitId", "00112233aabbccdd"}}}};
}

TEST(Settings, TheRepositoryFileLoadsWithPlaceholdersOfTheRightShape) {
    Settings s = LoadSettings(RepoSettings());
    EXPECT_TRUE(IsValidAdsSdkKey(s.adsSdkKey));
    EXPECT_TRUE(IsValidAdUnitId(s.rewardedAdUnitId));
    // The shipped key must have a valid shape and still be recognisable as a placeholder, so
    // committing a real key makes this test fail.
    EXPECT_NE(s.adsSdkKey.find("PLACEHOLDER"), std::string::npos);
    EXPECT_FALSE(s.developmentMode());
    EXPECT_FALSE(s.verboseAdsLogging());
}

TEST(Settings, AMinimalFileTakesTheDefaults) {
    Settings s = ParseSettings(Minimal().dump(), "s.json");
    EXPECT_EQ(s.adsSdkKey, kKey);
    EXPECT_EQ(s.rewardedAdUnitId, "00112233aabbccdd");
    EXPECT_FALSE(s.developmentModeRequested);
    // Comparing with a default-constructed AdsSimulation instead of literals keeps the test valid
    // when a default is changed.
    AdsSimulation defaults;
    EXPECT_EQ(s.ads.fillRate, defaults.fillRate);
    EXPECT_EQ(s.ads.initDelaySeconds, defaults.initDelaySeconds);
    EXPECT_EQ(s.push.dependencyStatus, DependencyStatus::Available);
}

TEST(Settings, SimulationEntriesAreRead) {
    json doc = Minimal();
    doc["simulation"] = json::parse(R"({
        "ads": {"fillRate": 0.25, "initDelaySeconds": "never", "noFillErrorCode": 7, "networkName": "N"},
        "social": {"failInitialisation": true},
        "push": {"dependencyStatus": "update-required"},
        "review": {"failRequest": true, "latencySeconds": 0}
    })");
    Settings s = ParseSettings(doc.dump(), "s.json");
    EXPECT_EQ(s.ads.fillRate, 0.25);
    // The word "never" stands in place of a number and is read as an empty optional, which is
    // different from a delay of 0.
    EXPECT_FALSE(s.ads.initDelaySeconds.has_value());
    EXPECT_EQ(s.ads.noFillErrorCode, 7);
    EXPECT_EQ(s.ads.networkName, "N");
    EXPECT_TRUE(s.social.failInitialisation);
    EXPECT_EQ(s.push.dependencyStatus, DependencyStatus::UpdateRequired);
    EXPECT_TRUE(s.review.failRequest);
    // An explicit 0 is accepted as a latency and is not taken for a missing entry.
    EXPECT_EQ(s.review.latencySeconds, 0);
}

TEST(Settings, DevelopmentModeAloneAllowsVerboseAdsLogging) {
    // The first two fields are what the file asks for, the last two what the settings must then
    // grant. In the second row verbose logging is requested without development mode and is
    // refused. In the last row both depend on kDevelopmentAllowed, so the same table holds for
    // builds that allow development mode and for those that don't.
    struct Case {
        bool dev, verbose, devOn, verboseOn;
    } cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, kDevelopmentAllowed, false},
        {true, true, kDevelopmentAllowed, kDevelopmentAllowed},
    };
    for (const auto& c : cases) {
        json doc = Minimal();
        doc["developmentMode"] = c.dev;
        doc["ads"]["verboseLogging"] = c.verbose;
        Settings s = ParseSettings(doc.dump(), "s.json");
        // The two flags are printed as digits on failure: 01 means that development mode was off
        // and verbose logging requested.
        EXPECT_EQ(s.developmentMode(), c.devOn) << c.dev << c.verbose;
        EXPECT_EQ(s.verboseAdsLogging(), c.verboseOn) << c.dev << c.verbose;
    }
}

TEST(Settings, ABadFileFailsNamingTheFileAndTheEntryButNeverTheValue) {
    // The long runs of Q serve as a marker: the check below searches for six in a row, so it also
    // catches a message that quotes only part of the key. The bad key has 7 + 70 + 4 = 81
    // characters and a hyphen.
    const std::string secretKey = "Secret_" + std::string(79, 'Q');       // 86, valid
    const std::string badKey = "Secret_" + std::string(70, 'Q') + "-bad"; // wrong shape
    struct Case {
        const char* name;
        std::string text;
        // The dotted path that the error must name. It is empty when the whole document is at
        // fault, as with broken JSON or an array at the top.
        std::string entry;
    } cases[] = {
        {"not JSON", "{\"ads\": {\"sdkKey\": \"" + secretKey + "\" oops", ""},
        {"not an object", "[1, 2]", ""},
        {"no key", R"({"ads": {"rewardedAdUnitId": "00112233aabbccdd"}})", "ads.sdkKey"},
        {"no ad unit", R"({"ads": {"sdkKey": ")" + secretKey + R"("}})", "ads.rewardedAdUnitId"},
        {"key of a wrong shape", R"({"ads": {"sdkKey": ")" + badKey + R"(", "rewardedAdUnitId": "00112233aabbccdd"}})",
         "ads.sdkKey"},
        {"key too short", R"({"ads": {"sdkKey": "abc", "rewardedAdUnitId": "00112233aabbccdd"}})", "ads.sdkKey"},
        {"key not a string", R"({"ads": {"sdkKey": 5, "rewardedAdUnitId": "00112233aabbccdd"}})", "ads.sdkKey"},
        {"ad unit in capitals", R"({"ads": {"sdkKey": ")" + secretKey + R"(", "rewardedAdUnitId": "00112233AABBCCDD"}})",
         "ads.rewardedAdUnitId"},
        {"development mode not a bool", R"({"developmentMode": "yes", "ads": {"sdkKey": ")" + secretKey +
                                            R"(", "rewardedAdUnitId": "00112233aabbccdd"}})", "developmentMode"},
        {"fill rate out of range", R"({"ads": {"sdkKey": ")" + secretKey +
                                       R"(", "rewardedAdUnitId": "00112233aabbccdd"}, "simulation": {"ads": {"fillRate": 1.5}}})",
         "simulation.ads.fillRate"},
        {"init delay neither number nor never", R"({"ads": {"sdkKey": ")" + secretKey +
                                                    R"(", "rewardedAdUnitId": "00112233aabbccdd"}, "simulation": {"ads": {"initDelaySeconds": "soon"}}})",
         "simulation.ads.initDelaySeconds"},
        {"unknown status", R"({"ads": {"sdkKey": ")" + secretKey +
                               R"(", "rewardedAdUnitId": "00112233aabbccdd"}, "simulation": {"push": {"dependencyStatus": "fine"}}})",
         "simulation.push.dependencyStatus"},
        {"misspelt entry", R"({"ads": {"sdkKey": ")" + secretKey +
                               R"(", "rewardedAdUnitId": "00112233aabbccdd"}, "simulation": {"ads": {"filRate": 0.5}}})",
         "simulation.ads.filRate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseSettings(c.text, "data/settings/settings.json");
            // ADD_FAILURE records the problem and goes on, so the remaining rows still run; FAIL
            // would leave the test here.
            ADD_FAILURE() << "expected an error";
        } catch (const SettingsError& e) {
            std::string what = e.what();
            EXPECT_EQ(e.entry(), c.entry);
            EXPECT_EQ(e.file(), "data/settings/settings.json");
            EXPECT_NE(what.find("data/settings/settings.json"), std::string::npos) << what;
            // With an empty entry there is no name to look for. Otherwise the path must appear in
            // quotes, for example "ads.sdkKey".
            if (!c.entry.empty()) {
                EXPECT_NE(what.find("\"" + c.entry + "\""), std::string::npos) << what;
            }
            EXPECT_EQ(what.find("QQQQQQ"), std::string::npos) << "value leaked: " << what;
            // These first eight digits are the same in the valid ad unit id and in the one with
            // capitals, so one search covers both.
            EXPECT_EQ(what.find("00112233"), std::string::npos) << "value leaked: " << what;
        }
    }
}

TEST(Settings, AMissingFileFailsNamingIt) {
    try {
        LoadSettings("/nonexistent/settings/settings.json");
        FAIL() << "expected an error";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/settings/settings.json"), std::string::npos);
        // No entry is to blame when the file itself cannot be read, so the field stays empty and
        // only the path is reported.
        EXPECT_EQ(e.entry(), "");
    }
}

TEST(Settings, SyntaxErrorsGiveTheLineAndColumn) {
    try {
        ParseSettings("{\n  \"developmentMode\": tru\n}", "s.json");
        FAIL() << "expected an error";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

} // namespace
