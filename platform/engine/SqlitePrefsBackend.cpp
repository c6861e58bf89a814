/*
 * Keeps preferences in one SQLite table and guards the file that holds it. Opening has a fixed
 * order: the raw header is read first, then SQLite opens the file, CheckLayout creates or verifies
 * the table, and only then are WAL mode, the reusable statements and the checkpoint thread set up.
 * Commit writes a batch as one transaction and raises a counter; CheckpointLoop, on its own
 * connection, compares that counter to see whether there is new work. FailOnSqlite and Fail choose
 * the exception type, and OpenOrRecover moves a file aside only for the damaged type.
 */
#include "platform/engine/SqlitePrefsBackend.h"

#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

// Marks the file as one of our saves; the layout version is the user_version.
constexpr int kApplicationId = 0x484F5346;
constexpr int kLayoutVersion = 1;
// Layouts 2 to 100 count as a newer game's save and are left alone; 101 and up are taken for
// damage, which OpenOrRecover moves aside.
constexpr int kLastPlausibleLayout = 100;

// SQLite names these files by adding the suffix to the database's full name. They belong to that
// one database, so they have to move with it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& path) {
    std::string quoted = path.string();
    quoted.insert(quoted.begin(), '"');
    quoted.push_back('"');
    return quoted;
}

// The low byte of an extended code is its primary code, so both kinds match: 779 & 0xff is 11,
// SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Errors that say nothing about the file: trying again later, or elsewhere, may work.
bool IsPassing(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
        return true;
    default:
        return false;
    }
}

// One line for a message: line breaks become spaces, SQLite's "*** in database ***" headings
// are dropped, and a long text is cut.
std::string OneLine(std::string_view text) {
    std::string line;
    size_t start = 0;
    // With "a\nb" the parts are 0-1 and 2-3, then start becomes 4, past the size of 3, and the
    // loop ends. Empty text gives one empty part and so an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        if (!part.empty() && part.substr(0, 3) != "***") {
            if (!line.empty()) line += ' ';
            line += part;
        }
        start = end + 1;
    }
    // The cast matters where char is signed: bytes of UTF-8 text would be negative there, test as
    // below 0x20 and be blanked.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    constexpr size_t kMax = 200;
    if (line.size() > kMax) line = line.substr(0, kMax) + "...";
    return line;
}

// The application id and layout version in the file's header, read without SQLite, which
// would add its companion files; nothing when the file is too short or no database.
std::optional<std::pair<int, int>> HeaderLayout(int fd) {
    unsigned char header[100];
    // A short read covers an empty or cut-off file, and a read error ends here too; SQLite gets to
    // judge those files later.
    if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return std::nullopt;
    // The 16 bytes compared are the 15 characters and the terminating zero, which is part of the
    // signature.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
    auto bigEndian = [&](std::size_t at) {
        // The first byte is made unsigned before the shift, since 0x80 or more shifted by 24 does
        // not fit an int. The bytes 48 4F 53 46 give 0x484F5346, which is kApplicationId.
        return static_cast<int>(static_cast<std::uint32_t>(header[at]) << 24 | header[at + 1] << 16 |
                                header[at + 2] << 8 | header[at + 3]);
    };
    return std::pair{bigEndian(68), bigEndian(60)};
}

// Local time to the second, so two moves within one second get the same stamp; MoveAside tells
// them apart with a counter.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The links themselves are looked at, so a dangling symlink also takes the name. A leftover
// companion takes it as well, because it would otherwise be paired with the file moved there.
bool Taken(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
    return false;
}

// Renames without replacing anything that is already there.
int RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step here. EINVAL means the file system does not
    // support the flag and ENOSYS that the kernel lacks the call; other errors are real failures.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse to replace; the name was checked to be free.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves the damaged file and its companions to a free "<path>.damaged-<stamp>[-n]" name.
std::string MoveAside(const fs::path& path) {
    const std::string from = path.string();
    const std::string base = from + ".damaged-" + Timestamp();
    for (int n = 0; n < 10000; ++n) {
        // The first try has no number, the next ones end in "-1", "-2" and so on.
        const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
        if (Taken(to)) continue;
        int err = RenameNoReplace(from, to);
        // Something took the name after Taken looked, so the next number is tried.
        if (err == EEXIST || err == ENOTEMPTY) continue;
        if (err != 0)
            throw PrefsError("save file " + Quoted(path) + " is damaged and could not be moved aside to " +
                             Quoted(to) + ": " + std::strerror(err));
        // A stale -wal next to a new save would be replayed into it, so these must go too.
        for (const char* suffix : kCompanions) {
            // The main file has already moved by now. A missing companion is normal and skipped,
            // but one that stays behind is an error, and no new save is started beside it.
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(from + suffix, ec))) continue;
            err = RenameNoReplace(from + suffix, to + suffix);
            if (err != 0)
                throw PrefsError("save file " + Quoted(path) + " was moved aside to " + Quoted(to) +
                                 " but " + Quoted(from + suffix) + " could not be moved: " + std::strerror(err));
        }
        return to;
    }
    throw PrefsError("save file " + Quoted(path) + " is damaged and no free name was found to move it aside");
}

} // namespace

// sqlite3_close refuses to close a connection that still has unfinalized statements, so the
// statements must be destroyed before their connection.
void SqlitePrefsBackend::CloseDb::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqlitePrefsBackend::FinalizeStmt::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

// Only the damaged kind carries details, and only that kind makes OpenOrRecover replace the file.
// Use damaged = true just where starting an empty save is the right answer.
void SqlitePrefsBackend::Fail(bool damaged, const std::string& what, std::vector<std::string> details) const {
    std::string message = "save file " + Quoted(path_) + " " + what;
    if (damaged) throw PrefsDamagedError(message, std::move(details));
    throw PrefsError(message);
}

// Throws on both paths, so callers need no return after it. The error number and text belong to
// the latest failure on db_, so call this before using the connection again. Before db_ is set,
// the text comes from the code alone.
void SqlitePrefsBackend::FailOnSqlite(int rc, const std::string& doing) const {
    // SQLite says "disk I/O error" for some writes that found no room (the -shm file's pages).
    const int err = db_ ? sqlite3_system_errno(db_.get()) : 0;
    if ((rc & 0xff) == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT)))
        throw PrefsDiskFullError("save file " + Quoted(path_) + " failed while " + doing + ": disk full" +
                                 (err == ENOSPC || err == EDQUOT ? " (" + std::string(std::strerror(err)) + ")" : ""));
    // During the opening check an unexpected error, such as a missing table, counts as damage.
    // After the check the same code is a plain failure, so a running game never has its save
    // declared damaged for it.
    const std::string detail = OneLine(db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc));
    if (IsDamage(rc) || (checking_ && !IsPassing(rc)))
        Fail(true, "is damaged (" + detail + ")");
    Fail(false, "failed while " + doing + ": " + detail);
}

// Runs several statements separated by semicolons and stops at the first that fails; result rows
// are dropped.
void SqlitePrefsBackend::Exec(const char* sql, const std::string& doing) {
    int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) FailOnSqlite(rc, doing);
}

SqlitePrefsBackend::Statement SqlitePrefsBackend::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // Owned before the result is looked at, so the handle is released if FailOnSqlite throws.
    Statement owned(stmt);
    if (rc != SQLITE_OK) FailOnSqlite(rc, "preparing its statements");
    return owned;
}

// Runs a statement that yields no needed rows and leaves it ready for the next use, whether it
// failed or not. Clearing the bindings also ends SQLite's hold on the caller's strings, which
// Commit binds without a copy.
void SqlitePrefsBackend::Step(const Statement& stmt, const char* doing, const std::string* key) {
    int rc = sqlite3_step(stmt.get());
    sqlite3_reset(stmt.get());
    sqlite3_clear_bindings(stmt.get());
    // The message is only built on failure: this runs for every write of every frame.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        FailOnSqlite(rc, key ? std::string(doing) + " " + QuoteForMessage(*key) : std::string(doing));
}

SqlitePrefsBackend::SqlitePrefsBackend(const fs::path& path, std::chrono::milliseconds checkpointEvery)
    : path_(path) {
    std::error_code ec;
    if (path_.has_parent_path()) {
        // Folders that already exist are not an error.
        fs::create_directories(path_.parent_path(), ec);
        if (ec == std::errc::no_space_on_device)
            throw PrefsDiskFullError("save file " + Quoted(path_) + " cannot be created: disk full");
        if (ec) Fail(false, "cannot be created: folder " + Quoted(path_.parent_path()) + ": " + ec.message());
    }

    // A missing file is not a failure here: the SQLite open further down creates it.
    fs::file_status status = fs::status(path_, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) Fail(false, "cannot be looked up: " + ec.message());
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) Fail(true, "is damaged (not a file)");
        // Opened for writing on purpose: SQLite would quietly fall back to read-only for a
        // write-protected file, and the trouble would show up later.
        int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            int err = errno;
            // Not damage: the player's progress is there, only this process may not touch it.
            if (err == EACCES || err == EPERM || err == EROFS)
                Fail(false, "cannot be written (" + std::string(std::strerror(err)) + "); it was left as it is");
            Fail(false, "cannot be opened: " + std::string(std::strerror(err)));
        }
        // The descriptor is closed before SQLite opens the file, because closing any descriptor of
        // a file drops the POSIX locks this process holds on it.
        const auto layout = HeaderLayout(fd);
        ::close(fd);
        // A newer save is turned away here, before SQLite can touch it. CheckLayout asks again,
        // since a log not yet copied back may hold a later version than the header.
        if (layout && layout->first == kApplicationId) RefuseNewerLayout(layout->second);
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually returns a handle even when opening fails; it must be closed, and it holds the
    // error text used on the next line.
    db_.reset(raw);
    if (rc != SQLITE_OK) FailOnSqlite(rc, "opening");
    sqlite3_extended_result_codes(db_.get(), 1);
    // Another connection's lock is waited for up to two seconds before SQLITE_BUSY comes back.
    sqlite3_busy_timeout(db_.get(), 2000);
    // Until the file has been checked nothing may be written into it, not even by a checkpoint.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file's own schema runs nothing of ours: no triggers, no views, no functions it names.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Defensive mode refuses SQL that could corrupt the file on purpose, such as edits to the
    // schema table.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (sqlite3_db_readonly(db_.get(), "main") == 1) Fail(false, "cannot be written; it was left as it is");

    // Comes before the WAL switch because that switch writes to the header, which an unchecked
    // file must not suffer.
    CheckLayout();

    Exec("PRAGMA journal_mode=WAL", "switching to WAL");
    {
        Statement mode = Prepare("PRAGMA journal_mode");
        if (sqlite3_step(mode.get()) != SQLITE_ROW ||
            std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)), "wal") != 0)
            Fail(false, "cannot use WAL mode");
    }
    // A commit is durable against a killed process once it is in the log; the flush to disk
    // waits for the next checkpoint, which only this store's own calls and thread run.
    Exec("PRAGMA synchronous=NORMAL", "setting synchronous mode");
    Exec("PRAGMA wal_autocheckpoint=0", "turning off automatic checkpoints");
    // From here on SQLite errors other than corruption are plain failures, and closing may again
    // copy the log into the main file.
    checking_ = false;
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // IMMEDIATE takes the write lock at the start, so a busy database shows before any change is
    // made rather than midway through a batch.
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    upsert_ = Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = Prepare("DELETE FROM prefs");
    selectAll_ = Prepare("SELECT key, type, value FROM prefs");
    // Kept last: if anything threw after the thread had started, destroying the still joinable
    // std::thread would end the process.
    if (checkpointEvery.count() > 0) StartCheckpointer(checkpointEvery);
}

// The thread uses members of this object, so it must end before they are destroyed. The checkpoint
// connection closes first, which lets the close of db_ do the final checkpoint.
SqlitePrefsBackend::~SqlitePrefsBackend() { StopCheckpointer(); }

void SqlitePrefsBackend::StartCheckpointer(std::chrono::milliseconds every) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    checkpointDb_.reset(raw);
    // Fail is used rather than FailOnSqlite, which would report the error text of db_, a different
    // connection.
    if (rc != SQLITE_OK) Fail(false, "cannot be opened for checkpoints: " + std::string(sqlite3_errstr(rc)));
    // Closing this connection must neither checkpoint nor remove the log under the frame's one.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection opens the log on its first read; until then a checkpoint does nothing.
    rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(false, "cannot be read for checkpoints: " + std::string(sqlite3_errmsg(raw)));
    checkpointer_ = std::thread([this, every] { CheckpointLoop(every); });
}

// Does no harm when no thread was started, as with an interval of zero.
void SqlitePrefsBackend::StopCheckpointer() {
    if (checkpointer_.joinable()) {
        {
            // The flag is set under the mutex so that the wake-up cannot fall between the thread's
            // test of it and its going to sleep.
            std::lock_guard lock(wakeMutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        checkpointer_.join();
    }
    checkpointDb_.reset();
}

void SqlitePrefsBackend::CheckpointLoop(std::chrono::milliseconds every) {
    unsigned done = 0; // not the counter's value now: commits may come before this thread runs
    bool failing = false;
    std::unique_lock wakeLock(wakeMutex_);
    // A timeout gives false and runs one round; a stop gives true and ends the loop. The flag is
    // tested before sleeping, so a stop requested during a checkpoint is seen at once.
    while (!wake_.wait_for(wakeLock, every, [this] { return stopping_; })) {
        // Read before the checkpoint so that later commits are not missed: if 3 is read and a
        // fourth commit lands meanwhile, done becomes 3 and the next round sees 4. Testing for
        // inequality also survives the counter wrapping to zero.
        const unsigned committed = commits_.load();
        if (committed == done) continue;
        // Released during the disk work so that StopCheckpointer can set its flag without waiting
        // for the flush.
        wakeLock.unlock();
        int rc;
        {
            std::lock_guard lock(checkpointMutex_);
            rc = sqlite3_wal_checkpoint_v2(checkpointDb_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            // Moves only on success, so a failed checkpoint is tried again in the next round even
            // without new commits.
            done = committed;
            failing = false;
        } else if (!failing && (rc & 0xff) != SQLITE_BUSY) {
            // One warning for each run of failures; a success arms it again. A busy database is
            // not reported, just retried.
            failing = true;
            Log::Warning("save file " + Quoted(path_) + ": background checkpoint failed: " +
                         OneLine(sqlite3_errmsg(checkpointDb_.get())));
        }
        wakeLock.lock();
    }
}

void SqlitePrefsBackend::Checkpoint() {
    // SQLite answers SQLITE_BUSY when two connections checkpoint at once, so this waits for the
    // background one to finish.
    std::lock_guard lock(checkpointMutex_);
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) FailOnSqlite(rc, "checkpointing");
}

// Returns quietly for version 1, and also for 0, negative numbers and 101 or more, which
// CheckLayout then reports as damage.
void SqlitePrefsBackend::RefuseNewerLayout(int version) const {
    // A layout number past any this game could reach is damage, not a newer game.
    if (version > kLayoutVersion && version <= kLastPlausibleLayout)
        Fail(false, "was made by a newer version of the game (save layout " + std::to_string(version) +
                        "; this one knows layout " + std::to_string(kLayoutVersion) + "); it was left as it is");
}

int SqlitePrefsBackend::QueryInt(const char* sql) {
    Statement stmt = Prepare(sql);
    int rc = sqlite3_step(stmt.get());
    // A query that should give one row but gives none is treated as corruption.
    if (rc != SQLITE_ROW) FailOnSqlite(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, "checking it");
    return sqlite3_column_int(stmt.get(), 0);
}

// Decides whether the file is new, ours or damaged, going from cheap checks to thorough ones. Each
// step relies on those before it: the entries are read only once the table's shape and the file's
// structure have passed.
void SqlitePrefsBackend::CheckLayout() {
    const int version = QueryInt("PRAGMA user_version");
    const int appId = QueryInt("PRAGMA application_id");
    const int objects = QueryInt("SELECT count(*) FROM sqlite_master");
    const int pages = QueryInt("PRAGMA page_count");
    // All four must hold, so a foreign database with tables or pages of its own is never laid out
    // as a save. The WAL switch comes before the transaction and may leave one page behind after a
    // crash, hence pages <= 1.
    if (version == 0 && appId == 0 && objects == 0 && pages <= 1) {
        // A new save, or one whose creation was cut short (nothing but a header): laid out in
        // one transaction, so a crash leaves either nothing or all of it.
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
             "BEGIN IMMEDIATE;"
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
             "PRAGMA user_version=1;"
             "PRAGMA application_id=1213158214;"
             "COMMIT;",
             "creating it");
        // The SQL text repeats both constants as literals; this stops the build if one is changed
        // without the other.
        static_assert(kLayoutVersion == 1 && kApplicationId == 1213158214);
        return;
    }
    int rc;
    // Must come before the damage test, which would otherwise have a newer game's save moved
    // aside.
    if (appId == kApplicationId) RefuseNewerLayout(version);
    if (appId != kApplicationId || version != kLayoutVersion) Fail(true, "is damaged (not a save file of this game)");
    {
        // Ours holds one table and nothing else: a trigger or view would be someone else's code.
        Statement others = Prepare("SELECT type, name FROM sqlite_master WHERE NOT (type = 'table' AND name = 'prefs')");
        // The table has no rowid, so its primary key is the table itself and adds no index row
        // here. An ordinary table with a text key would show an automatic index and be refused.
        rc = sqlite3_step(others.get());
        if (rc == SQLITE_ROW) {
            auto text = [&](int col) {
                const unsigned char* t = sqlite3_column_text(others.get(), col);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            Fail(true, "is damaged (not a save file of this game: it holds the " + OneLine(text(0)) + " " +
                           QuoteForMessage(text(1)) + ")");
        }
        if (rc != SQLITE_DONE) FailOnSqlite(rc, "checking it");
    }

    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    // In the order of creation. pk is the column's place in the primary key, counted from 1, or 0
    // outside it; value was declared without a type, so its type reads as empty.
    static const Column kColumns[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
    Statement info = Prepare("SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
    size_t count = 0;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(info.get(), col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        // The count is tested first, so a fourth column is refused before it could index past the
        // array.
        if (count >= std::size(kColumns) || text(0) != kColumns[count].name || text(1) != kColumns[count].type ||
            sqlite3_column_int(info.get(), 2) != kColumns[count].pk)
            Fail(true, "is damaged (unexpected table layout)");
        ++count;
    }
    if (rc != SQLITE_DONE) FailOnSqlite(rc, "checking it");
    // Catches too few columns, and a missing table, which yields no rows at all.
    if (count != std::size(kColumns)) Fail(true, "is damaged (unexpected table layout)");

    // "ok", or the problems found. The full check (keys in order and unique too) of a save of
    // a few thousand keys takes a fraction of a millisecond.
    Statement check = Prepare("PRAGMA integrity_check");
    std::vector<std::string> problems;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const unsigned char* row = sqlite3_column_text(check.get(), 0);
        const std::string_view text = row ? reinterpret_cast<const char*>(row) : "";
        if (text == "ok") continue;
        // Remembered so that a row holding only headings or nothing still counts as a problem
        // below, instead of passing as "ok".
        const size_t before = problems.size();
        // A row may hold several problems, one a line.
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.find('\n', start), text.size());
            std::string line = OneLine(text.substr(start, end - start));
            if (!line.empty()) problems.push_back(std::move(line));
            start = end + 1;
        }
        if (problems.size() == before) problems.push_back("integrity check failed");
    }
    if (rc != SQLITE_DONE) FailOnSqlite(rc, "checking it");
    if (!problems.empty()) {
        // The first problem goes into the one-line message and the others become details, so none
        // is listed twice.
        std::string first = problems.front();
        problems.erase(problems.begin());
        Fail(true, "is damaged (" + first + ")", std::move(problems));
    }

    // The result is dropped; the call is for its checks. The integrity check knows nothing of our
    // type names and ranges, so an entry that LoadAll could not read must show up here.
    ReadAll();
    // A header may allow reading but not writing; a write taken back shows it before play.
    Exec("BEGIN IMMEDIATE; PRAGMA user_version=1; ROLLBACK;", "trying a write");
}

std::map<std::string, PrefValue, std::less<>> SqlitePrefsBackend::ReadAll() {
    Statement local;
    // During the opening check selectAll_ is not prepared yet, so a statement local to this call
    // stands in.
    sqlite3_stmt* stmt = selectAll_.get();
    if (!stmt) {
        local = Prepare("SELECT key, type, value FROM prefs");
        stmt = local.get();
    }
    std::map<std::string, PrefValue, std::less<>> result;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            // The shared statement outlives this call, so it is reset before throwing; left
            // midway, it would keep its read transaction open.
            sqlite3_reset(stmt);
            Fail(true, "is damaged (an entry has no readable key)");
        }
        // The byte count is passed along so that a key with a zero byte inside is kept whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const unsigned char* typeText = sqlite3_column_text(stmt, 1);
        const std::string type = typeText ? reinterpret_cast<const char*>(typeText) : "";
        const int storage = sqlite3_column_type(stmt, 2);
        std::optional<PrefValue> value;
        // The type name and the storage class must agree. A mismatch, an unknown name or a number
        // out of range leaves value empty, which is reported below as damage.
        if (type == "int" && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= INT_MIN && v <= INT_MAX) value = static_cast<int>(v);
        } else if (type == "float" && storage == SQLITE_FLOAT) {
            // The column has no declared type, so SQLite keeps what Commit bound and 2.0f stays a
            // float. Turned into the integer 2, it would be taken for a bit pattern by the next
            // branch.
            value = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (type == "float" && storage == SQLITE_INTEGER) {
            // A NaN is kept as its bit pattern (the database has no NaN).
            sqlite3_int64 bits = sqlite3_column_int64(stmt, 2);
            // For example 2143289344 is 0x7FC00000, a quiet NaN. Anything outside 32 bits cannot
            // have come from Commit.
            if (bits >= 0 && bits <= UINT32_MAX) value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const void* data = storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, 2))
                                                      : sqlite3_column_blob(stmt, 2);
            const int size = sqlite3_column_bytes(stmt, 2);
            // SQLite gives a null pointer for an empty blob, and a std::string must not be built
            // from null.
            value = std::string(static_cast<const char*>(data ? data : ""), static_cast<size_t>(size));
        }
        if (!value) {
            sqlite3_reset(stmt);
            Fail(true, "is damaged (unreadable entry for key " + QuoteForMessage(key) + ")");
        }
        result.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) FailOnSqlite(rc, "reading it");
    return result;
}

std::map<std::string, PrefValue, std::less<>> SqlitePrefsBackend::LoadAll() { return ReadAll(); }

void SqlitePrefsBackend::Commit(const PrefBatch& batch) {
    // An empty batch starts no transaction and leaves the counter alone, so it causes no
    // checkpoint either.
    if (!batch.deleteAllFirst && batch.changes.empty()) return;
    sqlite3* db = db_.get();
    // Outside the try block: if this fails there is no transaction to roll back.
    Step(begin_, "starting a transaction");
    try {
        // Runs before the changes, so keys written in the same batch survive.
        if (batch.deleteAllFirst) Step(eraseAll_, "deleting all keys");
        for (const PrefChange& change : batch.changes) {
            // SQLite takes lengths as int; a larger size would be cut by the casts below.
            if (change.key.size() > INT_MAX) Fail(false, "cannot store a key this long");
            // A change without a value is a deletion; deleting a key that is not there is no
            // error.
            if (!change.value) {
                sqlite3_bind_text(erase_.get(), 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
                Step(erase_, "deleting key", &change.key);
                continue;
            }
            sqlite3_stmt* up = upsert_.get();
            sqlite3_bind_text(up, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&*change.value)) {
                sqlite3_bind_text(up, 2, "int", 3, SQLITE_STATIC);
                sqlite3_bind_int(up, 3, *i);
            } else if (const float* f = std::get_if<float>(&*change.value)) {
                sqlite3_bind_text(up, 2, "float", 5, SQLITE_STATIC);
                // SQLite turns a bound NaN into NULL, which the NOT NULL column refuses, so the
                // bits are stored as an integer and ReadAll turns them back.
                if (std::isnan(*f))
                    sqlite3_bind_int64(up, 3, std::bit_cast<std::uint32_t>(*f));
                else
                    sqlite3_bind_double(up, 3, *f);
            } else {
                const std::string& text = std::get<std::string>(*change.value);
                if (text.size() > INT_MAX) Fail(false, "cannot store a value this long for key " + QuoteForMessage(change.key));
                sqlite3_bind_text(up, 2, "string", 6, SQLITE_STATIC);
                sqlite3_bind_text(up, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            Step(upsert_, "writing key", &change.key);
        }
        Step(commit_, "committing");
        // Raised only after the commit has succeeded, so the background thread never runs for a
        // batch that was rolled back.
        commits_.fetch_add(1);
    } catch (...) {
        // SQLite ends the transaction itself after some errors, such as a full disk, and a second
        // rollback would fail. The rollback's own result is ignored so that the caller gets the
        // first error.
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        throw;
    }
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::OpenOrRecover(const fs::path& path, std::string* movedAsideTo) {
    if (movedAsideTo) movedAsideTo->clear();
    try {
        // If this throws, the connection is already closed when the handler runs, so the file is
        // not renamed while this object has it open.
        return std::make_unique<SqlitePrefsBackend>(path);
    } catch (const PrefsDamagedError& damaged) {
        const std::string to = MoveAside(path);
        if (movedAsideTo) *movedAsideTo = to;
        Log::Error(std::string(damaged.what()) + "; moved it aside to " + Quoted(to) + " and started a new empty save");
        for (const std::string& detail : damaged.details) Log::Warning("save file " + Quoted(to) + ": " + detail);
        // Tried once only: if the new save fails too, even as damaged, the exception goes to the
        // caller.
        return std::make_unique<SqlitePrefsBackend>(path);
    }
}

} // namespace engine
