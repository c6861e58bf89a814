#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    return fs::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid()));
}

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("ItemFound" + std::to_string(i));
    return keys;
}

// The store opened on a new save file in a folder of its own, closed and removed afterwards.
struct BenchSave {
    BenchSave() {
        fs::remove_all(dir);
        engine::Prefs::Close();
        engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(dir / "prefs.db"));
    }
    ~BenchSave() {
        engine::Prefs::Close();
        fs::remove_all(dir);
    }
    const fs::path dir = BenchDir();
};

// One frame that writes 1,000 preferences and ends with its single Commit to the save file.
void BM_PrefsCommit1000Writes(benchmark::State& state) {
    BenchSave save;
    const auto keys = Keys(1000);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) engine::Prefs::SetInt(key, frame);
        engine::Prefs::Commit();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_PrefsCommit1000Writes)->Unit(benchmark::kMillisecond);

// A frame's commit: 5 writes into a save of 500 keys on a real file, the background checkpoint
// running as in the game. Each commit is timed on its own; p50 and p99 are in microseconds.
// Commits back to back (argument 0) outrun the background checkpoint, so the log grows for the
// whole run; argument 120 also checkpoints every 120 frames (two seconds at 60 frames a second,
// untimed) as the game's pace allows, which keeps the log small.
void BM_PrefsFrameCommit5Of500Keys(benchmark::State& state) {
    const int checkpointEvery = static_cast<int>(state.range(0));
    BenchSave save;
    const auto keys = Keys(500);
    for (const auto& key : keys) engine::Prefs::SetInt(key, 0);
    engine::Prefs::Commit();
    engine::Prefs::Checkpoint();

    std::vector<double> micros;
    micros.reserve(200000);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i)
            engine::Prefs::SetInt(keys[static_cast<size_t>(frame * 7 + i * 101) % keys.size()], frame);
        engine::Prefs::Commit();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        if (checkpointEvery > 0 && frame % checkpointEvery == 0) engine::Prefs::Checkpoint();
    }
    std::sort(micros.begin(), micros.end());
    auto percentile = [&](double p) { return micros[static_cast<size_t>(p * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
}
BENCHMARK(BM_PrefsFrameCommit5Of500Keys)->Arg(0)->Arg(120)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// A read from memory, among 1,000 stored keys.
void BM_PrefsGetInt(benchmark::State& state) {
    engine::Prefs::Close();
    engine::Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
    const auto keys = Keys(1000);
    for (const auto& key : keys) engine::Prefs::SetInt(key, 1);
    engine::Prefs::Commit();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsGetInt);

} // namespace
