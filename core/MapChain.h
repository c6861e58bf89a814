#pragma once
// The chain of maps, one row per map in the order they are played: everything the game knows
// of a map as a place in the chain. Every other place reads it from here; the scene generator
// reads this file's rows to check its own table (tools/scenegen/chain.py), so a row stays a
// plain list of literals and enumerators.
#include <cstddef>

#include "core/Managers/SceneController.h"

namespace game::chain {

enum class Id {
    Worlds,
    Village,
    City,
    Apocalypse,
    Alphabet,
    Balloon,
    People,
    Barrels,
    CityHard,
    VillageHard,
    WorldsHard,
    ApocalypseHard,
    None, // the chain ends
};

// Normal maps have a scene each; a hard scene (5 to 8) hosts a hard and an extreme map.
enum class Variant { Normal, Hard, Extreme };

// The background music LoadLevel starts (the sound manager's clip method), or none (Kept).
enum class Music { Kept, CityBG, FarmBG };

struct Map {
    Id id;
    const char* title;  // the menu card's title
    const char* record; // the level record's name; records are indexed in chain order
    int scene;
    SceneController::Levels level; // what LoadLevel takes, with the variant's flags
    Variant variant;
    const char* openKey; // the map-open flag's preference key
    int openDefault;
    const char* allClearKey; // set when the map is left through its level-end panel
    Id next;
    Music music;

    constexpr bool isHard() const { return variant != Variant::Normal; }
    constexpr bool isExtreme() const { return variant == Variant::Extreme; }
};

namespace rows {
using L = SceneController::Levels;
using V = Variant;
using M = Music;

// Keys as they stand ("villagOpen", "ballonsAllClear" included): saves hold them.
inline constexpr Map kMaps[] = {
    {Id::Worlds, "WORLDS", "Worlds", 1, L::WORLDS, V::Normal, "worldsOpen", 1, "worldsAllClear", Id::Village, M::CityBG},
    {Id::Village, "VILLAGE", "Village", 2, L::VILLAGE, V::Normal, "villagOpen", 0, "villageAllClear", Id::City, M::FarmBG},
    {Id::City, "CITY", "City", 3, L::CITY, V::Normal, "cityOpen", 0, "cityAllClear", Id::Apocalypse, M::Kept},
    {Id::Apocalypse, "APOCALYPSE", "Apocalypse", 4, L::APOCALYPSE, V::Normal, "apocalypseOpen", 0, "apocalypseAllClear", Id::Alphabet, M::Kept},
    {Id::Alphabet, "ALPHABET", "AlphabetExtreme", 5, L::CITY, V::Extreme, "alphabetOpenedExtreme", 0, "alphabetAllClear", Id::Balloon, M::Kept},
    {Id::Balloon, "BALLOON", "BalloonExtreme", 6, L::VILLAGE, V::Extreme, "balloonOpenedExtreme", 0, "ballonsAllClear", Id::People, M::FarmBG},
    {Id::People, "PEOPLE", "PeopleExtreme", 7, L::WORLDS, V::Extreme, "peopleOpenedExtreme", 0, "peopleAllClear", Id::Barrels, M::CityBG},
    {Id::Barrels, "BARRELS", "BarrelsExtreme", 8, L::APOCALYPSE, V::Extreme, "barrelsOpenedExtreme", 0, "barrelsAllClear", Id::CityHard, M::Kept},
    {Id::CityHard, "CITY HARD", "CityHard", 5, L::CITY, V::Hard, "cityHardOpen", 0, "cityHardAllClear", Id::VillageHard, M::Kept},
    {Id::VillageHard, "VILLAGE HARD", "VillageHard", 6, L::VILLAGE, V::Hard, "villagHardOpen", 0, "villageHardAllClear", Id::WorldsHard, M::FarmBG},
    {Id::WorldsHard, "WORLDS HARD", "WorldsHard", 7, L::WORLDS, V::Hard, "worldHardOpen", 0, "worldsHardAllClear", Id::ApocalypseHard, M::CityBG},
    {Id::ApocalypseHard, "APOCALYPSE HARD", "ApocalypseHard", 8, L::APOCALYPSE, V::Hard, "ApocalypseHardOpen", 0, "apocalypseHardAllClear", Id::None, M::Kept},
};
} // namespace rows

using rows::kMaps;
inline constexpr std::size_t kCount = sizeof(kMaps) / sizeof(kMaps[0]);

// The highest scene of the chain: scenes 1 to this one are its maps.
constexpr int LastScene() {
    int last = 0;
    for (const Map& map : kMaps) last = map.scene > last ? map.scene : last;
    return last;
}

// Whether `scene` hosts a normal map (scenes 1 to 4), or a hard and an extreme map (5 to 8).
constexpr bool NormalScene(int scene) {
    for (const Map& map : kMaps)
        if (map.scene == scene && !map.isHard()) return true;
    return false;
}
constexpr bool HardScene(int scene) {
    for (const Map& map : kMaps)
        if (map.scene == scene && map.isHard()) return true;
    return false;
}

// The row of `id` (a row's place is its id).
constexpr const Map& Of(Id id) { return kMaps[static_cast<std::size_t>(id)]; }
// The row's place in the chain, which is also its record's place in the records' index.
constexpr int IndexOf(const Map& map) { return static_cast<int>(map.id); }
// The map after `map`; null at the chain's end.
constexpr const Map* Next(const Map& map) { return map.next == Id::None ? nullptr : &Of(map.next); }

// The map LoadLevel(level, isHard, extreme) enters (extreme counts on a hard map only), or null.
const Map* Entered(SceneController::Levels level, bool isHard, bool extreme);
// The map played on `scene`: the normal map of scenes 1 to 4; on a hard scene the extreme map
// while `extreme`, else the hard one. Null off the chain.
const Map* Played(int scene, bool extreme);

// The map's flags in the save: open (its menu card unlocked) and all-clear.
int OpenFlag(const Map& map);
void SetOpenFlag(const Map& map, int value);
int AllClear(const Map& map);
void SetAllClear(const Map& map, int value);

} // namespace game::chain
