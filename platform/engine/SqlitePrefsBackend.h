#pragma once
// The save file: the preference store kept in an SQLite database.
// A frame's commit goes into the write-ahead log without a disk flush (WAL, synchronous=NORMAL),
// which a killed process cannot lose. Checkpoints copy the log into the main file and flush it:
// on request (scene load, exit) and from a background thread every few seconds, so a power loss
// drops at most the commits since the last one.
#include "platform/engine/Prefs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file is there but cannot be used as it is: not a database, corrupt, another
// layout, unreadable or not a file at all. The message is one line naming the file and the
// first problem; details holds the rest of what the check found.
class PrefsDamagedError : public PrefsError {
public:
    explicit PrefsDamagedError(const std::string& message, std::vector<std::string> details = {})
        : PrefsError(message), details(std::move(details)) {}
    std::vector<std::string> details;
};

class SqlitePrefsBackend : public PrefsBackend {
public:
    // Opens the save at path, or creates it (and missing parent folders) when there is none.
    // Throws PrefsDamagedError for a damaged file, which is left as it is, and PrefsError
    // when the save cannot be opened for any other reason.
    // checkpointEvery: how often the background thread checkpoints what was committed since
    // its last one (zero: no background thread, only explicit checkpoints).
    explicit SqlitePrefsBackend(const std::filesystem::path& path,
                                std::chrono::milliseconds checkpointEvery = kCheckpointEvery);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // Like the constructor, but a damaged file is moved aside to "<path>.damaged-<YYYYmmdd-HHMMSS>"
    // (plus "-<n>" when taken), with its -wal/-shm/-journal files, the move is logged as an
    // error in one line (the check's further findings as warnings) and a new empty save is opened. movedAsideTo, when given, receives the new name
    // or is cleared. Throws PrefsError when the file cannot be moved aside or the save cannot
    // be opened for another reason.
    static std::unique_ptr<SqlitePrefsBackend> OpenOrRecover(const std::filesystem::path& path,
                                                             std::string* movedAsideTo = nullptr);

    std::map<std::string, PrefValue, std::less<>> LoadAll() override;
    // One transaction; on failure nothing of the batch is written and PrefsError is thrown
    // (PrefsDiskFullError when there is no room, whatever SQLite calls it).
    void Commit(const PrefBatch& batch) override;
    // Copies the log into the main file and flushes it; throws PrefsError on failure.
    void Checkpoint() override;

    const std::filesystem::path& Path() const { return path_; }

    static constexpr std::chrono::milliseconds kCheckpointEvery{2000};

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    [[noreturn]] void Fail(bool damaged, const std::string& what, std::vector<std::string> details = {}) const;
    void FailOnSqlite(int rc, const std::string& doing) const;
    void Exec(const char* sql, const std::string& doing);
    Statement Prepare(const char* sql);
    void Step(const Statement& stmt, const char* doing, const std::string* key = nullptr);
    int QueryInt(const char* sql);
    // Throws PrefsError when `version` of one of our saves is a newer game's layout.
    void RefuseNewerLayout(int version) const;
    void CheckLayout();
    std::map<std::string, PrefValue, std::less<>> ReadAll();
    void StartCheckpointer(std::chrono::milliseconds every);
    void StopCheckpointer();
    void CheckpointLoop(std::chrono::milliseconds every);

    std::filesystem::path path_;
    // While the file is being checked, every SQLite error but a passing one (busy, out of
    // memory or disk, I/O) means it is not a usable save.
    bool checking_ = true;
    std::unique_ptr<sqlite3, CloseDb> db_; // declared before the statements: closed after them
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_, selectAll_;

    // The background checkpoint runs on a connection of its own; checkpoints never overlap.
    std::unique_ptr<sqlite3, CloseDb> checkpointDb_;
    std::mutex checkpointMutex_;
    std::atomic<unsigned> commits_{0};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

} // namespace engine
