// The main job over a fresh save, headless, as fast as it goes: the simulated player plays
// the maps of the chain until it stops (at the end of the chain, or where it cannot go on). Run it alone for a meaningful peak memory:
//   benchmarks --benchmark_filter=WholeChain
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/lib/MainJob.h"
#include "platform/engine/Log.h"

namespace {

void BM_WholeChain(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ho-chain-bench-" + std::to_string(::getpid()));
    engine::Log::SetSink(nullptr);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    app::JobResult result;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        app::Options options;
        options.saveDir = dir;
        options.fresh = true;
        state.ResumeTiming();
        result = app::RunMainJob(options, quiet);
    }
    std::fclose(quiet);
    engine::Log::SetSink(nullptr);
    fs::remove_all(dir);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(result.frames);
    state.counters["fps"] = result.wallSeconds > 0 ? static_cast<double>(result.frames) / result.wallSeconds : 0;
    state.counters["game_min"] = result.gameSeconds / 60.0;
    state.counters["found"] = result.progress.found;
    state.counters["maps_finished"] = result.progress.mapsFinished;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(result.stopReason);
}
BENCHMARK(BM_WholeChain)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
