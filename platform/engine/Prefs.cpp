/*
 * Keeps preferences in one in-memory map that answers the reads, and queues changes in a batch for
 * the backend. Open fills the map from a backend, Commit hands the batch over, CommitFrame does so
 * with growing waits after failures, and Close returns to a fresh memory backend. Commit empties
 * the batch only once the backend has returned, so a throw leaves it queued. Everything shares one
 * state without a lock, so calls from several threads must be ordered by the caller.
 */
#include "platform/engine/Prefs.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

namespace engine {
namespace {

struct PrefsState {
    // Never null: it starts as a memory backend, Open rejects null and Close installs a new memory
    // backend. Reads and writes therefore work before Open and after Close.
    std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    bool open = false;
    std::map<std::string, PrefValue, std::less<>> values;
    // Changes in the order they were made, to be applied after the delete-all if that flag is set.
    PrefBatch pending;
    std::set<std::string, std::less<>> warnedNonFinite;
    // Failed commits: the next try is not before retryAt; the wait doubles after each failure.
    bool failing = false;
    int failedTries = 0;
    double retryAt = 0;
    double retryAfter = Prefs::kFirstRetry;
    bool checkpointFailing = false;
};

PrefsState& State() {
    // Built on first use, so it is ready even for a call made while other statics are being
    // initialized.
    static PrefsState state;
    return state;
}

// A key stored with another type reads as the default, like a missing one.
template <class T>
const T* Find(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    // The pointer leads into the map, so use it before that entry is stored again or erased.
    return std::get_if<T>(&it->second);
}

// Replaces a value of another type as well, and queues a change even when the value is the same as
// before.
void Store(std::string_view key, PrefValue value) {
    auto& s = State();
    auto it = s.values.find(key);
    if (it != s.values.end())
        it->second = value;
    else
        s.values.emplace(std::string(key), value);
    s.pending.changes.push_back(PrefChange{std::string(key), std::move(value)});
}

// Keeps the last change of each key only: the same batch, less memory while it waits.
void Coalesce(PrefBatch& batch) {
    std::map<std::string_view, std::size_t> last;
    for (std::size_t i = 0; i < batch.changes.size(); ++i) last[batch.changes[i].key] = i;
    if (last.size() == batch.changes.size()) return;
    std::vector<PrefChange> kept;
    kept.reserve(last.size());
    for (std::size_t i = 0; i < batch.changes.size(); ++i)
        if (last[batch.changes[i].key] == i) kept.push_back(std::move(batch.changes[i]));
    batch.changes = std::move(kept);
}

void ResetFailures(PrefsState& s) {
    s.failing = false;
    s.failedTries = 0;
    s.retryAt = 0;
    s.retryAfter = Prefs::kFirstRetry;
    // Cleared along with the commit failures, so a checkpoint that still fails after commits
    // recover gets its own message.
    s.checkpointFailing = false;
}

} // namespace

void MemoryPrefsBackend::Commit(const PrefBatch& batch) {
    // Wiping comes first, so keys written after the delete-all survive it.
    if (batch.deleteAllFirst) stored.clear();
    for (const auto& change : batch.changes) {
        // A change without a value is a deletion; deleting a key that is not stored does nothing.
        if (change.value) {
            auto it = stored.find(change.key);
            if (it != stored.end())
                it->second = *change.value;
            else
                stored.emplace(change.key, *change.value);
        } else {
            auto it = stored.find(change.key);
            if (it != stored.end()) stored.erase(it);
        }
    }
    ++commits;
}

int SaturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b picks the limit:
    // INT_MAX + 1 stays INT_MAX, and INT_MIN + -1 stays INT_MIN.
    return b > 0 ? INT_MAX : INT_MIN;
}

void Prefs::Open(std::unique_ptr<PrefsBackend> backend) {
    if (!backend) throw std::invalid_argument("Prefs::Open needs a backend");
    auto& s = State();
    // What is pending belongs to the backend being replaced.
    Commit();
    // Loading comes before any replacement: if this or the commit above throws, the old backend
    // and values stay in use.
    auto loaded = backend->LoadAll();
    s.backend = std::move(backend);
    s.values = std::move(loaded);
    s.pending = {};
    s.warnedNonFinite.clear();
    ResetFailures(s);
    s.open = true;
}

// A failed last commit does not stop the closing. The queue is dropped either way, so the returned
// reason and keys are the caller's only account of what was not written.
UnsavedWrites Prefs::Close() {
    auto& s = State();
    UnsavedWrites unsaved;
    try {
        Commit();
    } catch (const std::exception& ex) {
        unsaved.reason = ex.what();
        unsaved.deleteAll = s.pending.deleteAllFirst;
        Coalesce(s.pending);
        std::set<std::string_view> seen;
        for (const auto& change : s.pending.changes)
            if (seen.insert(change.key).second) unsaved.keys.push_back(change.key);
    }
    // Must run before the old backend is replaced below. A failure is logged or returned as false,
    // not thrown, so closing goes on.
    Checkpoint();
    s.backend = std::make_unique<MemoryPrefsBackend>();
    s.values.clear();
    s.pending = {};
    s.warnedNonFinite.clear();
    ResetFailures(s);
    s.open = false;
    return unsaved;
}

bool Prefs::IsOpen() { return State().open; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    if (!v) return defaultValue;
    if (std::isfinite(*v)) return *v;
    auto& warned = State().warnedNonFinite;
    // Warns once per key until Open or Close clears the set, so a value read every frame does not
    // flood the log.
    if (warned.find(key) == warned.end()) {
        warned.emplace(key);
        Log::Warning("preference \"" + std::string(key) + "\" holds " + (std::isnan(*v) ? "NaN" : "an infinity") +
                     "; reading it as " + std::to_string(defaultValue));
    }
    return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Store(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

// A missing key or one of another type counts as 0: with the float 2.5 stored, adding 3 stores and
// returns the int 3.
int Prefs::IncrementInt(std::string_view key, int by) {
    const int sum = SaturatingAdd(GetInt(key, 0), by);
    SetInt(key, sum);
    return sum;
}

bool Prefs::HasKey(std::string_view key) {
    auto& values = State().values;
    return values.find(key) != values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = State();
    auto it = s.values.find(key);
    // Memory mirrors the backend plus what is pending, so a missing key needs no write.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.pending.changes.push_back(PrefChange{std::string(key), std::nullopt});
}

void Prefs::DeleteAll() {
    auto& s = State();
    s.values.clear();
    // Everything queued before is wiped by the delete-all anyway.
    s.pending.changes.clear();
    // Set even if the map was already empty, because the backend must still be told. Later writes
    // queue behind it.
    s.pending.deleteAllFirst = true;
}

void Prefs::Commit() {
    auto& s = State();
    if (!HasPending()) return;
    // If the backend fails the batch stays queued and goes out with the next commit.
    s.backend->Commit(s.pending);
    s.pending = {};
}

void Prefs::CommitFrame(double now) {
    auto& s = State();
    // During the wait after a failure, changes only pile up in memory. Commit itself ignores
    // retryAt, so a direct call still tries at once.
    if (!HasPending() || (s.failing && now < s.retryAt)) return;
    // What waited since the last try goes out as one change per key.
    if (s.failing) Coalesce(s.pending);
    try {
        Commit();
    } catch (const std::exception& ex) {
        Coalesce(s.pending);
        ++s.failedTries;
        // If kFirstRetry were 2, a failure at time 10 would set the next try to 12, and a failure
        // at 12 would set it to 16, with the wait capped at kLastRetry.
        s.retryAt = now + s.retryAfter;
        s.retryAfter = std::min(s.retryAfter * 2, kLastRetry);
        // Only the first failure in a row is logged; later ones just raise the count reported on
        // recovery.
        if (!s.failing) {
            s.failing = true;
            const bool full = dynamic_cast<const PrefsDiskFullError*>(&ex) != nullptr;
            Log::Error(std::string("saving progress failed: ") + ex.what() + "; progress is kept in memory and saved " +
                       (full ? "once there is room again" : "when a later try succeeds"));
        }
        return;
    }
    if (s.failing) {
        Log::Warning("progress saved again after " + std::to_string(s.failedTries) +
                     (s.failedTries == 1 ? " failed try" : " failed tries") + "; nothing was lost");
        ResetFailures(s);
    }
}

bool Prefs::Failing() { return State().failing; }

bool Prefs::Checkpoint() {
    auto& s = State();
    try {
        s.backend->Checkpoint();
        s.checkpointFailing = false;
        return true;
    } catch (const std::exception& ex) {
        // While commits fail the cause has been said already.
        if (!s.checkpointFailing && !s.failing)
            Log::Error(std::string("making saved progress safe on disk failed: ") + ex.what());
        // Set even when no message was logged, so repeated failures stay quiet until a checkpoint
        // succeeds or ResetFailures runs.
        s.checkpointFailing = true;
        return false;
    }
}

bool Prefs::HasPending() {
    const auto& p = State().pending;
    // A delete-all with no changes after it still counts as work to send.
    return p.deleteAllFirst || !p.changes.empty();
}

// The state keeps ownership, and the pointer dangles once Open or Close replaces the backend.
PrefsBackend* Prefs::Backend() { return State().backend.get(); }

} // namespace engine
