// What the save keeps when the game dies at a bad moment, runs out of disk, or finds a save it
// must not use.
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/platform/engine/SaveTestFolder.h"
#include "tests/support/FullDiskVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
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

class SaveSafetyTest : public SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        fs::create_directories(dir);
        path = dir / "save.db";
    }

    fs::path path;
};

// The level-end tap sets the map's all-clear flag and asks for the next map in one frame; the
// flag must be in the log before the next map is built and flushed by the scene change's
// checkpoint, for a scene from a file (the resolver) and one built by code alike.
TEST_F(SaveSafetyTest, AFlagSetInTheFrameOfASceneChangeSurvivesAKillDuringTheLoadAndAPowerLossAfterIt) {
    for (bool builtByCode : {false, true}) {
        SCOPED_TRACE(builtByCode ? "built by code" : "from a file");
        Prefs::Close();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
        Prefs::Open(std::make_unique<SqlitePrefsBackend>(path, kNoBackgroundCheckpoint));
        std::map<std::string, int> killedDuringTheLoad;
        {
            Engine e;
            auto build = [&](int number, Engine& en) {
                en.CreateObject("map " + std::to_string(number));
                if (number == 2) killedDuringTheLoad = AfterAKill(path);
                return true;
            };
            if (builtByCode)
                e.RegisterScene(2, [&](Engine& en) { build(2, en); });
            e.SetSceneResolver(build);
            e.LoadScene(1);
            e.Step(1.0 / 60);
            Prefs::SetInt("worldsAllClear", 1);
            e.LoadScene(2);
            e.Step(1.0 / 60);
            EXPECT_EQ(1, killedDuringTheLoad["worldsAllClear"]) << "a kill while the next map loads keeps the flag";
            EXPECT_EQ(1, AfterAPowerLoss(path)["worldsAllClear"]) << "the scene change's checkpoint flushed the flag";
            EXPECT_FALSE(Prefs::HasPending());
        }
    }
    EXPECT_TRUE(Log::Captured().empty());
}

// A save on a disk that can fill up: commits fail as a full disk's do while `full` is set.
// Closes the store before the test's locals that a FullDiskBackend points at go.
struct ClosePrefsFirst {
    ~ClosePrefsFirst() { Prefs::Close(); }
};

class FullDiskBackend : public MemoryPrefsBackend {
public:
    explicit FullDiskBackend(bool* full, int* tries, std::vector<std::size_t>* batchSizes = nullptr)
        : full_(full), tries_(tries), batchSizes_(batchSizes) {}
    void Commit(const PrefBatch& batch) override {
        ++*tries_;
        if (*full_) throw PrefsDiskFullError("save file \"x\" failed while committing: disk full");
        if (batchSizes_) batchSizes_->push_back(batch.changes.size());
        MemoryPrefsBackend::Commit(batch);
    }

private:
    bool* full_;
    int* tries_;
    std::vector<std::size_t>* batchSizes_;
};

std::vector<LogLine> LinesAt(LogLevel level) {
    std::vector<LogLine> lines;
    for (const auto& line : Log::Captured())
        if (line.level == level) lines.push_back(line);
    return lines;
}

TEST_F(SaveSafetyTest, AFullDiskIsSaidOnceAndWhatWaitsInMemoryIsSavedWhenThereIsRoomAgain) {
    bool full = false;
    int tries = 0;
    std::vector<std::size_t> batches;
    ClosePrefsFirst closeFirst;
    auto backend = std::make_unique<FullDiskBackend>(&full, &tries, &batches);
    auto* disk = backend.get();
    Prefs::Open(std::move(backend));
    Engine e;
    e.SetSceneResolver([](int, Engine& en) {
        en.CreateObject("map");
        return true;
    });
    e.LoadScene(1);
    e.Step(1.0 / 60);
    // Every frame finds an item; from frame 10 to frame 20 minutes the disk is full.
    int frame = 0;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            Prefs::SetFloat("TotalItemCountWorlds", static_cast<float>(frame));
            Prefs::SetInt("item" + std::to_string(frame % 50), 1);
            e.Step(1.0 / 60);
        }
    };
    play(10);
    full = true;
    tries = 0;
    play(20 * 60 * 60);
    EXPECT_TRUE(Prefs::Failing());
    EXPECT_EQ(1u, LinesAt(LogLevel::Error).size()) << "said once, not every frame";
    ASSERT_FALSE(LinesAt(LogLevel::Error).empty());
    const std::string said = LinesAt(LogLevel::Error)[0].text;
    EXPECT_NE(std::string::npos, said.find("disk full")) << said;
    EXPECT_NE(std::string::npos, said.find("kept in memory")) << said;
    // The first try, then tries after waits of 1, 2, 4 ... 32 s (63 s), then every 32 s:
    // 1 + 6 + (1200 - 63) / 32 = 42 in 20 minutes.
    EXPECT_EQ(42, tries);
    EXPECT_EQ(9.0f, std::get<float>(disk->stored.at("TotalItemCountWorlds"))) << "the last frame saved before";

    full = false;
    batches.clear();
    play(static_cast<int>(Prefs::kLastRetry * 60) + 1);
    EXPECT_FALSE(Prefs::Failing());
    ASSERT_FALSE(batches.empty()) << "saved once there is room again";
    EXPECT_EQ(51u, batches[0]) << "one change per key waited in memory";
    EXPECT_EQ(static_cast<float>(frame - 1), std::get<float>(disk->stored.at("TotalItemCountWorlds")));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(1, std::get<int>(disk->stored.at("item" + std::to_string(i))));
    const auto warnings = LinesAt(LogLevel::Warning);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].text.find("progress saved again after 42 failed tries")) << warnings[0].text;
    EXPECT_EQ(1u, LinesAt(LogLevel::Error).size());
}

TEST_F(SaveSafetyTest, AfterAFailedCommitTheNextTriesWaitTwiceAsLongEachTimeUpToTheLongestWait) {
    bool full = true;
    int tries = 0;
    ClosePrefsFirst closeFirst;
    Prefs::Open(std::make_unique<FullDiskBackend>(&full, &tries));
    Prefs::SetInt("Diamond", 5);
    // The first failure at 100 s; each wait is tried a frame before it ends (nothing) and when it ends.
    double at = 100;
    Prefs::CommitFrame(at);
    ASSERT_EQ(1, tries);
    const double frame = 1.0 / 60;
    for (double wait : {1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 32.0, 32.0}) {
        SCOPED_TRACE("a wait of " + std::to_string(wait) + " s");
        const int before = tries;
        Prefs::CommitFrame(at + wait - frame);
        EXPECT_EQ(before, tries) << "not yet a frame before";
        Prefs::CommitFrame(at + wait);
        EXPECT_EQ(before + 1, tries) << "tried when the wait is over";
        at += wait;
    }
    // Room again: the next try saves, and the next failure starts over from the shortest wait.
    full = false;
    Prefs::CommitFrame(at + 32);
    EXPECT_FALSE(Prefs::Failing());
    EXPECT_EQ(5, std::get<int>(dynamic_cast<MemoryPrefsBackend*>(Prefs::Backend())->stored.at("Diamond")));
    full = true;
    Prefs::SetInt("Diamond", 6);
    at += 40;
    Prefs::CommitFrame(at);
    const int before = tries;
    Prefs::CommitFrame(at + 1 - frame);
    EXPECT_EQ(before, tries);
    Prefs::CommitFrame(at + 1);
    EXPECT_EQ(before + 1, tries);
    EXPECT_EQ(2u, LinesAt(LogLevel::Error).size()) << "each spell of failures is said once";
}

TEST_F(SaveSafetyTest, CloseSaysWhatCouldNotBeSavedAndNeverThrows) {
    bool full = false;
    int tries = 0;
    ClosePrefsFirst closeFirst;
    auto backend = std::make_unique<FullDiskBackend>(&full, &tries);
    backend->stored = {{"old", 1}};
    Prefs::Open(std::move(backend));
    full = true;
    Prefs::SetInt("b", 1);
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("old");
    Prefs::CommitFrame(0);
    UnsavedWrites unsaved;
    EXPECT_NO_THROW(unsaved = Prefs::Close());
    EXPECT_FALSE(unsaved.empty());
    EXPECT_NE(std::string::npos, unsaved.reason.find("disk full")) << unsaved.reason;
    EXPECT_EQ((std::vector<std::string>{"a", "b", "old"}), unsaved.keys) << "each key once";
    EXPECT_FALSE(unsaved.deleteAll);
    EXPECT_FALSE(Prefs::IsOpen());

    // Everything saved: nothing to say.
    full = false;
    Prefs::Open(std::make_unique<FullDiskBackend>(&full, &tries));
    Prefs::DeleteAll();
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::Close().empty());
    // A delete-all that could not be saved is said too.
    full = true;
    Prefs::Open(std::make_unique<FullDiskBackend>(&full, &tries));
    Prefs::DeleteAll();
    unsaved = Prefs::Close();
    EXPECT_TRUE(unsaved.deleteAll);
    EXPECT_TRUE(unsaved.keys.empty());
}

// The real save on a disk that fills up: its failure says "disk full", nothing is half-written,
// and the same store saves everything once there is room.
TEST_F(SaveSafetyTest, TheSaveOnAFullDiskSaysDiskFullAndSavesEverythingOnceThereIsRoom) {
    testing_support::FullDiskVfs disk;
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path, kNoBackgroundCheckpoint));
    Prefs::SetInt("before", 1);
    Prefs::CommitFrame(0);
    disk.FillUp();
    for (int i = 0; i < 100; ++i) Prefs::SetInt("during" + std::to_string(i), i);
    try {
        Prefs::Commit();
        FAIL() << "expected PrefsDiskFullError";
    } catch (const PrefsDiskFullError& e) {
        const std::string what = e.what();
        EXPECT_NE(std::string::npos, what.find("disk full")) << what;
        EXPECT_EQ(std::string::npos, what.find("disk I/O error")) << what;
        EXPECT_NE(std::string::npos, what.find(path.string())) << what;
    }
    EXPECT_GT(disk.failed.load(), 0);
    EXPECT_EQ((std::map<std::string, int>{{"before", 1}}), AfterAKill(path)) << "nothing of the batch is in";
    Prefs::CommitFrame(10);
    EXPECT_TRUE(Prefs::Failing());

    disk.failUntil = 0; // room again
    Prefs::CommitFrame(10 + Prefs::kFirstRetry);
    EXPECT_FALSE(Prefs::Failing());
    EXPECT_EQ(101u, AfterAKill(path).size());
    EXPECT_TRUE(Prefs::Close().empty());
    EXPECT_EQ(101u, AfterAPowerLoss(path).size());
}

} // namespace
} // namespace engine
