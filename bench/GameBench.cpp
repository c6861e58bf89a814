#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Managers/SceneController.h"
#include "game/StartGame.h"
#include "platform/engine/Camera.h"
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

// Times loading `scene` into a fresh game and save, after `enter` has set the flags the chain sets.
template <class Enter>
void TimeSceneLoads(benchmark::State& state, int scene, Enter enter) {
    engine::Log::SetSink(nullptr);
    std::unique_ptr<Game> g;
    for (auto _ : state) {
        state.PauseTiming();
        g.reset();
        engine::Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
        g = std::make_unique<Game>();
        enter();
        state.ResumeTiming();
        g->engine.LoadSceneNow(scene);
        benchmark::DoNotOptimize(g->engine.sceneRoots().size());
    }
    g.reset();
}

// Loading the WORLDS map scene with every item present (a fresh save).
void BM_LoadWorldsScene(benchmark::State& state) {
    TimeSceneLoads(state, 1, [] {});
}
BENCHMARK(BM_LoadWorldsScene)->Unit(benchmark::kMillisecond);

// Loading map scene N (a fresh save); a hard scene as the chain enters its hard map.
void BM_LoadMapScene(benchmark::State& state) {
    using L = game::SceneController::Levels;
    static constexpr L kBase[] = {L::CITY, L::VILLAGE, L::WORLDS, L::APOCALYPSE};
    int scene = static_cast<int>(state.range(0));
    TimeSceneLoads(state, scene, [scene] {
        game::SceneController::hardModeActive = scene >= 5;
        game::SceneController::extremeModeActive = false;
        game::SceneController::activeLevel(scene >= 5 ? kBase[scene - 5] : static_cast<L>(scene));
    });
    game::SceneController::hardModeActive = false;
}
BENCHMARK(BM_LoadMapScene)->DenseRange(2, 8)->Unit(benchmark::kMillisecond);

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

// The same frame while things move, in a two-second cycle: a finger drags the map back and
// forth (the camera and every interface position follow), then pulls the item list past its
// start and lets go (it springs back). The first tutorial is done, so the map can move.
void BM_WorldsFrameAnimating(benchmark::State& state) {
    engine::Log::SetSink(nullptr);
    engine::Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Prefs::SetInt("TutorialNumber", 1);
    engine::Prefs::SetInt("FirstTutComplete", 1);
    Game g;
    g.engine.LoadSceneNow(1);
    g.engine.Run(3.0);
    engine::Object* scroll = g.engine.FindByName("Scroll");
    engine::RectTransform* content = scroll ? scroll->FindChild("Content")->rectTransform() : nullptr;
    engine::Camera* cam = g.engine.mainCamera();
    if (!content || !cam) {
        state.SkipWithError("the WORLDS scene has no item list or no main camera");
        return;
    }
    auto& device = g.engine.device();
    const engine::Vec2 map{540, 1100}, list{300, 115};
    engine::Vec3 lastCam = cam->transform().position();
    engine::Vec2 lastContent = content->anchoredPosition();
    double cameraTravel = 0, listTravel = 0;
    int frame = 0;
    for (auto _ : state) {
        int t = frame++ % 120;
        if (t < 60) { // drag the map: 300 px right and back, then left and back
            float dx = 300 * std::sin(static_cast<float>(t) / 60 * 6.2831853f);
            device.SetMouse(map + engine::Vec2{dx, dx / 3}, t < 59);
        } else if (t < 75) { // pull the list 450 px to the right, then let go
            device.SetMouse(list + engine::Vec2{30.0f * static_cast<float>(t - 60), 0}, t < 74);
        }
        g.engine.Step(1.0 / 60.0);
        engine::Vec3 c = cam->transform().position();
        engine::Vec2 a = content->anchoredPosition();
        cameraTravel += engine::Vec3::Distance(c, lastCam);
        listTravel += std::fabs(a.x - lastContent.x);
        lastCam = c;
        lastContent = a;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // How far things moved per frame: the benchmark measures a moving scene only if these are not 0.
    state.counters["camera/frame"] = cameraTravel / static_cast<double>(state.iterations());
    state.counters["list px/frame"] = listTravel / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldsFrameAnimating)->Unit(benchmark::kMicrosecond);

} // namespace
