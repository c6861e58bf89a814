/*
 * Serves preference reads from an in-memory map and queues writes for a backend. A write changes
 * the map at once and appends to the pending batch, so reads see it before it is committed. Commit
 * hands the batch over and clears it, and Checkpoint then asks the backend for durability. Open
 * and Close swap the backend and reset the rest of the state, committing what is pending first.
 */
#include "platform/engine/Prefs.h"

#include "platform/engine/Log.h"

#include <climits>
#include <cmath>
#include <set>
#include <utility>

namespace engine {
namespace {

struct PrefsState {
    // A memory backend is in place from the start, so the store works before Open and after Close.
    std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    bool open = false;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, PrefValue, std::less<>> values;
    PrefBatch pending;
    std::set<std::string, std::less<>> warnedNonFinite;
};

PrefsState& State() {
    // Created on first use, so it is ready even when called during static initialization
    // elsewhere.
    static PrefsState state;
    return state;
}

// A key stored with another type reads as the default, like a missing one.
template <class T>
const T* Find(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Store(std::string_view key, PrefValue value) {
    auto& s = State();
    auto it = s.values.find(key);
    if (it != s.values.end())
        it->second = value;
    else
        s.values.emplace(std::string(key), value);
    // Moved only here, after the map has taken its copy. Repeated writes to one key are all
    // queued, and the last one wins because order is kept.
    s.pending.changes.push_back(PrefChange{std::string(key), std::move(value)});
}

} // namespace

void MemoryPrefsBackend::Commit(const PrefBatch& batch) {
    if (batch.deleteAllFirst) stored.clear();
    for (const auto& change : batch.changes) {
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
    // Addition overflows only when both operands have the same sign, so the sign of b tells which
    // end was passed: INT_MAX + 1 stays INT_MAX, INT_MIN + -1 stays INT_MIN.
    return b > 0 ? INT_MAX : INT_MIN;
}

void Prefs::Open(std::unique_ptr<PrefsBackend> backend) {
    if (!backend) throw std::invalid_argument("Prefs::Open needs a backend");
    auto& s = State();
    // What is pending belongs to the backend being replaced.
    Commit();
    // Loaded before anything is replaced: if this throws, the old backend and values stay in use.
    auto loaded = backend->LoadAll();
    s.backend = std::move(backend);
    s.values = std::move(loaded);
    s.pending = {};
    s.warnedNonFinite.clear();
    s.open = true;
}

void Prefs::Close() {
    auto& s = State();
    // An exception from this commit leaves the store open with its batch still queued, whereas a
    // failed checkpoint is only logged and closing continues.
    Commit();
    Checkpoint();
    s.backend = std::make_unique<MemoryPrefsBackend>();
    s.values.clear();
    s.pending = {};
    s.warnedNonFinite.clear();
    s.open = false;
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
    // Remembering the key keeps a value read every frame from flooding the log; Open and Close
    // reset the memory.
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
// The explicit std::string gives the variant an owned copy, so the caller's view need not outlive
// the call.
void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

int Prefs::IncrementInt(std::string_view key, int by) {
    // A key holding another type counts as 0, so adding 5 to a stored string replaces it with the
    // int 5.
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
    // Later writes still queue behind the flag: set a, delete all, set b commits as a wipe
    // followed by b alone.
    s.pending.deleteAllFirst = true;
}

void Prefs::Commit() {
    auto& s = State();
    if (!HasPending()) return;
    // If the backend fails the batch stays queued and goes out with the next commit.
    s.backend->Commit(s.pending);
    s.pending = {};
}

bool Prefs::Checkpoint() {
    try {
        State().backend->Checkpoint();
        // Reached only if the backend did not throw; a std::exception becomes a logged error and
        // false instead of spreading to the caller.
        return true;
    } catch (const std::exception& ex) {
        Log::Error(std::string("making saved progress safe on disk failed: ") + ex.what());
        return false;
    }
}

bool Prefs::HasPending() {
    const auto& p = State().pending;
    // A delete-all with no later changes is still a write, so an empty change list alone does not
    // mean there is nothing to commit.
    return p.deleteAllFirst || !p.changes.empty();
}

// The store keeps ownership; the pointer is good only until the next Open or Close replaces the
// backend.
PrefsBackend* Prefs::Backend() { return State().backend.get(); }

} // namespace engine
