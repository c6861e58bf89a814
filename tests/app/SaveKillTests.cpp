// The main job killed with SIGKILL at random moments, again and again on one save: every time
// the save is whole, its found count matches its found flags, and the next start resumes from it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/lib/MainJob.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFoundCountKey = "TotalItemCountWorlds";

// The found flag of each item of the WORLDS map: its object name followed by its uniqueID.
std::set<std::string> FoundFlagKeys() {
    std::ifstream in(testing_support::ShippedDataDir() / "scenes" / "scene1.json");
    const auto scene = nlohmann::json::parse(in);
    std::set<std::string> keys;
    auto visit = [&](const auto& self, const nlohmann::json& object) -> void {
        const std::string name = object.value("name", "");
        if (auto f = object.find("fields"); f != object.end() && f->contains("TapAndCollectItems"))
            keys.insert(name + (*f)["TapAndCollectItems"].value("uniqueID", ""));
        if (auto c = object.find("components"); c != object.end())
            for (const auto& component : *c)
                if (component.value("type", "") == "TapAndCollectItems" && component.contains("fields"))
                    keys.insert(name + component["fields"].value("uniqueID", ""));
        if (auto children = object.find("children"); children != object.end())
            for (const auto& child : *children) self(self, child);
    };
    for (const auto& object : scene.at("objects")) visit(visit, object);
    return keys;
}

struct SaveState {
    bool exists = false;
    std::string integrity;
    int foundCount = 0;
    int foundFlags = 0;
};

// Reads a copy of the save as the next start would find it (main file and log), leaving the
// save itself to the game's own recovery.
SaveState Inspect(const fs::path& save, const fs::path& scratch, const std::set<std::string>& flagKeys,
                  const std::string& foundCountKey = kFoundCountKey) {
    SaveState state;
    if (!fs::exists(save)) return state;
    state.exists = true;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path copy = scratch / "save.db";
    fs::copy_file(save, copy);
    if (fs::exists(save.string() + "-wal")) fs::copy_file(save.string() + "-wal", copy.string() + "-wal");

    sqlite3* db = nullptr;
    if (sqlite3_open(copy.c_str(), &db) != SQLITE_OK) {
        state.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    auto each = [&](const char* sql, const auto& row) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.integrity += std::string(sqlite3_errmsg(db)) + ";";
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
        sqlite3_finalize(stmt);
    };
    // Killed while the save was being created: a blank database, which the next start lays out.
    int objects = 0;
    each("SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
    if (objects == 0) state.exists = false;
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        state.integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    if (state.exists) each("SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (key == foundCountKey && type == "float") state.foundCount = static_cast<int>(sqlite3_column_double(s, 2));
        if (flagKeys.contains(key) && type == "int" && sqlite3_column_int(s, 2) == 1) ++state.foundFlags;
    });
    sqlite3_close(db);
    return state;
}

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HO_DATA_DIR", testing_support::ShippedDataDir().c_str(), 1);
        root_ = fs::temp_directory_path() / ("ho-save-kill-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        saveDir_ = root_ / "save";
        engine::Log::SetSink(nullptr);
    }
    void TearDown() override {
        fs::remove_all(root_);
        engine::Log::UseStderr();
    }

    // Starts the main job in a child process; its printed lines go to `printed`. With
    // `killAtFrame` the child kills itself with SIGKILL after that frame.
    pid_t StartJob(const fs::path& printed, double seconds = 0, std::uint64_t killAtFrame = 0) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        int code = 1;
        try {
            std::FILE* out = std::fopen(printed.c_str(), "w");
            if (out) {
                std::setvbuf(out, nullptr, _IOLBF, 0);
                app::Options options;
                options.saveDir = saveDir_;
                options.seconds = seconds;
                if (killAtFrame > 0)
                    options.afterFrame = [killAtFrame](std::uint64_t frame) {
                        if (frame >= killAtFrame) ::raise(SIGKILL);
                    };
                code = app::RunMainJob(options, out).exitCode;
                std::fclose(out);
            }
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }

    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Whether the child has ended; it stays waitable.
    static bool Ended(pid_t child) {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == child;
    }

    // Waits until the child has printed `text` or has ended (or a minute has passed).
    static void WaitForLine(const fs::path& printed, const std::string& text, pid_t child) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (ReadAll(printed).find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            if (Ended(child)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    fs::path root_;
    fs::path saveDir_;
};

// The seed of the kill frames: $HO_SAVE_KILL_SEED, else a fixed one.
unsigned KillSeed() {
    if (const char* s = std::getenv("HO_SAVE_KILL_SEED")) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    return 20270103;
}

TEST_F(SaveKillTest, KilledAtRandomMomentsTheSaveStaysWholeAndResumes) {
    const auto flagKeys = FoundFlagKeys();
    ASSERT_GT(flagKeys.size(), 40u) << "the WORLDS items were not found in its scene file";
    const unsigned seed = KillSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (HO_SAVE_KILL_SEED=" + std::to_string(seed) + " repeats it)");
    std::mt19937 random(seed);
    // Kills come at frame counts, so a loaded machine kills at the same moments of play. Every
    // other run is killed while it starts (the first scenes load, the map opens at 4 s of play),
    // the others while the player finds items on the map: a new player takes its time over the
    // first tutorial, so the window reaches well past the first find.
    constexpr int kMapStartFrame = 240;
    std::uniform_int_distribution<int> startingFrame(1, kMapStartFrame);
    std::uniform_int_distribution<int> playingFrame(kMapStartFrame, 9 * kMapStartFrame);

    const fs::path printed = root_ / "printed.txt";
    const fs::path save = saveDir_ / "save.db";
    int lastCount = 0;
    int killed = 0;
    for (int run = 0; run < 10; ++run) {
        const int frame = run % 2 == 0 ? startingFrame(random) : playingFrame(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after frame " + std::to_string(frame));
        fs::create_directories(root_);
        const pid_t child = StartJob(printed, 0, static_cast<std::uint64_t>(frame));
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(SIGKILL, WTERMSIG(status));
            ++killed;
        } else {
            EXPECT_EQ(0, WEXITSTATUS(status)) << ReadAll(printed);
        }

        // A start that got as far as its first frame picked up where the last one left it.
        const std::string lines = ReadAll(printed);
        if (auto at = lines.find("resuming with "); at != std::string::npos) {
            EXPECT_EQ(lines.find("resuming with " + std::to_string(lastCount) + " of"), at) << lines;
        }

        const SaveState state = Inspect(save, root_ / "inspect", flagKeys);
        if (!state.exists) {
            EXPECT_EQ(0, lastCount) << "the save disappeared";
            EXPECT_EQ("ok", state.integrity);
            continue;
        }
        EXPECT_EQ("ok", state.integrity);
        EXPECT_EQ(state.foundFlags, state.foundCount) << "found count and found flags disagree";
        EXPECT_GE(state.foundCount, lastCount) << "found items were lost";
        lastCount = state.foundCount;
    }
    EXPECT_GT(killed, 0) << "no run was killed while it played";
    EXPECT_GT(lastCount, 0) << "no run found an item before it was killed";

    // An undisturbed start resumes from what the last killed one saved.
    const pid_t child = StartJob(printed, 2);
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    const std::string lines = ReadAll(printed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
    if (lastCount > 0) {
        EXPECT_NE(std::string::npos, lines.find("resuming with " + std::to_string(lastCount) + " of")) << lines;
    }
    const SaveState state = Inspect(save, root_ / "inspect", flagKeys);
    EXPECT_EQ("ok", state.integrity);
    EXPECT_EQ(state.foundFlags, state.foundCount);
    EXPECT_GE(state.foundCount, lastCount);
}

// The level records in chain order: (key suffix, item total).
std::vector<std::pair<std::string, int>> Records() {
    const fs::path dir = testing_support::ShippedDataDir() / "LevelDatas";
    std::ifstream index(dir / "index.json");
    const auto order = nlohmann::json::parse(index).at("order");
    std::vector<std::pair<std::string, int>> records;
    for (const auto& name : order) {
        std::ifstream in(dir / (name.get<std::string>() + ".json"));
        const auto record = nlohmann::json::parse(in);
        records.emplace_back(record.at("prefNameForItems"), record.at("TotalItemCountOnScene"));
    }
    return records;
}

TEST_F(SaveKillTest, KilledMidChainTheNextStartEntersThatMapThroughItsCardWithItsCounts) {
    // A save past the four normal maps, whose level-end panels opened the first extreme map;
    // the card after it is open too (a map's successor opens five finds before its end), so
    // the furthest open card is not the map being played.
    const auto records = Records();
    ASSERT_EQ(records.size(), 12u);
    fs::create_directories(saveDir_);
    const fs::path save = saveDir_ / "save.db";
    engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(save));
    for (const char* key : {"MainMenuOpen", "FirstTutComplete", "DragTutorial", "ZoomTutorial", "PinchTutorial",
                            "InteractiveComplete", "villagOpen", "cityOpen", "apocalypseOpen", "alphabetOpenedExtreme",
                            "balloonOpenedExtreme", "worldsAllClear", "villageAllClear", "cityAllClear", "apocalypseAllClear"})
        engine::Prefs::SetInt(key, 1);
    for (int map = 0; map < 4; ++map)
        engine::Prefs::SetFloat("TotalItemCount" + records[map].first, static_cast<float>(records[map].second));
    engine::Prefs::SetInt("LevelEnumIndex", 4);
    engine::Prefs::Close();
    const std::string foundKey = "TotalItemCount" + records[4].first;
    const std::string total = std::to_string(records[4].second);

    const fs::path printed = root_ / "printed.txt";
    pid_t child = StartJob(printed);
    ASSERT_GT(child, 0);
    WaitForLine(printed, "found 10 of " + total + " items", child);
    ::kill(child, SIGKILL);
    ASSERT_EQ(child, ::waitpid(child, nullptr, 0));
    std::string lines = ReadAll(printed);
    ASSERT_NE(lines.find("] found 10 of " + total + " items\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("] entering ALPHABET from the menu\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("] map started: ALPHABET\n"), std::string::npos) << lines;
    const SaveState killed = Inspect(save, root_ / "inspect", {}, foundKey);
    EXPECT_EQ("ok", killed.integrity);
    EXPECT_GE(killed.foundCount, 10);

    // The next start goes back to the map it was playing, not the furthest open one, and
    // resumes with what the killed one saved.
    child = StartJob(printed, 20);
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    lines = ReadAll(printed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
    std::size_t at = 0;
    const std::string found = std::to_string(killed.foundCount);
    const std::vector<std::string> expected = {
        "] menu: APOCALYPSE open 100/100\n", "] menu: ALPHABET open " + found + "/" + total + "\n",
        "] entering ALPHABET from the menu\n", "] map started: ALPHABET\n",
        "] resuming with " + found + " of " + total + " items found\n"};
    for (const std::string& line : expected) {
        const std::size_t next = lines.find(line, at);
        EXPECT_NE(next, std::string::npos) << line << lines;
        if (next != std::string::npos) at = next;
    }
}

} // namespace
