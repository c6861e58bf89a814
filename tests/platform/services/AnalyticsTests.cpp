/*
 * Checks that analytics calls become JSON objects, one to a line, in a journal for each of two
 * layers: the publisher layer with typed level and video records, and the event layer with a name
 * and an optional value. The AnalyticsTest cases use the shared fixture and read the journals back
 * through the service. The AnalyticsFiles cases build their own engine and Services with an output
 * folder, then read the files from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using namespace services;
using nlohmann::json;
namespace fs = std::filesystem;

// Parses each line by itself, so a record broken over two lines, or a blank line, throws and fails
// the test. A file that cannot be opened gives an empty vector, which the callers' size checks
// catch.
std::vector<json> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<json> out;
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// Gives a test its own folder path, made from the gtest seed and the test's name, and removes the
// folder at the end. It must be created inside a running test, since current_test_info() is null
// elsewhere.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("ho-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same seed may have left, which would upset the line
        // counts. The folder itself is not created here.
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

using AnalyticsTest = services_testing::ServicesTest;

TEST_F(AnalyticsTest, PublisherLayerWritesWhatItReceivesWithAbsentArgumentsAsNull) {
    auto& p = svc.publisherAnalytics();
    // Fields not named here stay absent and must be written as null rather than left out, so every
    // LevelStart line has the same keys.
    p.LevelStart({.level = 2, .missionType = "Level", .missionName = "Level"});
    p.LevelComplete({.level = 1, .attempt = 1, .missionType = "Level", .missionName = "Level"});
    p.RewardedVideoLoaded({.placement = "", .network = "SimulatedNetwork"});
    p.RewardedVideoLoadFailed({.placement = "no_placement", .network = "no_network", .reason = 1001});
    p.RewardedVideoShown({.placement = "CompassReward", .network = "SimulatedNetwork"});
    p.RewardedVideoShowFailed({.placement = "CompassReward", .network = "", .reason = 1003});

    auto lines = svc.journalPublisherAnalytics()->journal().Objects();
    ASSERT_EQ(lines.size(), 6u);
    // Compares the whole object, so a missing, extra or renamed key fails. Key order and spacing
    // do not matter once both sides are parsed.
    EXPECT_EQ(lines[0], json::parse(R"({"call":"LevelStart","level":2,"attempt":null,"score":null,
        "levelCollections":null,"missionType":"Level","missionName":"Level","additionalData":null,"isTutorial":null})"));
    EXPECT_EQ(lines[1]["call"], "LevelComplete");
    EXPECT_EQ(lines[1]["attempt"], 1);
    EXPECT_TRUE(lines[1]["reward"].is_null());
    EXPECT_EQ(lines[3], json::parse(R"({"call":"RewardedVideoLoadFailed","placement":"no_placement",
        "network":"no_network","level":null,"reason":1001,"additionalData":null})"));
    EXPECT_EQ(lines[4]["call"], "RewardedVideoShown");
    EXPECT_EQ(lines[5]["reason"], 1003);
    EXPECT_EQ(svc.journalPublisherAnalytics()->calls().Names(),
              (std::vector<std::string>{"LevelStart", "LevelComplete", "RewardedVideoLoaded", "RewardedVideoLoadFailed",
                                        "RewardedVideoShown", "RewardedVideoShowFailed"}));
}

TEST_F(AnalyticsTest, EventServiceWritesEventsWithAndWithoutValue) {
    auto& ev = svc.eventAnalytics();
    EXPECT_FALSE(ev.IsInitialised());
    ev.Initialise();
    EXPECT_TRUE(ev.IsInitialised());
    // Initialise writes a line of its own, so two events make three lines. An event sent without a
    // value still has the "value" key, set to null.
    ev.SendEvent("LevelStart", "ItemNumber=2;MapNumber=3;");
    ev.SendEvent("MagnifyingGlassButton");
    auto lines = svc.journalEventAnalytics()->journal().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[0]), json::parse(R"({"call":"Initialise"})"));
    EXPECT_EQ(json::parse(lines[1]), json::parse(R"({"call":"Event","name":"LevelStart","value":"ItemNumber=2;MapNumber=3;"})"));
    EXPECT_EQ(json::parse(lines[2]), json::parse(R"({"call":"Event","name":"MagnifyingGlassButton","value":null})"));
}

TEST_F(AnalyticsTest, ATextThatIsNotValidUtf8StillMakesOneValidLine) {
    // The bytes 0xff and 0xfe can never occur in valid UTF-8, and the text also holds a real line
    // break. The writer has to cope with both, since a raw break would split one record into two
    // lines.
    svc.eventAnalytics().SendEvent("Buttons", std::string("Type=\xff\xfe;\nMapNumber=0;"));
    auto lines = svc.journalEventAnalytics()->journal().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_TRUE(json::accept(lines[0]));
}

TEST(AnalyticsFiles, TheRunningAppAppendsBothLayersToFilesInTheGivenFolder) {
    engine::Log::SetSink(nullptr);
    TempDir dir;
    // Engine and Services are destroyed at the end of each pass, so the second pass opens the
    // files anew. If opening emptied them, only the line of run 1 would be left and the size
    // checks would fail.
    for (int run = 0; run < 2; ++run) { // a second run adds to what the first wrote
        engine::Engine e;
        Services svc(services_testing::TestSettings(), e, {.analyticsDirectory = dir.path});
        svc.eventAnalytics().SendEvent("Run", std::to_string(run));
        svc.publisherAnalytics().LevelStart({.level = run, .missionType = "Level", .missionName = "Level"});
    }
    engine::Log::UseStderr();
    auto events = ReadLines(dir.path / kEventAnalyticsFile);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["value"], "0");
    EXPECT_EQ(events[1]["value"], "1");
    auto publisher = ReadLines(dir.path / kPublisherAnalyticsFile);
    ASSERT_EQ(publisher.size(), 2u);
    EXPECT_EQ(publisher[1]["level"], 1);
}

TEST(AnalyticsFiles, AFolderThatCannotBeWrittenFailsNamingTheFile) {
    TempDir dir;
    fs::create_directories(dir.path);
    // A regular file now has the name that is passed as the output folder, so no file can be
    // created beneath it. The parent folder is made first because ofstream does not create
    // folders.
    std::ofstream(dir.path / "blocker") << "a file where a folder should be";
    engine::Engine e;
    try {
        Services svc(services_testing::TestSettings(), e, {.analyticsDirectory = dir.path / "blocker"});
        FAIL() << "expected an error";
    } catch (const std::runtime_error& err) {
        EXPECT_NE(std::string(err.what()).find("blocker"), std::string::npos) << err.what();
    }
}

} // namespace
