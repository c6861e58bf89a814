// The WORLDS map beside copies with 3 and 10 times its items (made by the generator at build
// time, tools/scenegen/scenegen.py --scale N): the load, the first frame after it and the
// steady frame, with the scene's object count, in one run:
//   benchmarks --benchmark_filter=ScaledWorlds
// Under callgrind (bench/scaled_worlds_instructions.sh) each part is counted alone: the
// benchmark switches the instrumentation on around it and dumps it under its own name.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "game/StartGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HO_COUNT_START() CALLGRIND_START_INSTRUMENTATION
#define HO_COUNT_STOP(name)            \
    do {                               \
        CALLGRIND_STOP_INSTRUMENTATION; \
        CALLGRIND_DUMP_STATS_AT(name); \
    } while (0)
#else
#define HO_COUNT_START()
#define HO_COUNT_STOP(name)
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path DataFor(int scale) {
    if (scale == 1) return fs::path(HO_SOURCE_DIR) / "data";
    return fs::path(HO_SCALED_WORLDS_DIR) / ("worlds-x" + std::to_string(scale));
}

struct Game {
    engine::Engine engine;
    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
    explicit Game(const fs::path& data)
        : svc(services::LoadSettings(services::SettingsFileIn(data)), engine),
          files(game::StartGame(engine, svc, data)) {}
};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Per scale: the best of `kLoads` loads and first frames (each into a fresh game and save),
// then the mean of 240 steady frames three seconds after the last load.
void BM_ScaledWorlds(benchmark::State& state) {
    constexpr int kLoads = 5, kSteadyFrames = 240;
    constexpr double kFrame = 1.0 / 60;
    engine::Log::SetSink(nullptr);
    const int scale = static_cast<int>(state.range(0));
    const fs::path data = DataFor(scale);
    if (!fs::exists(data / "scenes" / "scene1.json")) {
        state.SkipWithError(("no scaled WORLDS in " + data.string() + " (build the scaled_worlds target)").c_str());
        return;
    }
    const std::string tag = " x" + std::to_string(scale);
    const std::string loadName = "load" + tag, firstName = "first frame" + tag, steadyName = "steady frames" + tag;
    double load = 1e9, first = 1e9, steady = 0;
    std::size_t objects = 0, active = 0, renderers = 0;
    for (auto _ : state) {
        std::unique_ptr<Game> g;
        for (int i = 0; i < kLoads; ++i) {
            g.reset();
            engine::Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
            g = std::make_unique<Game>(data);
            const bool counted = i == kLoads - 1;
            if (counted) HO_COUNT_START();
            auto t0 = Clock::now();
            g->engine.LoadSceneNow(1);
            load = std::min(load, Seconds(t0));
            if (counted) HO_COUNT_STOP(loadName.c_str());
            if (counted) HO_COUNT_START();
            t0 = Clock::now();
            g->engine.Step(kFrame);
            first = std::min(first, Seconds(t0));
            if (counted) HO_COUNT_STOP(firstName.c_str());
        }
        objects = active = 0;
        g->engine.VisitAll([&](engine::Object& o) {
            ++objects;
            active += o.activeInHierarchy();
        }, true);
        g->engine.Run(3.0, kFrame);
        renderers = g->engine.ComponentsOfKind(engine::kRendererKind).size();
        HO_COUNT_START();
        auto t0 = Clock::now();
        for (int i = 0; i < kSteadyFrames; ++i) g->engine.Step(kFrame);
        steady = Seconds(t0) / kSteadyFrames;
        HO_COUNT_STOP(steadyName.c_str());
        g.reset();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["active"] = static_cast<double>(active);
    state.counters["renderers"] = static_cast<double>(renderers);
    state.counters["load_ms"] = load * 1e3;
    state.counters["first_frame_ms"] = first * 1e3;
    state.counters["steady_frame_us"] = steady * 1e6;
    state.counters["load_us/object"] = load * 1e6 / static_cast<double>(objects);
}
BENCHMARK(BM_ScaledWorlds)->Arg(1)->Arg(3)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
