#include "app/lib/skills/MapTitles.h"

#include "core/MapChain.h"

namespace app::skills {

namespace {
using game::SceneController;

// The map the game's flags say is played on `scene`: a hard scene is only entered as its hard
// or its extreme map.
const game::chain::Map* PlayedMap(int scene) {
    const auto* map = game::chain::Played(scene, SceneController::extremeModeActive);
    return map && (!map->isHard() || SceneController::hardModeActive) ? map : nullptr;
}
} // namespace

std::string CurrentMapTitle(int scene) {
    const auto* map = PlayedMap(scene);
    return map ? map->title : "scene " + std::to_string(scene);
}

bool PlayingLastMap(int scene) {
    const auto* map = PlayedMap(scene);
    return map && !game::chain::Next(*map);
}

} // namespace app::skills
