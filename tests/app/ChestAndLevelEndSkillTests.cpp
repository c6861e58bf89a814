// The player on the shipped WORLDS: a full chest meter opened (the free chest, then a video
// for each other one) and the level end at the last item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/lib/SimulatedPlayer.h"
#include "core/Managers/GameManager.h"
#include "core/StartGame.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"
#include "rewards/AdsManager.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/RewardManager.h"
#include "tests/app/ShippedPlayer.h"

namespace fs = std::filesystem;

namespace {

using engine::Prefs;
using testing_support::kFrame;

class WorldsPlayer : public testing_support::ShippedPlayer {
protected:
    ~WorldsPlayer() override {
        if (!dataDir.empty()) {
            unsetenv("HO_DATA_DIR");
            fs::remove_all(dataDir);
        }
    }

    // From the start-up into WORLDS with the ads layer ready, then WORLDS again over the save
    // `prepare` writes (given the map's items).
    void Reach(const std::function<void(const std::vector<game::TapAndCollectItems*>&)>& prepare) {
        files = game::StartGame(e, svc, dataDir.empty() ? testing_support::ShippedDataDir() : dataDir);
        while (e.activeSceneNumber() != 1 && e.unscaledTime() < 6) e.Step(kFrame);
        ASSERT_EQ(e.activeSceneNumber(), 1);
        Seconds(1.5);
        Prefs::SetInt("FirstTutComplete", 1);
        Prefs::SetInt("MainMenuOpen", 1); // the top bar's chest and home buttons show
        prepare(e.FindObjectsOfType<game::TapAndCollectItems>(true));
        e.LoadSceneNow(1);
    }

    // A copy of the shipped data with a scene 2 of its own, found by the player through HO_DATA_DIR.
    // The shipped data without the next map's scene.
    void WithoutSceneTwo() {
        dataDir = fs::temp_directory_path() / ("chest-skill-data-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::copy(testing_support::ShippedDataDir(), dataDir, fs::copy_options::recursive);
        fs::remove(dataDir / "scenes" / "scene2.json");
        setenv("HO_DATA_DIR", dataDir.c_str(), 1);
    }

    // Plays until the chest screen has opened and closed again; whether it opened.
    bool PlayOneVisit(const engine::Object& screen, double seconds) {
        bool opened = false;
        PlayUntil([&] {
            opened = opened || screen.activeInHierarchy();
            return opened && !screen.activeInHierarchy();
        }, seconds);
        return opened;
    }
    fs::path dataDir;
};

// ---- The chest ----

TEST_F(WorldsPlayer, AtAFullMeterTakesTheFreeChestThenWatchesAVideoForEachOther) {
    Reach([](auto&) {
        Prefs::SetInt("ChestRewardReady", 1);
        Prefs::SetInt("ChestRewardProgress", 25);
    });
    auto* meter = game::ChestRewardManager::instance.Get();
    ASSERT_NE(meter, nullptr);
    engine::Object* screen = meter->chests.at(0)->chestRewardPanel.Get();
    EXPECT_TRUE(PlayOneVisit(*screen, 30)) << AllSaid();
    EXPECT_FALSE(screen->activeInHierarchy()) << "the screen closes after the third chest" << AllSaid();
    // The rows (20 diamonds, 2 compasses, 2 magnifiers) are dealt in any order.
    EXPECT_TRUE(Said("chest opened: +20 diamonds")) << AllSaid();
    EXPECT_TRUE(Said("chest opened: +2 compasses")) << AllSaid();
    EXPECT_TRUE(Said("chest opened: +2 magnifiers")) << AllSaid();
    EXPECT_EQ(SaidStartingWith("chest opened"), 3) << AllSaid();
    EXPECT_EQ(player->progress().videosWatched, 2) << "the free chest needs none";
    EXPECT_EQ(Prefs::GetInt("ChestRewardedFreeJustOnce", 0), 1);
    EXPECT_EQ(Prefs::GetInt("ChestRewardProgress", -1), 0);
}

TEST_F(WorldsPlayer, ChestVideosThatDoNotComeLeaveTheChestsClosedAndTheScreenByItsExit) {
    Reach([](auto&) {
        Prefs::SetInt("ChestRewardReady", 1);
        Prefs::SetInt("ChestRewardProgress", 25);
        Prefs::SetInt("ChestRewardedFreeJustOnce", 1);
    });
    svc.simulatedAds()->config().displayFailureRate = 1.0;
    auto* meter = game::ChestRewardManager::instance.Get();
    engine::Object* screen = meter->chests.at(0)->chestRewardPanel.Get();
    EXPECT_TRUE(PlayOneVisit(*screen, 40)) << AllSaid();
    EXPECT_FALSE(screen->activeInHierarchy()) << AllSaid();
    EXPECT_EQ(SaidStartingWith("chest opened"), 0) << AllSaid();
    for (auto& chest : meter->chests) EXPECT_FALSE(chest->isOpened);
    EXPECT_EQ(meter->openedChestCount, 0);
}

// ---- The level end ----

// Every item of WORLDS found but one in the first view; all areas open.
void AllButOneFound(const std::vector<game::TapAndCollectItems*>& items, engine::Camera& cam) {
    game::TapAndCollectItems* last = nullptr;
    float best = 1e9f;
    for (auto* item : items) {
        auto d = (item->transform().position() - cam.transform().position()).xy();
        float dist = d.x * d.x + d.y * d.y;
        bool plain = !item->isTutorialItem && item->object().parent()->name() == "Area0" &&
                     item->object().activeSelf();
        if (plain && dist < best) {
            best = dist;
            last = item;
        }
    }
    ASSERT_NE(last, nullptr);
    for (auto* item : items)
        if (item != last) item->IsFoundedSelf(1);
    Prefs::SetFloat("TotalItemCountWorlds", static_cast<float>(items.size() - 1));
    Prefs::SetInt("AreaCountWorlds", 3);
}

TEST_F(WorldsPlayer, AtTheLastItemStopsNamingTheNextMapWhileItsSceneIsNotBuilt) {
    WithoutSceneTwo();
    Reach([this](auto& items) { AllButOneFound(items, *e.mainCamera()); });
    PlayUntil([] { return false; }, 30);
    ASSERT_TRUE(player->stopped()) << AllSaid();
    EXPECT_EQ(*player->stopped(), "level end: next map VILLAGE (scene 2) is not built yet") << AllSaid();
    EXPECT_TRUE(Said("panel shown: level end")) << AllSaid();
    EXPECT_EQ(e.activeSceneNumber(), 1);
    EXPECT_EQ(Prefs::GetInt("worldsAllClear", 0), 0) << "the button was not pressed";
}

TEST_F(WorldsPlayer, AtTheLastItemPressesTheLevelEndButtonAndEntersTheNextMap) {
    Reach([this](auto& items) { AllButOneFound(items, *e.mainCamera()); });
    PlayUntil([this] { return e.activeSceneNumber() == 2; }, 30);
    EXPECT_EQ(e.activeSceneNumber(), 2) << AllSaid();
    EXPECT_EQ(SaidStartingWith("map finished: WORLDS (238 items, "), 1) << AllSaid();
    EXPECT_EQ(Prefs::GetInt("worldsAllClear", 0), 1);
    EXPECT_EQ(Prefs::GetInt("villagOpen", 0), 1);
}

} // namespace
