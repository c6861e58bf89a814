#pragma once
// The twelve maps of the chain by the names their menu cards show ("VILLAGE", "ALPHABET",
// "CITY HARD"), in chain order.
#include <string>

#include "core/Managers/SceneController.h"

namespace app::skills {

// The map `LoadLevel(level, isHard, extreme)` enters.
std::string MapTitle(game::SceneController::Levels level, bool isHard, bool extreme);
// The map being played in map scene `scene` (1 to 8), by the flags the game keeps.
std::string CurrentMapTitle(int scene);
// Whether map scene `scene` holds the chain's last map (the hard APOCALYPSE): its end shows no
// panel and leads nowhere.
bool PlayingLastMap(int scene);

} // namespace app::skills
