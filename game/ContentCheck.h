#pragma once
// Checks the loaded scene's hidden items and list entries against what the game code
// expects of them: one active list entry per item kind with its children in place, unique
// names and uniqueIDs, found-flag and list keys that no other key of the preference store
// shares, items that the code can reach (under an area parent, with a tap area, a sprite
// renderer, a first child and a pop-up template), and a level record whose total and area
// thresholds the scene's items can meet. A scene with rewards needs one reward panel with an
// offer pop-up template, free-video houses of distinct known tags clear of the items, on a map
// one reward effect of each kind that its clips can fly to the counters, and one analytics
// sender (also wherever items are found).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneFiles;
class SceneIndex;
} // namespace engine

namespace game {

// One line per problem; empty when the scene is sound. Run it after the scene's creation
// callbacks (the map's level record is picked then); a scene without items passes.
std::vector<std::string> CheckContent(const engine::Engine& engine);
// The same over an index of the scene made once (engine::SceneIndex): every part of the check
// looks its types up there; a new part takes the index too.
std::vector<std::string> CheckContent(const engine::SceneIndex& scene);

// Throws an engine::SceneFileError naming `sceneFile` with the first problem of the loaded
// scene (every problem goes to the log); nothing when the scene is sound.
void RequireSoundContent(const engine::Engine& engine, const std::string& sceneFile);

// Has every scene that `files` loads into `engine` checked once its creation callbacks have
// run: at the end of the frame that loaded it, or at once through CheckPendingScene.
class ContentGuard {
public:
    static std::shared_ptr<ContentGuard> Install(engine::Engine& engine, std::shared_ptr<engine::SceneFiles> files);
    // Checks a scene loaded since the last check; throws engine::SceneFileError.
    void CheckPendingScene(const engine::Engine& engine);

private:
    std::string pending_; // the file of a scene not checked yet
};

// The preference keys of the game that are not made from object names, for the record
// suffix `suffix` (the per-map families end with it).
std::vector<std::string> FixedPreferenceKeys(const std::string& suffix);

} // namespace game
