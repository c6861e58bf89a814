// The player on the shipped WORLDS: a full chest meter opened (the free chest, then a video
// for each other one) and the level end at the last item; and the ends of the other maps of the
// chain, each played out from a save with its last items left.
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
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/TapAndCollectItems.h"
#include "game/StartGame.h"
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
        if (!dataDir.empty()) fs::remove_all(dataDir);
    }

    // From the start-up into WORLDS with the ads layer ready, then WORLDS again over the save
    // `prepare` writes (given the map's items).
    void Reach(const std::function<void(const std::vector<game::TapAndCollectItems*>&)>& prepare) {
        ASSERT_NO_FATAL_FAILURE(StartIntoWorlds(dataDir.empty() ? testing_support::ShippedDataDir() : dataDir));
        Seconds(1.5);
        Prefs::SetInt("FirstTutComplete", 1);
        Prefs::SetInt("MainMenuOpen", 1); // the top bar's chest and home buttons show
        prepare(e.FindObjectsOfType<game::TapAndCollectItems>(true));
        e.LoadSceneNow(1);
    }

    // From the start-up into the map LoadLevel(level, isHard, extreme) enters, then that map
    // again over a save where a new player knows the tutorials and `prepare` has set the items.
    void ReachMap(game::SceneController::Levels level, bool isHard, bool extreme,
                  const std::function<void(const std::vector<game::TapAndCollectItems*>&)>& prepare) {
        ASSERT_NO_FATAL_FAILURE(StartIntoWorlds());
        for (const char* learnt : {"FirstTutComplete", "DragTutorial", "ZoomTutorial", "PinchTutorial",
                                   "InteractiveComplete", "MainMenuOpen"})
            Prefs::SetInt(learnt, 1);
        const int scene = game::SceneController::SceneOf(level, isHard);
        for (int visit = 0; visit < 2; ++visit) {
            game::SceneController::LoadLevel(level, isHard, extreme);
            e.Step(kFrame);
            ASSERT_EQ(e.activeSceneNumber(), scene);
            Seconds(1.5);
            if (visit == 0) prepare(e.FindObjectsOfType<game::TapAndCollectItems>(true));
        }
    }

    // A copy of the shipped data without the next map's scene, for the game Reach starts.
    void WithoutSceneTwo() {
        dataDir = fs::temp_directory_path() / ("chest-skill-data-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::copy(testing_support::ShippedDataDir(), dataDir, fs::copy_options::recursive);
        fs::remove(dataDir / "scenes" / "scene2.json");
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

// Every item of the map found but the `left` nearest plain ones of its first area, and every
// area open (the reveals are not what these tests are about).
void AllButSomeFound(const std::vector<game::TapAndCollectItems*>& items, engine::Engine& e, int left) {
    auto* setUp = e.FindObjectOfType<game::LevelDataManager>();
    auto* record = game::LevelDataManager::currentLevelData;
    ASSERT_TRUE(setUp && record && !setUp->currentLevelAreas.empty());
    const engine::Object* area0 = &setUp->currentLevelAreas.front()->object();
    const engine::Vec3 eye = e.mainCamera()->transform().position();
    std::vector<game::TapAndCollectItems*> plain;
    for (auto* item : items)
        if (!item->isTutorialItem && item->object().activeInHierarchy() && item->object().IsChildOf(area0))
            plain.push_back(item);
    ASSERT_GE(static_cast<int>(plain.size()), left);
    auto distance = [&](game::TapAndCollectItems* item) {
        auto d = (item->transform().position() - eye).xy();
        return d.x * d.x + d.y * d.y;
    };
    std::sort(plain.begin(), plain.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
    plain.resize(left);
    int found = 0;
    for (auto* item : items)
        if (std::find(plain.begin(), plain.end(), item) == plain.end()) {
            item->IsFoundedSelf(1);
            ++found;
        }
    ASSERT_EQ(found + left, record->TotalItemCountOnScene) << "the map's items and its record disagree";
    Prefs::SetFloat("TotalItemCount" + record->prefNameForItems, static_cast<float>(found));
    Prefs::SetInt("AreaCount" + record->prefNameForItems, static_cast<int>(setUp->currentLevelAreas.size()) - 1);
}

struct MapEndCase {
    const char* name;
    game::SceneController::Levels level;
    bool isHard, extreme;
    const char* title;      // as the player names it
    const char* ownOpenKey; // set when the map was entered
    const char* allClearKey;
    const char* nextOpenKey; // none at the chain's end
    int nextScene; // 0: the chain ends here
    const char* nextTitle;
};

class MapEnd : public WorldsPlayer, public testing::WithParamInterface<MapEndCase> {};

// Five finds before the end the next map opens; the last find shows the level-end panel, whose
// button marks the map all-clear and enters the next one. The chain's last map ends with no
// panel, and the player stops there.
TEST_P(MapEnd, ThePlayerFindsTheLastItemsAndGoesOnAlongTheChain) {
    const auto& c = GetParam();
    Prefs::SetInt(c.ownOpenKey, 1);
    constexpr int kLeft = 6;
    ReachMap(c.level, c.isHard, c.extreme, [this](auto& items) { AllButSomeFound(items, e, kLeft); });
    ASSERT_FALSE(HasFatalFailure());
    const int total = game::LevelDataManager::currentLevelData->TotalItemCountOnScene;
    const int scene = e.activeSceneNumber();
    PlayUntil([&] { return e.activeSceneNumber() != scene; }, 120);

    EXPECT_EQ(SaidStartingWith("map finished: " + std::string(c.title) + " (" + std::to_string(total) + " items, "), 1)
        << AllSaid();
    if (c.nextOpenKey) {
        EXPECT_EQ(Prefs::GetInt(c.nextOpenKey, 0), 1) << AllSaid();
    }
    if (c.nextScene == 0) {
        ASSERT_TRUE(player->stopped()) << AllSaid();
        EXPECT_EQ(*player->stopped(), "the chain is finished");
        EXPECT_EQ(e.activeSceneNumber(), scene);
        EXPECT_FALSE(Said("panel shown: level end")) << AllSaid();
        EXPECT_EQ(Prefs::GetInt(c.allClearKey, 0), 0) << "the last map is never left";
        return;
    }
    EXPECT_EQ(e.activeSceneNumber(), c.nextScene) << AllSaid();
    EXPECT_EQ(Prefs::GetInt(c.allClearKey, 0), 1);
    // The next map counts its own finds.
    const std::string tenth = "found 10 of 60 items";
    PlayUntil([&] { return Said(tenth); }, 60);
    EXPECT_TRUE(Said("map started: " + std::string(c.nextTitle))) << AllSaid();
    EXPECT_TRUE(Said(tenth)) << AllSaid();
    EXPECT_FALSE(player->stopped()) << *player->stopped() << AllSaid();
}

using L = game::SceneController::Levels;
INSTANTIATE_TEST_SUITE_P(
    Chain, MapEnd,
    testing::Values(MapEndCase{"NormalApocalypseIntoTheExtremeMaps", L::APOCALYPSE, false, false, "APOCALYPSE",
                               "apocalypseOpen", "apocalypseAllClear", "alphabetOpenedExtreme", 5, "ALPHABET"},
                    MapEndCase{"ExtremeBarrelsIntoTheHardMaps", L::APOCALYPSE, true, true, "BARRELS",
                               "barrelsOpenedExtreme", "barrelsAllClear", "cityHardOpen", 5, "CITY HARD"},
                    MapEndCase{"HardCityIntoHardVillage", L::CITY, true, false, "CITY HARD", "cityHardOpen",
                               "cityHardAllClear", "villagHardOpen", 6, "VILLAGE HARD"},
                    MapEndCase{"HardApocalypseEndsTheChain", L::APOCALYPSE, true, false, "APOCALYPSE HARD",
                               "ApocalypseHardOpen", "apocalypseHardAllClear", nullptr, 0, ""}),
    [](const testing::TestParamInfo<MapEndCase>& info) { return std::string(info.param.name); });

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
