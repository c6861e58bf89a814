#include "app/lib/MainJob.h"
#include "app/lib/SaveFolder.h"

#include <chrono>
#include <thread>

#include "core/MapChain.h"
#include "core/Managers/SceneController.h"
#include "game/StartGame.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kDefaultLimitSeconds = 2 * 3600.0; // a safety net; the player ends the chain long before
} // namespace

fs::path DataDir() {
    // The variable wins over the search and is used as given.
    if (const char* d = std::getenv("HO_DATA_DIR")) return d;
    fs::path here = fs::canonical("/proc/self/exe").parent_path();
    // Climbs from the executable's folder and stops short of the root. For /a/b/bin it looks for
    // /a/b/bin/data/scenes, /a/b/data/scenes and /a/data/scenes, then falls back to data in the
    // working directory.
    for (fs::path p = here; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "data" / "scenes")) return p / "data";
    return "data";
}

JobResult RunMainJob(const Options& options, std::FILE* out) {
    JobResult result;
    auto wallStart = std::chrono::steady_clock::now();
    // Held until the store is closed and the job returns.
    const auto saveLock = OpenSave(options, out);

    {
        fs::path data = DataDir();
        auto settings = services::LoadSettings(services::SettingsFileIn(data));
        engine::Engine engine;
        engine.deviceUniqueIdentifier = engine::LoadOrCreateDeviceId(options.saveDir / "device-id");
        services::Services svc(std::move(settings), engine, {.analyticsDirectory = options.saveDir});
        auto files = game::StartGame(engine, svc, data);
        // The game's teardown callbacks use the services and the scene files: the engine tears
        // down its objects first, however this block is left.
        struct ShutDownFirst {
            engine::Engine& engine;
            ~ShutDownFirst() { engine.Shutdown(); }
        } shutDownFirst{engine};
        if (!options.mode.empty()) {
            // A mode's scene replaces the start scene at the end of the first frame, as --scene
            // does; the player comes in with it and never plays the start scene.
            engine.LoadScene(*ModeScene(options.mode));
            engine.Step(kFrame);
        } else if (options.scene) {
            if (!svc.developmentMode()) {
                std::fprintf(out, "--scene works in development mode only (a Debug build with developmentMode set)\n");
                result.exitCode = 2;
                result.stopReason = "not started";
            } else if (!files->Has(*options.scene)) {
                std::fprintf(out, "--scene %d: there is no such scene\n", *options.scene);
                result.exitCode = 2;
                result.stopReason = "not started";
            } else if (const auto* map = game::chain::Played(*options.scene, false)) {
                // A map is entered as the chain enters it (its camera bounds go by the active
                // map); a hard scene holds items only so, here as its hard map.
                game::SceneController::LoadLevel(map->level, map->isHard(), false);
            } else {
                // The start scene has made its objects for the run; the given scene replaces
                // it at the end of the first frame.
                engine.LoadScene(*options.scene);
            }
        }

        SimulatedPlayer player(engine, [&](const std::string& line) {
            std::fprintf(out, "[%7.1f s] %s\n", engine.time(), line.c_str());
        });
        double limit = options.seconds > 0 ? options.seconds : kDefaultLimitSeconds;
        auto next = std::chrono::steady_clock::now();
        bool reachedFinds = false;
        while (result.exitCode == 0 && !engine.quitRequested() && !player.stopped() && !reachedFinds &&
               engine.unscaledTime() < limit - 1e-9) {
            player.BeforeFrame();
            engine.Step(kFrame);
            player.AfterFrame();
            if (options.afterFrame) options.afterFrame(engine.frameCount());
            reachedFinds = options.stopAtFinds && player.progress().found >= *options.stopAtFinds;
            if (options.realTime) {
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
        }
        result.progress = player.progress();
        result.frames = engine.frameCount();
        result.gameSeconds = engine.time();
        if (result.exitCode != 0) {
            // refused before the first frame; said above
        } else if (!engine.fatalError().empty()) {
            result.exitCode = 1;
            result.stopReason = engine.fatalError();
        } else if (player.stopped()) {
            result.stopReason = *player.stopped();
        } else if (reachedFinds) {
            result.stopReason = "stopped at " + std::to_string(*options.stopAtFinds) + " finds";
        } else {
            result.stopReason = "stopped after " + std::to_string(static_cast<int>(limit)) + " s of play";
        }
    }
    if (!CloseSave(out) && result.exitCode == 0) result.exitCode = 1;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const auto& p = result.progress;
    std::fprintf(out, "%s\n", result.stopReason.c_str());
    std::fprintf(out, "summary:\n");
    std::fprintf(out, "  items found   %d of %d\n", p.found, p.total);
    std::fprintf(out, "  areas open    %d\n", p.areasOpen);
    std::fprintf(out, "  maps finished %d\n", p.mapsFinished);
    std::fprintf(out, "  diamonds      %d\n", p.diamonds);
    std::fprintf(out, "  magnifiers    %d\n", p.magnifiers);
    std::fprintf(out, "  compasses     %d\n", p.compasses);
    std::fprintf(out, "  videos        %d watched\n", p.videosWatched);
    std::fprintf(out, "  rewards       %d granted\n", p.rewardsGranted);
    std::fprintf(out, "  game time     %.1f s\n", result.gameSeconds);
    std::fprintf(out, "  frames        %llu (%.0f per second of wall time)\n",
                 static_cast<unsigned long long>(result.frames),
                 result.wallSeconds > 0 ? result.frames / result.wallSeconds : 0.0);
    std::fprintf(out, "  log           %s\n", LogFileIn(options.saveDir).string().c_str());
    return result;
}

} // namespace app
