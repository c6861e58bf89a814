// The player on a shipped map with houses, every map item found and every area open: it brings
// each house into view, goes in, finds the interior's items and comes out, up to the map's total.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Managers/HouseUI.h"
#include "core/Managers/SceneController.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Prefs.h"
#include "tests/app/ShippedPlayer.h"

namespace {

using engine::Prefs;
using testing_support::kFrame;
using Levels = game::SceneController::Levels;

// A map with houses: its level, scene, record name, item total, last area and house items.
struct HouseMap {
    const char* name;
    Levels level;
    int scene;
    const char* record;
    float total;
    int lastArea;
    int houseItems;
    bool house2;
};

class HousePlayer : public testing_support::ShippedPlayer, public testing::WithParamInterface<HouseMap> {
protected:
    // From the start-up into the map with every item outside the houses found, all areas open
    // and the hints learnt; the houses' items are left.
    void ReachWithOnlyTheHousesLeft(const HouseMap& m) {
        ASSERT_NO_FATAL_FAILURE(StartIntoWorlds());
        Seconds(1.5);
        game::SceneController::activeLevel(m.level);
        e.LoadSceneNow(m.scene);
        int left = 0;
        for (auto* item : e.FindObjectsOfType<game::TapAndCollectItems>(true)) {
            if (item->isHouseItem || item->isHouseItem2) ++left;
            else item->IsFoundedSelf(1);
        }
        ASSERT_EQ(left, m.houseItems);
        for (const char* key : {"FirstTutComplete", "MainMenuOpen", "InteractiveComplete", "justOnceForInterTut",
                                "DragTutorial", "ZoomTutorial"})
            Prefs::SetInt(key, 1);
        std::string record = m.record;
        Prefs::SetFloat("TotalItemCount" + record, m.total - static_cast<float>(left));
        Prefs::SetInt("AreaCount" + record, m.lastArea);
        Prefs::SetInt("CloudSave" + record, m.lastArea);
        e.LoadSceneNow(m.scene);
    }
};

// The interiors' furniture guards some of the items: the player uses it to finish each house.
TEST_P(HousePlayer, WithOnlyTheHousesLeftFindsEveryHouseItemUpToTheMapsTotal) {
    const HouseMap& m = GetParam();
    ReachWithOnlyTheHousesLeft(m);
    std::string key = std::string("TotalItemCount") + m.record;
    PlayUntil([&] { return Prefs::GetFloat(key, 0) >= m.total; }, 240);
    EXPECT_EQ(Prefs::GetFloat(key, 0), m.total) << AllSaid();
    std::vector<const char*> lines{"house 1 entered", "house 1 complete"};
    if (m.house2) lines.insert(lines.end(), {"house 2 entered", "house 2 complete"});
    for (const char* line : lines) EXPECT_TRUE(Said(line)) << line << "\n" << AllSaid();
    auto* houses = game::HouseUI::Instance.Get();
    ASSERT_NE(houses, nullptr);
    EXPECT_EQ(houses->House1Completed(), 1);
    if (m.house2) {
        EXPECT_EQ(houses->House2Completed(), 1);
    }
    // Each closes itself at its first completion, under its own key (house 1's ends in 2).
    Seconds(2);
    EXPECT_EQ(Prefs::GetInt("backButtonControl2", 0), 1);
    if (m.house2) {
        EXPECT_EQ(Prefs::GetInt("backButtonControl1", 0), 1);
    }
}

// The furniture of the interiors: every piece on the player's road used and said once, and a
// later run on the same save (the houses complete, what the pieces hid found) says none again.
TEST_P(HousePlayer, UsesEveryPieceOfFurnitureOnceAndALaterRunSaysNoneAgain) {
    const HouseMap& m = GetParam();
    ReachWithOnlyTheHousesLeft(m);
    std::vector<std::string> furniture;
    e.VisitAll([&](engine::Object& o) {
        if (o.parent() && o.parent()->name() == "Furniture") furniture.push_back(o.name());
    }, true);
    ASSERT_FALSE(furniture.empty());
    std::string key = std::string("TotalItemCount") + m.record;
    PlayUntil([&] { return Prefs::GetFloat(key, 0) >= m.total; }, 240);
    PlayUntil([] { return false; }, 1); // the last piece's answer said
    for (const auto& name : furniture)
        EXPECT_EQ(std::count(said.begin(), said.end(), "scenery used: " + name), 1) << name << "\n" << AllSaid();

    player.reset();
    said.clear();
    // The level end may have entered the next map (a hard one after APOCALYPSE); the later run
    // comes back to this map the way the game enters it, as a normal map.
    game::SceneController::activeLevel(m.level);
    game::SceneController::hardModeActive = false;
    game::SceneController::extremeModeActive = false;
    e.LoadSceneNow(m.scene);
    PlayUntil([&] { return e.activeSceneNumber() != m.scene; }, 20);
    for (const auto& name : furniture) EXPECT_FALSE(Said("scenery used: " + name)) << name << "\n" << AllSaid();
}

INSTANTIATE_TEST_SUITE_P(Maps, HousePlayer,
                         testing::Values(HouseMap{"Village", Levels::VILLAGE, 2, "Village", 250, 3, 16, true},
                                         HouseMap{"City", Levels::CITY, 3, "City", 120, 2, 8, false},
                                         HouseMap{"Apocalypse", Levels::APOCALYPSE, 4, "Apocalypse", 100, 2, 8, false}),
                         [](const testing::TestParamInfo<HouseMap>& info) { return std::string(info.param.name); });

} // namespace
