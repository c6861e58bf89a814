/*
 * Answers which map a level choice or a scene stands for and keeps the maps' flags in the
 * preferences. Two compile-time checks guard the row table that these lookups walk.
 */
#include "core/MapChain.h"

#include "platform/engine/Prefs.h"

namespace game::chain {

namespace {

// Of indexes the table by id, so a row out of place would return the wrong map. The count check
// catches an id without a row.
constexpr bool RowsInIdOrder() {
    for (std::size_t i = 0; i < kCount; ++i)
        if (static_cast<std::size_t>(kMaps[i].id) != i) return false;
    return kCount == static_cast<std::size_t>(Id::None);
}
static_assert(RowsInIdOrder(), "each row stands at its id");

// From the first map every map is reached once, and the last leads nowhere (by ids: a sanitized
// build cannot test pointers in a constant expression).
constexpr bool OnePath() {
    std::size_t at = 0, seen = 1;
    while (kMaps[at].next != Id::None) {
        auto next = static_cast<std::size_t>(kMaps[at].next);
        // Requiring a higher id rules out loops and keeps the index inside the table.
        if (next <= at || next >= kCount) return false;
        at = next;
        ++seen;
    }
    return seen == kCount;
}
static_assert(OnePath(), "the chain runs through every row in row order");

} // namespace

// CITY with both flags gives the Alphabet row; without isHard it gives City, whatever extreme
// says.
const Map* Entered(SceneController::Levels level, bool isHard, bool extreme) {
    Variant variant = !isHard ? Variant::Normal : extreme ? Variant::Extreme : Variant::Hard;
    for (const Map& map : kMaps)
        if (map.level == level && map.variant == variant) return &map;
    return nullptr;
}

// Scene 5 gives Alphabet when extreme is set, else CityHard.
const Map* Played(int scene, bool extreme) {
    const Map* normal = nullptr;
    for (const Map& map : kMaps) {
        if (map.scene != scene) continue;
        if (map.variant == Variant::Normal) normal = &map;
        else if (map.isExtreme() == extreme) return &map;
    }
    return normal;
}

int OpenFlag(const Map& map) { return engine::Prefs::GetInt(map.openKey, map.openDefault); }
void SetOpenFlag(const Map& map, int value) { engine::Prefs::SetInt(map.openKey, value); }
int AllClear(const Map& map) { return engine::Prefs::GetInt(map.allClearKey, 0); }
void SetAllClear(const Map& map, int value) { engine::Prefs::SetInt(map.allClearKey, value); }

} // namespace game::chain
