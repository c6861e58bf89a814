#include "app/lib/App.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace app {

namespace fs = std::filesystem;

static fs::path DataDir() {
    if (const char* d = std::getenv("HO_DATA_DIR")) return d;
    fs::path here = fs::canonical("/proc/self/exe").parent_path();
    for (fs::path p = here; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "data" / "scenes")) return p / "data";
    return "data";
}

int Main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::Engine engine;
    fs::path data = DataDir();
    engine.SetSceneResolver([&](int number, engine::Engine& e) {
        fs::path file = data / "scenes" / ("scene" + std::to_string(number) + ".json");
        if (!fs::exists(file)) return false;
        std::ifstream in(file);
        auto doc = nlohmann::json::parse(in);
        for (const auto& o : doc.value("objects", nlohmann::json::array()))
            e.CreateObject(o.value("name", std::string("object")));
        std::printf("loaded scene %d from %s (%zu objects)\n", number, file.string().c_str(),
                    e.sceneRoots().size());
        return true;
    });
    engine.LoadSceneNow(0);
    if (engine.quitRequested()) {
        std::fprintf(stderr, "%s\n", engine.fatalError().c_str());
        return 1;
    }
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60.0);
    std::printf("ran %llu frames, %.3f s of game time\n",
                static_cast<unsigned long long>(engine.frameCount()), engine.time());
    return 0;
}

} // namespace app
