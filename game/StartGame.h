#pragma once
// The game's entry: registers its types, loads the data assets and scene files of the data
// folder and loads the start scene. The services must exist before it is called.
#include <filesystem>
#include <memory>

namespace engine {
class Engine;
class SceneFiles;
} // namespace engine

namespace services {
class Services;
}

namespace game {

// Keep the result as long as the engine runs: it owns the loaded assets.
// Throws engine::SceneFileError for a bad data file. Every scene loaded through the files
// passes the content check once its creation callbacks have run (or the frame that loaded
// it throws that error).
std::shared_ptr<engine::SceneFiles> StartGame(engine::Engine& engine, services::Services& services,
                                              const std::filesystem::path& dataDir);

} // namespace game
