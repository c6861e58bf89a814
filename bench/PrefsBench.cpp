#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"

#include <benchmark/benchmark.h>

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

// One frame that writes 1,000 preferences and ends with its single Commit to the save file.
void BM_PrefsCommit1000Writes(benchmark::State& state) {
    const fs::path dir = BenchDir();
    fs::remove_all(dir);
    engine::Prefs::Close();
    engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(dir / "prefs.db"));
    const auto keys = Keys(1000);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) engine::Prefs::SetInt(key, frame);
        engine::Prefs::Commit();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
    engine::Prefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsCommit1000Writes)->Unit(benchmark::kMillisecond);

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
