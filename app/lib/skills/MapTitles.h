#pragma once
// The map being played by the names their menu cards show ("VILLAGE", "ALPHABET", "CITY HARD"),
// from the chain table (core/MapChain.h).
#include <string>

namespace app::skills {

// The map being played in map scene `scene` (1 to 8), by the flags the game keeps.
std::string CurrentMapTitle(int scene);
// Whether map scene `scene` holds the chain's last map (the hard APOCALYPSE): its end shows no
// panel and leads nowhere.
bool PlayingLastMap(int scene);

} // namespace app::skills
