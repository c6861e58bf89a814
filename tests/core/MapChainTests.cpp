// The map chain as one table: each map by the way LoadLevel enters it, the scene it is played
// on, its record in the shipped records' index, its title and the map after it.
#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SceneController.h"
#include "core/MapChain.h"
#include "platform/engine/Assets.h"
#include "tests/core/StartupFixture.h"

namespace {

namespace chain = game::chain;
using game::SceneController;
using L = SceneController::Levels;

// One map of the chain: level, hard and extreme go into Entered, the other fields are what must
// come out. A scene number alone names no map, since scenes 5 to 8 each appear twice: scene 5 is
// ALPHABET with extreme set and CITY HARD without it.
struct ChainCase {
    const char* name;
    L level;
    bool hard, extreme;
    int scene;
    const char* title;
    const char* record;
    const char* next; // nullptr: the chain ends
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace; a
// failure then prints the case name instead of the struct's raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class MapChain : public testing::TestWithParam<ChainCase> {};

TEST_P(MapChain, EachMapIsEnteredPlayedRecordedAndFollowedAsTheChainSays) {
    const ChainCase& c = GetParam();
    const chain::Map* map = chain::Entered(c.level, c.hard, c.extreme);
    // An ASSERT, because the lines below dereference map.
    ASSERT_NE(map, nullptr);
    EXPECT_STREQ(map->title, c.title);
    EXPECT_EQ(map->isHard(), c.hard);
    EXPECT_EQ(map->isExtreme(), c.extreme);
    EXPECT_EQ(SceneController::SceneOf(c.level, c.hard), c.scene);
    EXPECT_EQ(map->scene, c.scene);
    // Compares addresses, so both lookups must reach the very same table entry; an equal copy
    // would fail.
    EXPECT_EQ(chain::Played(c.scene, c.extreme), map) << "the level end and the record pick find the same map";
    EXPECT_STREQ(map->record, c.record);

    game::RegisterGameTypes();
    engine::AssetStore store;
    store.LoadFolder(testing_support::ShippedDataDir() / game::LevelDataManager::kRecordFolder);
    auto names = store.FolderNames(game::LevelDataManager::kRecordFolder);
    // Stops the test before the index can run past the end of the folder listing, for example when
    // a record is absent from the shipped data.
    ASSERT_LT(chain::IndexOf(*map), static_cast<int>(names.size()));
    // The folder listing's order has to match the places IndexOf gives. A record added or renamed
    // so that the listing shifts makes the maps behind it read a neighbour's record, and shows up
    // here.
    EXPECT_EQ(names[static_cast<std::size_t>(chain::IndexOf(*map))], c.record) << "a map reads the record at its place";

    const chain::Map* next = chain::Next(*map);
    if (!c.next) {
        EXPECT_EQ(next, nullptr);
        return;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->title, c.next);
}

// The rows stand in chain order: the next title of each row is the title of the row below, down to
// APOCALYPSE HARD, which ends the chain. A map put in between needs the row before it changed as
// well. The four extreme maps set hard too, since extreme alone picks a normal map.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapChain,
    testing::Values(ChainCase{"Worlds", L::WORLDS, false, false, 1, "WORLDS", "Worlds", "VILLAGE"},
                    ChainCase{"Village", L::VILLAGE, false, false, 2, "VILLAGE", "Village", "CITY"},
                    ChainCase{"City", L::CITY, false, false, 3, "CITY", "City", "APOCALYPSE"},
                    ChainCase{"Apocalypse", L::APOCALYPSE, false, false, 4, "APOCALYPSE", "Apocalypse", "ALPHABET"},
                    ChainCase{"Alphabet", L::CITY, true, true, 5, "ALPHABET", "AlphabetExtreme", "BALLOON"},
                    ChainCase{"Balloon", L::VILLAGE, true, true, 6, "BALLOON", "BalloonExtreme", "PEOPLE"},
                    ChainCase{"People", L::WORLDS, true, true, 7, "PEOPLE", "PeopleExtreme", "BARRELS"},
                    ChainCase{"Barrels", L::APOCALYPSE, true, true, 8, "BARRELS", "BarrelsExtreme", "CITY HARD"},
                    ChainCase{"CityHard", L::CITY, true, false, 5, "CITY HARD", "CityHard", "VILLAGE HARD"},
                    ChainCase{"VillageHard", L::VILLAGE, true, false, 6, "VILLAGE HARD", "VillageHard", "WORLDS HARD"},
                    ChainCase{"WorldsHard", L::WORLDS, true, false, 7, "WORLDS HARD", "WorldsHard",
                              "APOCALYPSE HARD"},
                    ChainCase{"ApocalypseHard", L::APOCALYPSE, true, false, 8, "APOCALYPSE HARD", "ApocalypseHard",
                              nullptr}),
    startup_testing::CaseName{});

// A call that matches no row of the chain. The scene is checked even where no map is expected,
// because the two answers are independent: CITYHARD without the hard flag gives scene 5 but no
// map.
struct OffChainCase {
    const char* name;
    L level;
    bool hard, extreme;
    const char* title; // nullptr: no map
    int scene;
};

void PrintTo(const OffChainCase& c, std::ostream* os) { *os << c.name; }

class OffTheChain : public testing::TestWithParam<OffChainCase> {};

// The extreme flag counts on a hard map only; a hard level type is no map LoadLevel enters.
TEST_P(OffTheChain, CallsOutsideTheChainFindItsNearestMapOrNone) {
    const OffChainCase& c = GetParam();
    const chain::Map* map = chain::Entered(c.level, c.hard, c.extreme);
    if (c.title) {
        ASSERT_NE(map, nullptr);
        EXPECT_STREQ(map->title, c.title);
    } else {
        EXPECT_EQ(map, nullptr);
    }
    EXPECT_EQ(SceneController::SceneOf(c.level, c.hard), c.scene);
}

// With CITYHARD, the hard flag turns scene 5 into -1: a level type that is already hard has no
// hard scene of its own.
INSTANTIATE_TEST_SUITE_P(
    Calls, OffTheChain,
    testing::Values(OffChainCase{"ExtremeWithoutHardIsTheNormalMap", L::WORLDS, false, true, "WORLDS", 1},
                    OffChainCase{"TheStartScene", static_cast<L>(0), false, false, nullptr, 0},
                    OffChainCase{"AHardLevelTypeAsANormalMap", L::CITYHARD, false, false, nullptr, 5},
                    OffChainCase{"AHardLevelTypeAsAHardMap", L::CITYHARD, true, false, nullptr, -1}),
    startup_testing::CaseName{});

// Scenes off the chain play no map; a normal scene plays its map whatever the extreme flag;
// scenes 1 to 4 host the normal maps, 5 to 8 the hard and extreme ones.
TEST(MapChainScenes, OnlyScenesOneToEightPlayAMap) {
    for (int scene : {0, 9, 20, 22}) EXPECT_EQ(chain::Played(scene, false), nullptr) << scene;
    // Scene 3 gives CITY for either flag; the flag matters from scene 5 on, where two maps share a
    // scene.
    EXPECT_EQ(chain::Played(3, true), chain::Played(3, false));
    EXPECT_EQ(game::LevelDataManager::kLastChainScene, 8);
    // Runs one past both ends of the chain, so a bound that is off by one fails: 0 and 9 are
    // neither kind, 4 is the last normal scene and 5 the first hard one.
    for (int scene = 0; scene <= 9; ++scene) {
        EXPECT_EQ(chain::NormalScene(scene), scene >= 1 && scene <= 4) << scene;
        EXPECT_EQ(chain::HardScene(scene), scene >= 5 && scene <= 8) << scene;
    }
}

} // namespace
