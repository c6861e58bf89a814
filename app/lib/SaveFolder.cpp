/*
 * Guards a save folder with flock on a file inside it, and opens and closes the preference store
 * under that lock. Take shares one lock per folder within the process through a table of weak
 * references. OpenSave takes the lock before it moves or opens a save, and the OpenedSave it
 * returns carries the lock until the store is closed. CloseSave is the ending that reports unsaved
 * changes; the destructor closes a store that is still open.
 */
#include "app/lib/SaveFolder.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The references are weak so that the table does not keep a folder locked by itself.
struct Held {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<SaveFolderLock>> locks; // by the folder's canonical path
};

Held& HeldLocks() {
    static Held held;
    return held;
}

// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // The file can be empty while a new holder is between locking and writing, so text that is not
    // a plain number is dropped: "4711\n" gives "4711", "47x" gives nothing.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return {};
    return pid;
}

// Moves an old save aside for --fresh; nothing is deleted.
void MoveSaveAside(const fs::path& save, std::FILE* out) {
    if (!fs::exists(save)) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path target = save.string() + ".old-" + stamp;
    // The stamp counts whole seconds. A second move within the same second gets "-1", then "-2",
    // because a rename onto an existing file would replace it.
    for (int n = 1; fs::exists(target); ++n) target = save.string() + ".old-" + stamp + "-" + std::to_string(n);
    fs::rename(save, target);
    // SQLite finds these companions by the database's file name; left behind, they would be taken
    // for the new save's.
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (fs::exists(save.string() + side)) fs::rename(save.string() + side, target.string() + side);
    std::fprintf(out, "moved the old save aside to %s\n", target.string().c_str());
}

} // namespace

std::shared_ptr<SaveFolderLock> SaveFolderLock::Take(const fs::path& folder) {
    fs::create_directories(folder);
    // canonical() throws on a missing path, hence the creation first. It gives "saves" and
    // "./saves" the same key.
    const std::string key = fs::canonical(folder).string();
    auto& held = HeldLocks();
    std::lock_guard guard(held.mutex);
    // flock belongs to the open file, not to the process, so opening the file again here would be
    // refused as if another game held it.
    if (auto it = held.locks.find(key); it != held.locks.end())
        if (auto lock = it->second.lock()) return lock;

    const fs::path file = FileIn(folder);
    // No O_TRUNC, since the file may hold the id of a running holder. O_CLOEXEC keeps a program
    // started by exec from inheriting the descriptor and the lock with it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot make the save folder's lock file \"" + file.string() +
                                 "\": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, because the calls below may change errno.
        const int err = errno;
        const std::string holder = err == EWOULDBLOCK ? HolderOf(fd) : std::string();
        ::close(fd);
        if (err != EWOULDBLOCK)
            throw std::runtime_error("cannot lock the save folder \"" + folder.string() + "\": " + std::strerror(err));
        throw SaveHeldError("another game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                            " holds the save in \"" + folder.string() + "\"; this one was not started");
    }
    // Who holds it, for the message of the next one that tries.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first: "4711\n" written over "123456\n" would leave "4711\n6\n", which HolderOf
    // rejects.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // Only the message of a refused game misses the holder's id.
    }
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<SaveFolderLock> lock(new SaveFolderLock(key, fd));
    held.locks[key] = lock;
    return lock;
}

SaveFolderLock::~SaveFolderLock() {
    auto& held = HeldLocks();
    std::lock_guard guard(held.mutex);
    // The shared count is already zero here, so this lock's own entry reads as expired; an entry
    // for a live lock stays. The mutex is held until the descriptor is closed.
    if (auto it = held.locks.find(key_); it != held.locks.end() && it->second.expired()) held.locks.erase(it);
    ::close(fd_); // releases the lock
}

bool CloseSave(std::FILE* out) {
    const engine::UnsavedWrites unsaved = engine::Prefs::Close();
    if (unsaved.empty()) return true;
    constexpr std::size_t kNamed = 5;
    std::string what;
    if (unsaved.deleteAll) what = "the deletion of all progress";
    if (!unsaved.keys.empty()) {
        if (!what.empty()) what += " and ";
        what += std::to_string(unsaved.keys.size()) + (unsaved.keys.size() == 1 ? " change (" : " changes (");
        for (std::size_t i = 0; i < unsaved.keys.size() && i < kNamed; ++i)
            what += (i ? ", " : "") + engine::QuoteForMessage(unsaved.keys[i]);
        // With 7 keys the line names five and ends in " and 2 more".
        if (unsaved.keys.size() > kNamed) what += " and " + std::to_string(unsaved.keys.size() - kNamed) + " more";
        what += ")";
    }
    const std::string line = "not saved: " + what + ": " + unsaved.reason;
    engine::Log::Warning(line);
    std::fprintf(out, "%s\n", line.c_str());
    return false;
}

// The member `lock_` is destroyed after this body, which is what puts the closing of the store
// before the release of the folder.
OpenedSave::~OpenedSave() {
    if (engine::Prefs::IsOpen()) engine::Prefs::Close();
}

std::unique_ptr<OpenedSave> OpenSave(const Options& options, std::FILE* out) {
    auto lock = SaveFolderLock::Take(options.saveDir);
    const fs::path save = options.saveDir / "save.db";
    // Must come before the store opens, or the open database would be the one renamed.
    if (options.fresh) MoveSaveAside(save, out);
    std::string movedAside;
    engine::Prefs::Open(engine::SqlitePrefsBackend::OpenOrRecover(save, &movedAside));
    auto opened = std::make_unique<OpenedSave>(std::move(lock));
    if (!movedAside.empty())
        std::fprintf(out, "the save file was damaged; it was kept as %s and a new save was started\n",
                     movedAside.c_str());
    std::fprintf(out, "save: %s\n", save.string().c_str());
    return opened;
}

} // namespace app
