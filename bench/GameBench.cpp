#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/StartGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace {

std::filesystem::path Data() {
    if (const char* d = std::getenv("HO_DATA_DIR")) return d;
    return std::filesystem::path(HO_SOURCE_DIR) / "data";
}

struct Game {
    engine::Engine engine;
    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
    Game()
        : svc(services::LoadSettings(services::SettingsFileIn(Data())), engine),
          files(game::StartGame(engine, svc, Data())) {}
};

// Loading the WORLDS map scene with every item present (a fresh save).
void BM_LoadWorldsScene(benchmark::State& state) {
    engine::Log::SetSink(nullptr);
    std::unique_ptr<Game> g;
    for (auto _ : state) {
        state.PauseTiming();
        g.reset();
        engine::Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
        g = std::make_unique<Game>();
        state.ResumeTiming();
        g->engine.LoadSceneNow(1);
        benchmark::DoNotOptimize(g->engine.sceneRoots().size());
    }
    g.reset();
}
BENCHMARK(BM_LoadWorldsScene)->Unit(benchmark::kMillisecond);

// One frame of the WORLDS map once its set-up has run.
void BM_WorldsFrame(benchmark::State& state) {
    engine::Log::SetSink(nullptr);
    engine::Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
    Game g;
    g.engine.LoadSceneNow(1);
    g.engine.Run(3.0);
    for (auto _ : state) g.engine.Step(1.0 / 60.0);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorldsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
