#pragma once
// The key-value preference store that holds all of the player's progress.
// Reads come from memory; writes are queued and made durable by Commit(),
// which the engine calls once at the end of every frame and at exit.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// A save file that cannot be opened or read. The message names the file.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save has no room left: the disk, or the user's share of it, is full.
class PrefsDiskFullError : public PrefsError {
public:
    using PrefsError::PrefsError;
};

// What the store could not save when it was closed.
struct UnsavedWrites {
    std::string reason;            // the failure; empty when everything was saved
    std::vector<std::string> keys; // keys whose last change is not in the save, in the order first changed
    bool deleteAll = false;        // a delete-all is not in the save either
    bool empty() const { return reason.empty(); }
};

struct PrefChange {
    std::string key;
    std::optional<PrefValue> value; // nullopt: the key is deleted
};

// A batch of changes made durable in one transaction.
struct PrefBatch {
    bool deleteAllFirst = false;
    std::vector<PrefChange> changes; // in the order they were made, applied after deleteAllFirst
};

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual std::map<std::string, PrefValue, std::less<>> LoadAll() = 0;
    virtual void Commit(const PrefBatch& batch) = 0;
    // Makes everything committed so far survive a power loss; throws PrefsError on failure.
    virtual void Checkpoint() {}
};

// a + b, held at INT_MAX or INT_MIN instead of overflowing.
int SaturatingAdd(int a, int b);

// Keeps everything in memory; what a test commits can be read back from it.
class MemoryPrefsBackend : public PrefsBackend {
public:
    std::map<std::string, PrefValue, std::less<>> LoadAll() override { return stored; }
    void Commit(const PrefBatch& batch) override;

    std::map<std::string, PrefValue, std::less<>> stored;
    int commits = 0;
};

// Used from the main thread only.
class Prefs {
public:
    // Replaces the store's backend and loads everything from it.
    static void Open(std::unique_ptr<PrefsBackend> backend);
    // Commits what is pending, checkpoints and drops the backend; the store is empty afterwards.
    // Never throws: what could not be committed is returned (and lost with the store).
    static UnsavedWrites Close();
    static bool IsOpen();

    static int GetInt(std::string_view key, int defaultValue = 0);
    // A stored infinity or NaN reads as the default (with a warning, once per key).
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // Adds `by` to the int at key (missing: 0) without overflowing, stores and returns the sum.
    static int IncrementInt(std::string_view key, int by = 1);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes to the backend in one batch; nothing to do when none are pending.
    // On failure the batch stays pending and the backend's error is thrown.
    static void Commit();
    // The frame's commit, at `now` (seconds on a clock that only goes forward). Never throws.
    // A failure is logged once, as an error, until a commit succeeds again; the writes stay in
    // memory (one change per key) and are retried after kFirstRetry, then twice as long each
    // time up to kLastRetry; the first commit that succeeds saves them all and is logged.
    static void CommitFrame(double now);
    static constexpr double kFirstRetry = 1.0;
    static constexpr double kLastRetry = 32.0;
    // A commit failed and nothing has been committed since.
    static bool Failing();
    // Asks the backend to make what is committed survive a power loss. Leaves what is pending
    // alone. A failure returns false and is logged as an error, once until one succeeds.
    static bool Checkpoint();
    static bool HasPending();
    static PrefsBackend* Backend();
};

} // namespace engine
