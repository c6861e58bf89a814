// The player names the map being played by the game's flags, as the chain table titles it, and
// knows the chain's last map.
#include <gtest/gtest.h>

#include "app/lib/skills/MapTitles.h"
#include "core/Managers/SceneController.h"
#include "core/MapChain.h"

namespace {

using game::SceneController;

class MapTitles : public testing::Test {
protected:
    ~MapTitles() override { SetFlags(false, false); }
    static void SetFlags(bool hard, bool extreme) {
        SceneController::hardModeActive = hard;
        SceneController::extremeModeActive = extreme;
    }
};

TEST_F(MapTitles, EachMapOfTheChainByItsFlagsAndOnlyTheLastAsTheLast) {
    for (const game::chain::Map& map : game::chain::kMaps) {
        SCOPED_TRACE(map.title);
        SetFlags(map.isHard(), map.isExtreme());
        EXPECT_EQ(app::skills::CurrentMapTitle(map.scene), map.title);
        EXPECT_EQ(app::skills::PlayingLastMap(map.scene), std::string(map.title) == "APOCALYPSE HARD");
    }
}

// A hard scene is entered as its hard or its extreme map only; scenes off the chain by number.
TEST_F(MapTitles, AHardSceneWithoutTheHardFlagAndScenesOffTheChainGoByNumber) {
    SetFlags(false, false);
    EXPECT_EQ(app::skills::CurrentMapTitle(8), "scene 8");
    EXPECT_FALSE(app::skills::PlayingLastMap(8));
    EXPECT_EQ(app::skills::CurrentMapTitle(20), "scene 20");
    SetFlags(true, true);
    EXPECT_EQ(app::skills::CurrentMapTitle(8), "BARRELS");
    EXPECT_FALSE(app::skills::PlayingLastMap(8));
}

} // namespace
