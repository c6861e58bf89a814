#pragma once
// The save folder: one game at a time holds it, and only the game holding it opens or moves its save.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/lib/Options.h"

namespace app {

// Another running game holds the save folder. The message is one line naming the folder.
class SaveHeldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An exclusive lock on DIR/save.lock, held until the last handle to it goes (or the process
// ends, killed or not). Taking it again in the process that holds it gives the same lock.
class SaveFolderLock {
public:
    // Creates the folder when missing. Throws SaveHeldError when another process holds it,
    // std::runtime_error when the lock file cannot be made.
    static std::shared_ptr<SaveFolderLock> Take(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    static std::filesystem::path FileIn(const std::filesystem::path& folder) { return folder / "save.lock"; }

private:
    SaveFolderLock(std::string key, int fd) : key_(std::move(key)), fd_(fd) {}
    std::string key_;
    int fd_;
};

// The save opened into the preference store for the game's life, with its folder's lock.
// Closing it (or dropping it, an exception unwinding included) closes the store first and
// only then lets the folder go.
class OpenedSave {
public:
    explicit OpenedSave(std::shared_ptr<SaveFolderLock> lock) : lock_(std::move(lock)) {}
    ~OpenedSave();
    OpenedSave(const OpenedSave&) = delete;
    OpenedSave& operator=(const OpenedSave&) = delete;

private:
    std::shared_ptr<SaveFolderLock> lock_;
};

// Takes the folder's lock, moves the old save aside for --fresh, and opens the save into the
// preference store (a damaged one is kept aside and a new one started), saying so on `out`.
std::unique_ptr<OpenedSave> OpenSave(const Options& options, std::FILE* out);

// Closes the preference store. When some of the progress could not be saved, says so on `out`
// in one line (how many changes, the first keys, why) and returns false.
bool CloseSave(std::FILE* out);

} // namespace app
