#include "app/lib/App.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/Options.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "core/StartGame.h"

namespace app {

namespace fs = std::filesystem;

fs::path DataDir() {
    if (const char* d = std::getenv("HO_DATA_DIR")) return d;
    fs::path here = fs::canonical("/proc/self/exe").parent_path();
    for (fs::path p = here; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "data" / "scenes")) return p / "data";
    return "data";
}

// Moves an old save aside for --fresh; nothing is deleted.
static void MoveSaveAside(const fs::path& save) {
    if (!fs::exists(save)) return;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    fs::path target = save.string() + ".old-" + stamp;
    for (int n = 1; fs::exists(target); ++n) target = save.string() + ".old-" + stamp + "-" + std::to_string(n);
    fs::rename(save, target);
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(save.string() + side)) fs::rename(save.string() + side, target.string() + side);
    std::printf("moved the old save aside to %s\n", target.string().c_str());
}

int Main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // keep printed lines in order with the log
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = ParseOptions(args, options)) {
        std::fprintf(stderr, "%s\n%s", error->c_str(), Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Usage());
        return 0;
    }
    try {
        fs::create_directories(options.saveDir);
        fs::path save = options.saveDir / "save.db";
        if (options.fresh) MoveSaveAside(save);
        std::string movedAside;
        engine::Prefs::Open(engine::SqlitePrefsBackend::OpenOrRecover(save, &movedAside));
        if (!movedAside.empty())
            std::printf("the save file was damaged; it was kept as %s and a new save was started\n", movedAside.c_str());
        std::printf("save: %s\n", save.string().c_str());

        fs::path data = DataDir();
        auto settings = services::LoadSettings(services::SettingsFileIn(data));
        engine::Engine engine;
        engine.deviceUniqueIdentifier = engine::LoadOrCreateDeviceId(options.saveDir / "device-id");
        services::Services svc(std::move(settings), engine, {.analyticsDirectory = options.saveDir});
        auto files = game::StartGame(engine, svc, data);
        double seconds = options.seconds > 0 ? options.seconds : 6.0;
        while (!engine.quitRequested() && engine.unscaledTime() < seconds - 1e-9) engine.Step(1.0 / 60.0);
        if (!engine.fatalError().empty()) {
            std::fprintf(stderr, "%s\n", engine.fatalError().c_str());
            engine::Prefs::Close();
            return 1;
        }
        std::printf("ran %llu frames, %.3f s of game time\n", static_cast<unsigned long long>(engine.frameCount()),
                    engine.time());
        engine::Prefs::Close();
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "hidden-objects: %s\n", ex.what());
        return 1;
    }
    return 0;
}

} // namespace app
