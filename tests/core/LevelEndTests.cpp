// The map chain: the next map's unlock five items before the end, the level end, the way on
// from the level-end panel with its all-clear flags, their catch-up at the menu, the home button.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MainMenuManager.h"
#include "core/Managers/ShopManager.h"
#include "missions/StoryCanvasManager.h"
#include "platform/engine/UiButton.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/Timing.h"

namespace {

using engine::Prefs;
using game::GameManager;
using game::SceneController;
using Levels = SceneController::Levels;

// These are stored keys, so their uneven spelling has to match exactly. They are listed in chain
// order: finishing the map of one key opens the key after it, from worldsOpen to
// ApocalypseHardOpen.
const char* const kOpenKeys[] = {"worldsOpen",         "villagOpen",           "cityOpen",
                                 "apocalypseOpen",     "alphabetOpenedExtreme", "balloonOpenedExtreme",
                                 "peopleOpenedExtreme", "barrelsOpenedExtreme", "cityHardOpen",
                                 "villagHardOpen",     "worldHardOpen",        "ApocalypseHardOpen"};

// The open keys that read 1.
std::set<std::string> OpenKeys() {
    // An unset key reads as 0 and is left out. Returning the whole set lets a test notice a
    // wrongly opened map as well as a missing one.
    std::set<std::string> out;
    for (const char* k : kOpenKeys)
        if (Prefs::GetInt(k, 0) == 1) out.insert(k);
    return out;
}

class LevelEnd : public startup_testing::GameTest {
protected:
    LevelEnd() {
        // Counts set through SetCount start at 113, past the last threshold of 100, so no find in
        // these tests crosses an area border.
        record.areaItemNumbers = {20, 45, 70, 100};
        record.prefNameForItems = "_t";
        record.TotalItemCountOnScene = 120;
        Prefs::SetInt("InteractiveComplete", 1); // keep the 15-item tutorial out
    }
    // The static points at a member of this fixture, so it is cleared before the member is
    // destroyed.
    ~LevelEnd() override { game::LevelDataManager::currentLevelData = nullptr; }

    // Loads a map scene with the controller, its two level-end panels and the cloud cover.
    void LoadMap(int scene, Levels type, bool extreme = false) {
        record.levelType = type;
        builders[scene] = [this] {
            // The sound manager outlives a scene change, so a test that loads two maps must not
            // create a second one.
            if (!game::SFXManager::instance) MakeSoundManager();
            gm = e.CreateObject("GameManager")->AddComponent<GameManager>();
            gm->nextMapPanel = panel = Hidden("NextMap");
            gm->nextMapExtremePanel = extremePanel = Hidden("NextMapExtreme");
            gm->cloudsOpening = clouds = Hidden("CloudsOpening");
        };
        // Record and mode flags are in place before the load, because the scene reads them while
        // it starts. Scenes 5 to 8 count as hard, and extreme is chosen separately since both
        // variants share those scenes.
        game::LevelDataManager::currentLevelData = &record;
        SceneController::extremeModeActive = extreme;
        SceneController::hardModeActive = scene >= 5;
        e.LoadSceneNow(scene);
    }
    engine::Object* Hidden(const char* name) {
        auto* o = e.CreateObject(name);
        o->SetActive(false);
        return o;
    }
    // The key is built from the record's suffix, here "TotalItemCount_t", and the count is stored
    // as a float.
    void SetCount(float v) { Prefs::SetFloat("TotalItemCount" + record.prefNameForItems, v); }
    // One call is one find and raises the saved count by 1, so a test that sets 118 reaches the
    // total of 120 with its second call.
    void Find() { gm->CollectableClicked("Item"); }
    // Counts the plays of a clip by name over the whole log, which lets a test tell a sound played
    // once from one that was repeated.
    static int Plays(const std::string& clip) {
        int n = 0;
        for (auto& p : engine::AudioListener::playLog()) n += p.clip == clip;
        return n;
    }
    static int LevelCompleteSounds() { return Plays("clip4"); }

    game::LevelDatasBase record;
    GameManager* gm = nullptr;
    engine::Object *panel = nullptr, *extremePanel = nullptr, *clouds = nullptr;
};

// ---------------- the unlock five items before the end ----------------

struct UnlockCase {
    const char* name;
    Levels type;
    // Two maps of the chain share each hard level type, so the flags already open tell which of
    // them is being played.
    std::vector<const char*> before; // open keys already 1
    std::vector<const char*> opened; // keys the last five finds set
};

class NextMapUnlock : public LevelEnd, public testing::WithParamInterface<UnlockCase> {};

TEST_P(NextMapUnlock, SetsTheSuccessorsFlagFromTotalMinusFive) {
    const UnlockCase& c = GetParam();
    for (const char* k : c.before) Prefs::SetInt(k, 1);
    auto expected = OpenKeys();
    // The level type's number doubles as the scene number here.
    LoadMap(static_cast<int>(c.type), c.type);
    // The total is 120 and the unlock starts at 120 - 5 = 115. From 113 the first find gives 114,
    // where nothing may change, and the second gives 115.
    SetCount(113);
    Find();
    EXPECT_EQ(OpenKeys(), expected) << "114 is six before the end";
    Find();
    for (const char* k : c.opened) expected.insert(k);
    EXPECT_EQ(OpenKeys(), expected) << "at 115";
    // The flags are cleared again so that the find to 116 has to set them anew. This shows that
    // the rule is "115 or more" and not "exactly 115".
    for (const char* k : c.opened) Prefs::SetInt(k, 0);
    Find();
    EXPECT_EQ(OpenKeys(), expected) << "and again at 116";
}

// Each hard type is tried with no flag and with either one, and CITYHARD also with both. No flag
// opens nothing, and both flags open both successors at once.
INSTANTIATE_TEST_SUITE_P(
    Chain, NextMapUnlock,
    testing::Values(UnlockCase{"Worlds", Levels::WORLDS, {}, {"villagOpen"}},
                    UnlockCase{"Village", Levels::VILLAGE, {}, {"cityOpen"}},
                    UnlockCase{"City", Levels::CITY, {}, {"apocalypseOpen"}},
                    UnlockCase{"Apocalypse", Levels::APOCALYPSE, {}, {"alphabetOpenedExtreme"}},
                    UnlockCase{"CityHardAlone", Levels::CITYHARD, {}, {}},
                    UnlockCase{"Alphabet", Levels::CITYHARD, {"alphabetOpenedExtreme"}, {"balloonOpenedExtreme"}},
                    UnlockCase{"HardCity", Levels::CITYHARD, {"cityHardOpen"}, {"villagHardOpen"}},
                    UnlockCase{"CityHardBoth", Levels::CITYHARD, {"alphabetOpenedExtreme", "cityHardOpen"},
                               {"balloonOpenedExtreme", "villagHardOpen"}},
                    UnlockCase{"VillageHardAlone", Levels::VILLAGEHARD, {}, {}},
                    UnlockCase{"Balloon", Levels::VILLAGEHARD, {"balloonOpenedExtreme"}, {"peopleOpenedExtreme"}},
                    UnlockCase{"HardVillage", Levels::VILLAGEHARD, {"villagHardOpen"}, {"worldHardOpen"}},
                    UnlockCase{"WorldsHardAlone", Levels::WORLDSHARD, {}, {}},
                    UnlockCase{"People", Levels::WORLDSHARD, {"peopleOpenedExtreme"}, {"barrelsOpenedExtreme"}},
                    UnlockCase{"HardWorlds", Levels::WORLDSHARD, {"worldHardOpen"}, {"ApocalypseHardOpen"}},
                    UnlockCase{"ApocalypseHardAlone", Levels::APOCALYPSEHARD, {}, {}},
                    UnlockCase{"Barrels", Levels::APOCALYPSEHARD, {"barrelsOpenedExtreme"}, {"cityHardOpen"}}),
    startup_testing::CaseName{});

// ---------------- the level end ----------------

struct EndCase {
    const char* name;
    int scene;
    Levels type;
    bool extreme;
    int panel; // 0 none, 1 next map, 2 next extreme map
};

class LevelEndPanel : public LevelEnd, public testing::WithParamInterface<EndCase> {};

TEST_P(LevelEndPanel, TheLastFindShowsItsPanel) {
    const EndCase& c = GetParam();
    LoadMap(c.scene, c.type, c.extreme);
    // The first find reaches 119 and must show nothing. The second reaches 120, the full total.
    SetCount(118);
    Find();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(extremePanel->activeSelf());
    EXPECT_EQ(LevelCompleteSounds(), 0);

    Find();
    EXPECT_EQ(panel->activeSelf(), c.panel == 1);
    EXPECT_EQ(extremePanel->activeSelf(), c.panel == 2);
    // Exactly one play is expected at once, and the same number half a second later, so the
    // delayed part of the level end must not play the sound again.
    EXPECT_EQ(LevelCompleteSounds(), c.panel ? 1 : 0);
    // The map's buttons go with the panel; with no panel the map stays as it was.
    EXPECT_EQ(gm->isMouseOverPurchasePanel, c.panel != 0);
    Seconds(0.5);
    EXPECT_EQ(LevelCompleteSounds(), c.panel ? 1 : 0);
}

// The Alphabet and HardCity rows share scene 5 and the level type. Only the extreme flag differs,
// and it decides between the two panels. The hard Apocalypse is the end of the chain and has no
// panel.
INSTANTIATE_TEST_SUITE_P(Maps, LevelEndPanel,
                         testing::Values(EndCase{"City", 3, Levels::CITY, false, 1},
                                         EndCase{"Worlds", 1, Levels::WORLDS, false, 1},
                                         EndCase{"ApocalypseLeadsToExtreme", 4, Levels::APOCALYPSE, false, 2},
                                         EndCase{"Alphabet", 5, Levels::CITYHARD, true, 2},
                                         EndCase{"Barrels", 8, Levels::APOCALYPSEHARD, true, 2},
                                         EndCase{"HardCity", 5, Levels::CITYHARD, false, 1},
                                         EndCase{"HardApocalypseEndsNothing", 8, Levels::APOCALYPSEHARD, false, 0}),
                         startup_testing::CaseName{});

TEST_F(LevelEnd, LeavingTheMapDuringTheLevelEndsDelaysIsHarmless) {
    LoadMap(3, Levels::CITY);
    SetCount(119);
    Find();
    ASSERT_TRUE(panel->activeSelf());
    // The map is unloaded while the delayed steps of its level end are still pending. The 0.6 s
    // that follow go past the half second after which those steps are due.
    e.LoadSceneNow(0);
    Seconds(0.6);
    EXPECT_EQ(game::GameManager::Instance.Get(), nullptr);
}

TEST_F(LevelEnd, AfterItsDelaysTheLevelEndPlaysTheConfettiAndClosesAnOpenInterior) {
    LoadMap(3, Levels::CITY);
    auto* houses = e.CreateObject("HouseUI")->AddComponent<game::HouseUI>();
    game::HouseUI::Instance.Reset(houses); // as the area set-up does
    int closes = 0, confetti = 0;
    // Both buttons get the same counting handler, so a total of 2 means one press each or a double
    // press of one.
    for (auto* button : {&houses->house1BackButton, &houses->house2BackButton}) {
        auto* b = e.CreateObject("Back")->AddComponent<engine::Button>();
        b->onClick.AddListener([&closes] { ++closes; });
        button->Reset(b);
    }
    auto sub = game::StoryCanvasManager::confettiPlay.Subscribe([&confetti] { ++confetti; });
    SetCount(119);
    Find();
    // At 0.3 s neither effect may have happened, and at 0.5 s both must have. Checking only at the
    // end would miss a level end without its delay.
    Seconds(0.3);
    EXPECT_EQ(confetti, 0);
    EXPECT_EQ(closes, 0);
    Seconds(0.2);
    sub.Unsubscribe(); // the handler holds this test's locals; the event is static
    EXPECT_EQ(confetti, 1);
    EXPECT_EQ(closes, 2) << "both back buttons are pressed";
}

TEST_F(LevelEnd, TheLevelEndClosesAnOpenCompass) {
    LoadMap(3, Levels::CITY);
    auto* shop = e.CreateObject("Shop")->AddComponent<game::ShopManager>();
    // The compass starts out active, so finding it inactive shows that the level end closed it.
    shop->_compass = e.CreateObject("Compass");
    SetCount(119);
    Find();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(shop->_compass->activeSelf());
}

// The clouds close for half a second before the next map or the start scene loads.
TEST_F(LevelEnd, TheWayOnAndTheWayHomeWaitHalfASecondBehindTheClouds) {
    LoadMap(1, Levels::WORLDS);
    // The map's own load is dropped from the record, so that only loads caused by the button are
    // seen.
    loads.clear();
    gm->MoveToVillageScene();
    // The all-clear flag is written at the moment the clouds have closed, which makes it a usable
    // mark for the end of the wait.
    EXPECT_TRUE(testing_support::FirstHeldAt(
        testing_support::SecondsUntil(e, [&] { return Prefs::GetInt("worldsAllClear", 0) == 1; }), 0.5));

    // A second map in the same test gets a new controller and new clouds, and the fixture's
    // pointers now refer to those.
    LoadMap(2, Levels::VILLAGE);
    Frames(1);
    loads.clear();
    gm->MovetoMainCor();
    EXPECT_TRUE(clouds->activeSelf());
    // The way home sets no flag to wait for, so here the first recorded load marks the end of the
    // half second.
    EXPECT_TRUE(testing_support::FirstHeldAt(testing_support::SecondsUntil(e, [&] { return !loads.empty(); }), 0.5));
    EXPECT_EQ(LoadedScenes(), std::vector<int>{0});
}

// ---------------- the level-end panel's button ----------------

struct NextSceneCase {
    const char* name;
    int scene;
    bool extreme;
    const char* allClear;
    // With -1 the test stops before the checks of level and modes, so the later fields of such a
    // row have no effect.
    int next; // -1: nothing is loaded
    Levels level;
    bool hard, extremeAfter;
};

class NextScene : public LevelEnd, public testing::WithParamInterface<NextSceneCase> {};

TEST_P(NextScene, MarksTheMapAllClearAndEntersTheNext) {
    const NextSceneCase& c = GetParam();
    // The record type is WORLDS in each case on purpose. The results differ all the same, so the
    // way on has to follow from the scene number and the extreme flag.
    LoadMap(c.scene, Levels::WORLDS, c.extreme);
    loads.clear();
    gm->MoveToVillageScene();
    EXPECT_TRUE(clouds->activeSelf());
    EXPECT_EQ(Prefs::GetInt(c.allClear, 0), 0) << "not before the clouds have closed";
    Seconds(1);
    EXPECT_EQ(Prefs::GetInt(c.allClear, 0), 1);
    const char* const allClearKeys[] = {"worldsAllClear",   "villageAllClear",     "cityAllClear",
                                        "apocalypseAllClear", "alphabetAllClear",  "ballonsAllClear",
                                        "peopleAllClear",   "barrelsAllClear",     "cityHardAllClear",
                                        "villageHardAllClear", "worldsHardAllClear", "apocalypseHardAllClear"};
    // The flags are 0 or 1, so their sum is the number of maps marked. Together with the check
    // above, a sum of 1 means that no other map was marked.
    int set = 0;
    for (const char* k : allClearKeys) set += Prefs::GetInt(k, 0);
    EXPECT_EQ(set, 1) << "one flag only";
    // The last map still gets its all-clear flag, but no scene may load after it.
    if (c.next < 0) {
        EXPECT_TRUE(loads.empty());
        return;
    }
    EXPECT_EQ(LoadedScenes(), std::vector<int>{c.next});
    EXPECT_EQ(SceneController::activeLevel(), c.level);
    EXPECT_EQ(SceneController::hardModeActive, c.hard);
    EXPECT_EQ(SceneController::extremeModeActive, c.extremeAfter);
}

// Extreme maps run through scenes 5 to 8 first. Barrels then leads back to scene 5 with extreme
// switched off, which starts the hard maps over the same scenes.
INSTANTIATE_TEST_SUITE_P(
    Chain, NextScene,
    testing::Values(NextSceneCase{"Worlds", 1, false, "worldsAllClear", 2, Levels::VILLAGE, false, false},
                    NextSceneCase{"Village", 2, false, "villageAllClear", 3, Levels::CITY, false, false},
                    NextSceneCase{"City", 3, false, "cityAllClear", 4, Levels::APOCALYPSE, false, false},
                    NextSceneCase{"Apocalypse", 4, false, "apocalypseAllClear", 5, Levels::CITY, true, true},
                    NextSceneCase{"Alphabet", 5, true, "alphabetAllClear", 6, Levels::VILLAGE, true, true},
                    NextSceneCase{"Balloon", 6, true, "ballonsAllClear", 7, Levels::WORLDS, true, true},
                    NextSceneCase{"People", 7, true, "peopleAllClear", 8, Levels::APOCALYPSE, true, true},
                    NextSceneCase{"Barrels", 8, true, "barrelsAllClear", 5, Levels::CITY, true, false},
                    NextSceneCase{"HardCity", 5, false, "cityHardAllClear", 6, Levels::VILLAGE, true, false},
                    NextSceneCase{"HardVillage", 6, false, "villageHardAllClear", 7, Levels::WORLDS, true, false},
                    NextSceneCase{"HardWorlds", 7, false, "worldsHardAllClear", 8, Levels::APOCALYPSE, true, false},
                    NextSceneCase{"HardApocalypse", 8, false, "apocalypseHardAllClear", -1, Levels::WORLDS, true,
                                  false}),
    startup_testing::CaseName{});

// ---------------- the catch-up at the menu ----------------

struct CatchUpCase {
    const char* allClear;
    const char* opened; // nullptr: opens nothing
};

class MenuCatchUp : public LevelEnd, public testing::WithParamInterface<CatchUpCase> {};

TEST_P(MenuCatchUp, AnAllClearMapOpensItsSuccessorWhenTheMenuStarts) {
    const CatchUpCase& c = GetParam();
    Prefs::SetInt("worldsOpen", 0); // rewritten at every menu start
    Prefs::SetInt(c.allClear, 1);
    // The catch-up happens in the menu's own start, so the scene needs nothing except the menu
    // manager.
    builders[0] = [this] { e.CreateObject("MainMenu")->AddComponent<game::MainMenuManager>(); };
    e.LoadSceneNow(0);
    // Exactly one step of the chain is made up: worldsAllClear opens villagOpen and not cityOpen.
    // The first map is open in each case.
    std::set<std::string> expected{"worldsOpen"};
    if (c.opened) expected.insert(c.opened);
    EXPECT_EQ(OpenKeys(), expected);
}

// The last row opens nothing, since no map follows the hard Apocalypse, so only worldsOpen remains
// in the set.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MenuCatchUp,
    testing::Values(CatchUpCase{"worldsAllClear", "villagOpen"}, CatchUpCase{"villageAllClear", "cityOpen"},
                    CatchUpCase{"cityAllClear", "apocalypseOpen"},
                    CatchUpCase{"apocalypseAllClear", "alphabetOpenedExtreme"},
                    CatchUpCase{"alphabetAllClear", "balloonOpenedExtreme"},
                    CatchUpCase{"ballonsAllClear", "peopleOpenedExtreme"},
                    CatchUpCase{"peopleAllClear", "barrelsOpenedExtreme"},
                    CatchUpCase{"barrelsAllClear", "cityHardOpen"}, CatchUpCase{"cityHardAllClear", "villagHardOpen"},
                    CatchUpCase{"villageHardAllClear", "worldHardOpen"},
                    CatchUpCase{"worldsHardAllClear", "ApocalypseHardOpen"},
                    CatchUpCase{"apocalypseHardAllClear", nullptr}),
    [](const testing::TestParamInfo<CatchUpCase>& i) { return std::string(i.param.allClear); });

// ---------------- the home button ----------------

TEST_F(LevelEnd, HomeButtonReturnsToTheStartSceneKeepingTheMapAndItsModes) {
    // The active level is set by hand because LoadMap loads the scene directly and leaves it
    // alone. It keeps the plain VILLAGE, while the record carries VILLAGEHARD.
    SceneController::activeLevel(Levels::VILLAGE);
    LoadMap(6, Levels::VILLAGEHARD);
    game::SFXManager::instance->FarmBG();
    // Fatal check that music is playing, as its silence later would otherwise prove nothing.
    ASSERT_TRUE(game::SFXManager::instance->BGSource->isPlaying());
    auto* sound = e.CreateObject("HomeSound")->AddComponent<engine::AudioSource>();
    sound->clip = clips[0].get();
    gm->_homeButtonSound = sound;
    loads.clear();

    gm->MovetoMainCor();
    // Sound and clouds react in the same call, while the scene change waits. The full second below
    // leaves ample room for the half-second delay.
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(clouds->activeSelf());
    Seconds(1);
    EXPECT_EQ(LoadedScenes(), std::vector<int>{0});
    EXPECT_FALSE(game::SFXManager::instance->BGSource->isPlaying());
    // Going home must not reset the hard flag or the level, unlike the way on, which sets both for
    // the next map.
    EXPECT_TRUE(SceneController::hardModeActive);
    EXPECT_EQ(SceneController::activeLevel(), Levels::VILLAGE);
}

} // namespace
