// What the save keeps when the game dies at a bad moment, runs out of disk, or finds a save it
// must not use.
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::chrono::milliseconds kNoBackgroundCheckpoint{0};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The int values of the prefs table of the database at `file` (with its log, when there is one).
std::map<std::string, int> IntsIn(const fs::path& file) {
    std::map<std::string, int> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 'int'", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
}

// What a killed process leaves: the main file and its log.
std::map<std::string, int> AfterAKill(const fs::path& save) { return IntsIn(save); }

// What a power loss leaves: only what checkpoints have put into the main file.
std::map<std::string, int> AfterAPowerLoss(const fs::path& save) {
    const fs::path copy = save.parent_path() / "power-loss-copy.db";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix);
    std::ofstream(copy, std::ios::binary) << ReadFile(save);
    auto values = IntsIn(copy);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix);
    return values;
}

class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::path(::testing::TempDir()) / ("save-safety-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "save.db";
        Log::StartCapture();
        Log::ClearCaptured();
        Log::SetSink(nullptr);
    }
    void TearDown() override {
        Prefs::Close();
        Log::StopCapture();
        Log::UseStderr();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    fs::path path;
};

// The level-end tap sets the map's all-clear flag and asks for the next map in one frame; the
// flag must be in the log before the next map is built and flushed by the scene change's checkpoint.
TEST_F(SaveSafetyTest, AFlagSetInTheFrameOfASceneChangeSurvivesAKillDuringTheLoadAndAPowerLossAfterIt) {
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path, kNoBackgroundCheckpoint));
    std::map<std::string, int> killedDuringTheLoad;
    {
        Engine e;
        e.SetSceneResolver([&](int number, Engine& en) {
            en.CreateObject("map " + std::to_string(number));
            if (number == 2) killedDuringTheLoad = AfterAKill(path);
            return true;
        });
        e.LoadScene(1);
        e.Step(1.0 / 60);
        Prefs::SetInt("worldsAllClear", 1);
        e.LoadScene(2);
        e.Step(1.0 / 60);
        EXPECT_EQ(1, killedDuringTheLoad["worldsAllClear"]) << "a kill while the next map loads keeps the flag";
        EXPECT_EQ(1, AfterAPowerLoss(path)["worldsAllClear"]) << "the scene change's checkpoint flushed the flag";
        EXPECT_FALSE(Prefs::HasPending());
    }
    EXPECT_TRUE(Log::Captured().empty());
}

} // namespace
} // namespace engine
