// The player on the shipped VILLAGE with every map item found and every area open: it brings
// each house into view, goes in, finds the interior's items and comes out, up to the map's total.
#include <gtest/gtest.h>

#include "core/Managers/HouseUI.h"
#include "core/Managers/SceneController.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Prefs.h"
#include "tests/app/ShippedPlayer.h"

namespace {

using engine::Prefs;
using testing_support::kFrame;

class VillagePlayer : public testing_support::ShippedPlayer {
protected:
    // From the start-up into VILLAGE with every item outside the houses found, all areas open
    // and the hints learnt; the houses' items are left.
    void ReachWithOnlyTheHousesLeft() {
        files = game::StartGame(e, svc, testing_support::ShippedDataDir());
        while (e.activeSceneNumber() != 1 && e.unscaledTime() < 6) e.Step(kFrame);
        ASSERT_EQ(e.activeSceneNumber(), 1);
        Seconds(1.5);
        game::SceneController::activeLevel(game::SceneController::Levels::VILLAGE);
        e.LoadSceneNow(2);
        int left = 0;
        for (auto* item : e.FindObjectsOfType<game::TapAndCollectItems>(true)) {
            if (item->isHouseItem || item->isHouseItem2) ++left;
            else item->IsFoundedSelf(1);
        }
        ASSERT_EQ(left, 16);
        for (const char* key : {"FirstTutComplete", "MainMenuOpen", "InteractiveComplete", "justOnceForInterTut",
                                "DragTutorial", "ZoomTutorial"})
            Prefs::SetInt(key, 1);
        Prefs::SetFloat("TotalItemCountVillage", 250.0f - static_cast<float>(left));
        Prefs::SetInt("AreaCountVillage", 3);
        Prefs::SetInt("CloudSaveVillage", 3);
        e.LoadSceneNow(2);
    }
};

TEST_F(VillagePlayer, WithOnlyTheHousesLeftFindsBothHousesItemsUpToTheMapsTotal) {
    ReachWithOnlyTheHousesLeft();
    PlayUntil([&] { return Prefs::GetFloat("TotalItemCountVillage", 0) >= 250; }, 240);
    EXPECT_EQ(Prefs::GetFloat("TotalItemCountVillage", 0), 250.0f) << AllSaid();
    for (const char* line : {"house 1 entered", "house 1 complete", "house 2 entered", "house 2 complete"})
        EXPECT_TRUE(Said(line)) << line << "\n" << AllSaid();
    auto* houses = game::HouseUI::Instance.Get();
    ASSERT_NE(houses, nullptr);
    EXPECT_EQ(houses->House1Completed(), 1);
    EXPECT_EQ(houses->House2Completed(), 1);
    // Both close themselves at their first completion, each under its own key.
    Seconds(2);
    EXPECT_EQ(Prefs::GetInt("backButtonControl2", 0), 1);
    EXPECT_EQ(Prefs::GetInt("backButtonControl1", 0), 1);
}

} // namespace
