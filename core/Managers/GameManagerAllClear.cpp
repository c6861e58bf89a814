// The map controller's all-clear flags, over the chain table's keys.

#include "core/Managers/GameManager.h"

#include "core/MapChain.h"

namespace game {

// Defines a getter and setter pair for one map. The second argument is placed after chain::Id::,
// so GAME_ALL_CLEAR_FLAG(ballonsAllClear, Balloon) reads and writes the flag of
// chain::Id::Balloon. A new pair needs both declarations in the class and an existing chain id, or
// it does not compile.
#define GAME_ALL_CLEAR_FLAG(property, map)                                                \
    int GameManager::property() { return chain::AllClear(chain::Of(chain::Id::map)); } \
    void GameManager::property(int value) { chain::SetAllClear(chain::Of(chain::Id::map), value); }

GAME_ALL_CLEAR_FLAG(worldsAllClear, Worlds)
GAME_ALL_CLEAR_FLAG(villageAllClear, Village)
GAME_ALL_CLEAR_FLAG(cityAllClear, City)
GAME_ALL_CLEAR_FLAG(apocalypseAllClear, Apocalypse)
GAME_ALL_CLEAR_FLAG(alphabetAllClear, Alphabet)
GAME_ALL_CLEAR_FLAG(ballonsAllClear, Balloon)
GAME_ALL_CLEAR_FLAG(peopleAllClear, People)
GAME_ALL_CLEAR_FLAG(barrelsAllClear, Barrels)
GAME_ALL_CLEAR_FLAG(cityHardAllClear, CityHard)
GAME_ALL_CLEAR_FLAG(villageHardAllClear, VillageHard)
GAME_ALL_CLEAR_FLAG(worldsHardAllClear, WorldsHard)
GAME_ALL_CLEAR_FLAG(apocalypseHardAllClear, ApocalypseHard)

#undef GAME_ALL_CLEAR_FLAG

} // namespace game
