#pragma once
// The save file: the preference store kept in an SQLite database (WAL, full sync).
#include "platform/engine/Prefs.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file is there but cannot be used as it is: not a database, corrupt, another
// layout, unreadable or not a file at all. The message names the file.
class PrefsDamagedError : public PrefsError {
public:
    using PrefsError::PrefsError;
};

class SqlitePrefsBackend : public PrefsBackend {
public:
    // Opens the save at path, or creates it (and missing parent folders) when there is none.
    // Throws PrefsDamagedError for a damaged file, which is left as it is, and PrefsError
    // when the save cannot be opened for any other reason.
    explicit SqlitePrefsBackend(const std::filesystem::path& path);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // Like the constructor, but a damaged file is moved aside to "<path>.damaged-<YYYYmmdd-HHMMSS>"
    // (plus "-<n>" when taken), with its -wal/-shm/-journal files, the move is logged as an
    // error and a new empty save is opened. movedAsideTo, when given, receives the new name
    // or is cleared. Throws PrefsError when the file cannot be moved aside or the save cannot
    // be opened for another reason.
    static std::unique_ptr<SqlitePrefsBackend> OpenOrRecover(const std::filesystem::path& path,
                                                             std::string* movedAsideTo = nullptr);

    std::map<std::string, PrefValue, std::less<>> LoadAll() override;
    // One transaction; on failure nothing of the batch is written and PrefsError is thrown.
    void Commit(const PrefBatch& batch) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    [[noreturn]] void Fail(bool damaged, const std::string& what) const;
    void FailOnSqlite(int rc, const std::string& doing) const;
    void Exec(const char* sql, const std::string& doing);
    Statement Prepare(const char* sql);
    void Step(const Statement& stmt, const std::string& doing);
    int QueryInt(const char* sql);
    void CheckLayout(bool mayBeNew);
    std::map<std::string, PrefValue, std::less<>> ReadAll();

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, CloseDb> db_; // declared before the statements: closed after them
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_, selectAll_;
};

} // namespace engine
