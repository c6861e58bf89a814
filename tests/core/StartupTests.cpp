// Start-up and scene flow: session count, the three services, the hand-over to the first
// map, LoadLevel for every map variant, the development switch.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Managers/Initialize.h"
#include "core/Managers/MainMenuManager.h"
#include "core/Managers/SceneController.h"
#include "game/StartGame.h"
#include "platform/engine/SceneFile.h"
#include "rewards/AdsManager.h"
#include "rewards/RemoteDatas.h"
#include "tests/core/StartupFixture.h"

namespace {

using game::SceneController;
using L = SceneController::Levels;
using engine::Prefs;
using testing_support::kFrame;

// Loads a start scene built in code, advances the simulated clock and checks which scenes were
// loaded when and what was stored in the preferences. The fixture's constructor replaces the
// builder of scene 0. Scenes 1 to 8 get none, so loading one only adds an entry to `loads`. A test
// stores its preferences and changes the simulated services first, then calls LoadSceneNow(0) and
// steps time, because the start-up code acts on what it finds at that moment. The LoadLevel tests
// skip the start scene and call the static function directly.
class StartupTest : public startup_testing::GameTest {
protected:
    // The base has already built the services, so the subscription is in place before a test can
    // load a scene, and adsReadyAt holds the real time of the ready event.
    explicit StartupTest(bool development = false) : GameTest(development) {
        builders[0] = [this] { BuildStartScene(); };
        svc.ads().Initialised.Subscribe([this] { adsReadyAt = e.unscaledTime(); });
    }

    // Scene 0 as the game has it: sound manager, scene controller, start-up object.
    void BuildStartScene() {
        MakeSoundManager();
        auto* sc = e.CreateObject("SceneController");
        auto* clouds = e.CreateObject("Clouds", sc);
        auto* clouds2 = e.CreateObject("Clouds2", sc);
        // Both start inactive, so a cloud object found active after the load was switched on by
        // the start-up code.
        clouds->SetActive(false);
        clouds2->SetActive(false);
        auto* controller = sc->AddComponent<SceneController>();
        // The references are filled in after AddComponent has returned, so nothing the component
        // does inside that call can see them.
        controller->clouds = clouds;
        controller->clouds2 = clouds2;
        controller->isCustom = isCustom;
        auto* start = e.CreateObject("Initialize");
        auto* init = start->AddComponent<game::Initialize>();
        start->AddComponent<game::AdsManager>();
        start->AddComponent<game::RemoteDatas>();
        init->sceneController = controller;
        // One entry per build of scene 0; the last one belongs to the newest load.
        startScenes.push_back(sc);
    }

    // Objects already marked for destruction are left out, so a duplicate that has asked to be
    // destroyed does not count.
    int InitializeObjects() const {
        int n = 0;
        e.VisitAll([&](engine::Object& o) { n += o.GetComponent<game::Initialize>() && !o.IsMarkedForDestroy(); }, true);
        return n;
    }

    // Copied into the controller at each build, so a test has to set it before loading scene 0.
    bool isCustom = false;
    // Empty until the ads service reports ready, which keeps "never" apart from any real time.
    std::optional<double> adsReadyAt;
    std::vector<engine::Ref<engine::Object>> startScenes;
};

// ---------------- the hand-over to the first map ----------------

struct HandOverCase {
    const char* name;
    // Whether the AorB key exists before the start. Its value is 0 either way; the key's presence
    // is what tells a later run from a first one.
    bool hasAorB;
    bool menuOpen;
    // Expected loads of the first map: measured from the start scene's creation (false)
    // or from the ads-ready event (true), with the offset in seconds.
    std::vector<std::pair<bool, double>> mapLoads;
};

// The two stored keys choose the path: no AorB waits for the ads, AorB alone loads on two timers,
// and an open menu loads no map.
class HandOver : public StartupTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, LoadsTheFirstMapOnTheExpectedDelays) {
    const auto& c = GetParam();
    if (c.hasAorB) Prefs::SetInt("AorB", 0);
    if (c.menuOpen) Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    // No frame has been stepped since the load, so this is the time at which scene 0 was built.
    double created = e.unscaledTime();
    // Covers the longest case: ads ready after about 0.5 s plus a delay of 3 s gives a load at
    // about 3.5 s.
    Seconds(6);

    ASSERT_TRUE(adsReadyAt.has_value());
    std::vector<Load> maps;
    for (auto& l : loads)
        if (l.scene != 0) maps.push_back(l);
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(maps.size(), c.mapLoads.size());
    for (std::size_t i = 0; i < maps.size(); ++i) {
        EXPECT_EQ(maps[i].scene, 1);
        double anchor = c.mapLoads[i].first ? *adsReadyAt : created;
        // The 1e-9 below absorbs rounding in the summed frame times; a load that is really early
        // still fails.
        double after = maps[i].at - anchor;
        // Never earlier than the delay, and within the frame that passes it.
        EXPECT_GE(after, c.mapLoads[i].second - 1e-9) << "load " << i;
        EXPECT_LT(after, c.mapLoads[i].second + 2 * kFrame) << "load " << i;
    }
    EXPECT_TRUE(Prefs::HasKey("AorB"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("AorB", -1), 0);
}

// In LaterRunMenuLocked the map is loaded twice: 1 s after the scene was built, and again 1 s
// after the ads are ready, at about 1.5 s. The empty list of LaterRunMenuOpen demands that no map
// is loaded at all.
INSTANTIATE_TEST_SUITE_P(
    Runs, HandOver,
    ::testing::Values(HandOverCase{"FirstRun", false, false, {{true, 3.0}}},
                      HandOverCase{"LaterRunMenuLocked", true, false, {{false, 1.0}, {true, 1.0}}},
                      HandOverCase{"LaterRunMenuOpen", true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Brackets the two-second mark: at 1.95 s after the ready event the key is missing, at 2.05 s it
// is there. The map follows only at 3 s, so scene 0 is still the only load. The waiting loop ends
// because the settings give the simulated ads a delay of 0.5 s.
TEST_F(StartupTest, FirstRunWritesAorBOnlyTwoSecondsAfterAdsAreReady) {
    e.LoadSceneNow(0);
    while (!adsReadyAt) e.Step(kFrame);
    Seconds(1.95);
    EXPECT_FALSE(Prefs::HasKey("AorB"));
    EXPECT_EQ(LoadedScenes(), std::vector<int>{0});
    Seconds(0.1);
    EXPECT_TRUE(Prefs::HasKey("AorB"));
    EXPECT_EQ(LoadedScenes(), std::vector<int>{0});
}

// Exactly one of the two cloud objects is active: Clouds while the menu is locked, Clouds2 once it
// is open. CheckIfMainMenuOpened returns true while MainMenuOpen is stored as 0.
TEST_F(StartupTest, CloudsFollowTheMenuLock) {
    for (bool open : {false, true}) {
        Prefs::SetInt("MainMenuOpen", open ? 1 : 0);
        e.LoadSceneNow(0);
        // The second pass builds scene 0 again in the same engine, so only the last entry is the
        // current controller object.
        auto* sc = startScenes.back().Get();
        ASSERT_NE(sc, nullptr);
        EXPECT_EQ(sc->FindChild("Clouds")->activeSelf(), !open) << "menu open " << open;
        EXPECT_EQ(sc->FindChild("Clouds2")->activeSelf(), open) << "menu open " << open;
        EXPECT_EQ(SceneController::CheckIfMainMenuOpened(), !open);
    }
}

TEST_F(StartupTest, WithoutAdsReadyAFirstRunStaysOnTheStartScene) {
    // With the delay emptied the simulated ads never report ready. Eight seconds is well past the
    // 3.5 s at which a first run would otherwise load the map.
    simAds().config().initDelaySeconds.reset();
    e.LoadSceneNow(0);
    Seconds(8);
    EXPECT_EQ(LoadedScenes(), std::vector<int>{0});
    EXPECT_FALSE(Prefs::HasKey("AorB"));
}

TEST_F(StartupTest, SetsSixtyFramesPerSecond) {
    Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    // Read without stepping a frame, so the rate must already be set by the load itself.
    EXPECT_EQ(e.targetFrameRate, 60);
}

// ---------------- session count and the start-up object ----------------

struct SessionCase {
    // Empty means the key does not exist, as on a first start.
    std::optional<int> stored;
    int expected;
};

class SessionCount : public StartupTest, public ::testing::WithParamInterface<SessionCase> {};

// The count is the stored value plus one, with a missing key taken as 0: a stored 2 gives 3,
// written back and logged as "3____session".
TEST_P(SessionCount, CountsTheStartAndLogsIt) {
    const auto& c = GetParam();
    if (c.stored) Prefs::SetInt("session", *c.stored);
    Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    EXPECT_EQ(game::Initialize::sessionCount, c.expected);
    EXPECT_EQ(Prefs::GetInt("session"), c.expected);
    std::string want = std::to_string(c.expected) + "____session";
    int found = 0;
    // The comparison adds 1 or 0 per line, so a session logged twice fails as surely as one not
    // logged.
    for (auto& l : engine::Log::Captured()) found += l.level == engine::LogLevel::Warning && l.text == want;
    EXPECT_EQ(found, 1) << want;
}

INSTANTIATE_TEST_SUITE_P(Starts, SessionCount,
                         ::testing::Values(SessionCase{std::nullopt, 1}, SessionCase{2, 3}, SessionCase{4, 5}));

// Each load of scene 0 builds another start-up object, but the first one outlives its scene and
// the newcomers must go without counting a session or starting a service. The two stored keys keep
// the map away, so `loads` holds only the three visits to scene 0.
TEST_F(StartupTest, ASecondStartUpObjectDestroysItselfAndStartsNothing) {
    Prefs::SetInt("AorB", 0);
    Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    Seconds(2);
    auto* first = game::Initialize::instance.Get();
    auto* firstAds = game::AdsManager::instance.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Prefs::GetInt("session"), 1);

    // Back to the start scene, twice.
    for (int i = 0; i < 2; ++i) {
        e.LoadScene(0);
        // Two seconds is longer than the simulated ads and social delays, so a second start of
        // either would show in the call counts.
        Seconds(2);
    }
    EXPECT_EQ(game::Initialize::instance.Get(), first);
    EXPECT_EQ(game::AdsManager::instance.Get(), firstAds);
    EXPECT_EQ(InitializeObjects(), 1);
    EXPECT_EQ(Prefs::GetInt("session"), 1);
    EXPECT_EQ(game::Initialize::sessionCount, 1);
    EXPECT_EQ(simAds().calls().Count("Initialise"), 1);
    EXPECT_EQ(simSocial().calls().Count("Initialise"), 1);
    EXPECT_EQ(loads.size(), 3u);
}

// On an object of its own (no ads manager to keep it), the start-up object still outlives the
// start scene: the session is counted once.
TEST_F(StartupTest, TheStartUpObjectOnItsOwnOutlivesTheStartScene) {
    // Replaces the builder set by the constructor and has to come before the load.
    builders[0] = [this] { e.CreateObject("Initialize")->AddComponent<game::Initialize>(); };
    e.LoadSceneNow(0);
    auto* first = game::Initialize::instance.Get();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 2; ++i) {
        e.LoadScene(0);
        Frames(2);
    }
    EXPECT_EQ(game::Initialize::instance.Get(), first);
    EXPECT_EQ(InitializeObjects(), 1);
    EXPECT_EQ(Prefs::GetInt("session"), 1);
}

// Loading the scene starts nothing yet; the calls appear with the first step. The extra second
// lets the social start, with its latency of 0.2 s, finish before its state is read.
TEST_F(StartupTest, StartsTheThreeServicesOnItsFirstFrame) {
    e.deviceUniqueIdentifier = "device-42";
    Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    EXPECT_EQ(simAds().calls().Count("Initialise"), 0);
    e.Step(kFrame);
    EXPECT_EQ(simSocial().calls().Count("Initialise"), 1);
    EXPECT_EQ(simAds().sdkKey(), startup_testing::kSdkKey);
    EXPECT_EQ(simAds().userId(), "device-42");
    EXPECT_EQ(simAds().calls().Count("Initialise"), 1);
    EXPECT_TRUE(svc.eventAnalytics().IsInitialised());
    Seconds(1);
    EXPECT_TRUE(svc.social().IsInitialised());
    EXPECT_EQ(simSocial().activations(), 1);
    // The SDK key is handed to the ads service but must not appear in any captured log line.
    for (auto& l : engine::Log::Captured()) EXPECT_EQ(l.text.find(startup_testing::kSdkKey), std::string::npos);
}

// The settings request verbose logging in every test, so development mode alone decides the
// outcome here.
TEST_F(StartupTest, VerboseAdsLoggingStaysOffOutsideDevelopmentMode) {
    Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    e.Step(kFrame);
    EXPECT_FALSE(simAds().verboseLogging());
}

// The flag goes through the constructors because the services are built from it before a test body
// runs.
class DevelopmentStartupTest : public StartupTest {
protected:
    DevelopmentStartupTest() : StartupTest(true) {}
};

TEST_F(DevelopmentStartupTest, VerboseAdsLoggingInDevelopmentMode) {
    SKIP_WITHOUT_DEVELOPMENT_MODE();
    Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    e.Step(kFrame);
    EXPECT_TRUE(simAds().verboseLogging());
}

// Nothing is stored, so this is a first run: the map is due about 3.5 s after the load and falls
// within the five seconds.
TEST_F(StartupTest, AFailedSocialStartOnlyLogsAndStartUpGoesOn) {
    simSocial().config().failInitialisation = true;
    e.LoadSceneNow(0);
    Seconds(5);
    EXPECT_TRUE(engine::Log::Contains("Failed to Initialize the social platform SDK"));
    EXPECT_EQ(simSocial().activations(), 0);
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{0, 1}));
}

TEST_F(StartupTest, HideGameCallbackPausesAndResumesGameTime) {
    // An open menu keeps the hand-over from changing the scene while the pause is checked.
    Prefs::SetInt("MainMenuOpen", 1);
    e.LoadSceneNow(0);
    Seconds(1);
    ASSERT_TRUE(svc.social().IsInitialised());
    simSocial().SimulateGameShown(false);
    Seconds(0.5);
    EXPECT_EQ(e.timeScale(), 0);
    simSocial().SimulateGameShown(true);
    Seconds(0.5);
    EXPECT_EQ(e.timeScale(), 1);
}

// ---------------- LoadLevel ----------------

struct LoadLevelCase {
    const char* name;
    L level;
    bool isHard;
    // No case sets this without isHard, and the flag expected afterwards is the two combined.
    bool extreme;
    // Ordinary levels load the scene with the level's own number. Hard and extreme share scenes 5
    // to 8: city 5, village 6, worlds 7, apocalypse 8.
    int scene;
    // The number of the level itself, which differs from the scene in hard mode: hard city stores
    // 3 and loads scene 5.
    int stored;
    const char* music; // the background clip afterwards; "previous": unchanged
};

class LoadLevelTable : public StartupTest, public ::testing::WithParamInterface<LoadLevelCase> {};

TEST_P(LoadLevelTable, StoresFlagsLoadsTheSceneAndSwitchesMusic) {
    const auto& c = GetParam();
    auto* sfx = MakeSoundManager();
    engine::AudioClip previous;
    previous.name = "previous";
    // Long enough to be still playing after one frame, so the last check shows that the music was
    // not stopped.
    previous.length = 60;
    sfx->BGSource->clip = &previous;
    sfx->BGSource->Play();
    // Each flag starts at the opposite of what the call must leave.
    SceneController::hardModeActive = !c.isHard;
    SceneController::extremeModeActive = !(c.isHard && c.extreme);

    SceneController::LoadLevel(c.level, c.isHard, c.extreme);
    // The load is carried out within this frame; the active scene is read only afterwards.
    e.Step(kFrame);

    EXPECT_EQ(e.activeSceneNumber(), c.scene);
    EXPECT_EQ(Prefs::GetInt("LevelEnumIndex", -1), c.stored);
    EXPECT_EQ(static_cast<int>(SceneController::activeLevel()), c.stored);
    EXPECT_EQ(SceneController::hardModeActive, c.isHard);
    EXPECT_EQ(SceneController::extremeModeActive, c.isHard && c.extreme);
    ASSERT_NE(sfx->BGSource->clip, nullptr);
    EXPECT_EQ(sfx->BGSource->clip->name, c.music);
    EXPECT_TRUE(sfx->BGSource->isPlaying());
}

// Only worlds and village bring their own clip, in each mode. City and apocalypse leave whatever
// was playing.
INSTANTIATE_TEST_SUITE_P(
    Variants, LoadLevelTable,
    ::testing::Values(LoadLevelCase{"Worlds", L::WORLDS, false, false, 1, 1, "clip6"},
                      LoadLevelCase{"Village", L::VILLAGE, false, false, 2, 2, "clip7"},
                      LoadLevelCase{"City", L::CITY, false, false, 3, 3, "previous"},
                      LoadLevelCase{"Apocalypse", L::APOCALYPSE, false, false, 4, 4, "previous"},
                      LoadLevelCase{"AlphabetExtreme", L::CITY, true, true, 5, 3, "previous"},
                      LoadLevelCase{"BalloonExtreme", L::VILLAGE, true, true, 6, 2, "clip7"},
                      LoadLevelCase{"PeopleExtreme", L::WORLDS, true, true, 7, 1, "clip6"},
                      LoadLevelCase{"BarrelsExtreme", L::APOCALYPSE, true, true, 8, 4, "previous"},
                      LoadLevelCase{"HardCity", L::CITY, true, false, 5, 3, "previous"},
                      LoadLevelCase{"HardVillage", L::VILLAGE, true, false, 6, 2, "clip7"},
                      LoadLevelCase{"HardWorlds", L::WORLDS, true, false, 7, 1, "clip6"},
                      LoadLevelCase{"HardApocalypse", L::APOCALYPSE, true, false, 8, 4, "previous"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, LoadLevelWithSoundOffLeavesTheMusicAlone) {
    auto* sfx = MakeSoundManager();
    // The stored value is inverted: 1 is off and 0 is on. With sound on, the village would have
    // started clip7.
    Prefs::SetInt("EffectSound", 1);
    SceneController::LoadLevel(L::VILLAGE, false, false);
    e.Step(kFrame);
    EXPECT_EQ(e.activeSceneNumber(), 2);
    EXPECT_FALSE(sfx->BGSource->isPlaying());
}

TEST_F(StartupTest, LoadLevelZeroReturnsToTheStartSceneAndStopsTheMusic) {
    // Without its builder scene 0 stays empty, so the manager made here is the only one.
    builders.erase(0);
    auto* sfx = MakeSoundManager();
    sfx->CityBG();
    ASSERT_TRUE(sfx->BGSource->isPlaying());
    SceneController::LoadLevel(static_cast<L>(0), false, false);
    e.Step(kFrame);
    EXPECT_EQ(e.activeSceneNumber(), 0);
    EXPECT_FALSE(sfx->BGSource->isPlaying());
}

// No sound manager exists, so the music step has nothing to work on and must not stop the load.
TEST_F(StartupTest, LoadLevelWithoutASoundManagerStillLoads) {
    SceneController::LoadLevel(L::WORLDS, false, false);
    e.Step(kFrame);
    EXPECT_EQ(e.activeSceneNumber(), 1);
}

// Nothing is stored here: both getters have to supply their own defaults.
TEST_F(StartupTest, ActiveLevelDefaultsToWorlds) {
    EXPECT_EQ(SceneController::activeLevel(), L::WORLDS);
    EXPECT_EQ(SceneController::AorB(), 0);
}

// ---------------- the development switch ----------------

const std::vector<std::string> kCustomKeys = {
    "MainMenuOpen", "CompassOpened", "cityHardOpen", "cityOpen", "villagHardOpen", "villagOpen",
    "worldsOpen", "apocalypseOpen", "worldHardOpen", "ApocalypseHardOpen", "alphabetOpenedExtreme",
    "balloonOpenedExtreme", "peopleOpenedExtreme", "barrelsOpenedExtreme", "PinchTutorial", "InteractiveComplete"};

TEST_F(DevelopmentStartupTest, CustomSwitchOpensEverythingInDevelopmentMode) {
    SKIP_WITHOUT_DEVELOPMENT_MODE();
    isCustom = true;
    e.LoadSceneNow(0);
    // Read before any frame is stepped, so the load itself has to write all the keys.
    for (auto& k : kCustomKeys) EXPECT_EQ(Prefs::GetInt(k, -1), 1) << k;
    // The menu is now open: the start scene stays.
    Seconds(5);
    EXPECT_EQ(LoadedScenes(), std::vector<int>{0});
}

TEST_F(StartupTest, CustomSwitchDoesNothingOutsideDevelopmentMode) {
    isCustom = true;
    e.LoadSceneNow(0);
    for (auto& k : kCustomKeys) EXPECT_FALSE(Prefs::HasKey(k)) << k;
    // Worlds count as open even with no key stored, so this 1 does not come from the switch.
    EXPECT_EQ(game::MainMenuManager::isWorldsOpen(), 1);
}

} // namespace

// ---------------- the shipped start scene ----------------

namespace {

std::filesystem::path DataDir() { return testing_support::ShippedDataDir(); }

// Does not derive from GameTest, so no numbered scenes are registered by the fixture; StartGame
// sets the game up from the shipped data folder.
class ShippedStartScene : public testing_support::EngineTest {
protected:
    ShippedStartScene() : svc(startup_testing::Settings(), e) { game::ResetGameStatics(); }
    ~ShippedStartScene() override { game::ResetGameStatics(); }
    services::Services svc;
};

TEST_F(ShippedStartScene, StartsUpAndHandsOverToTheFirstMap) {
    // Kept in a variable to the end of the test, as the assets are read through it below.
    auto files = game::StartGame(e, svc, DataDir());
    ASSERT_EQ(e.activeSceneNumber(), 0);
    // These stop the test when an instance is missing, because the sound manager is dereferenced
    // right after.
    ASSERT_TRUE(game::Initialize::instance);
    ASSERT_TRUE(game::AdsManager::instance);
    ASSERT_TRUE(game::SFXManager::instance);
    ASSERT_TRUE(game::AudioManager::Instance);
    EXPECT_EQ(game::SFXManager::instance->SoundList.size(), 26u);
    EXPECT_EQ(files->assets().Folder<game::LevelDatasBase>("LevelDatas").size(), 12u);
    // Fresh install: both switches on before anything reads them.
    EXPECT_EQ(Prefs::GetInt("SoundOpened", -1), 1);
    EXPECT_EQ(Prefs::GetInt("EffectSound", -1), 0);
    EXPECT_EQ(Prefs::GetInt("VibrationOpened", -1), 1);
    EXPECT_TRUE(engine::Log::Contains("1____session"));

    while (!e.quitRequested() && e.activeSceneNumber() == 0 && e.unscaledTime() < 6) e.Step(kFrame);
    // The loop ends on a quit, on leaving scene 0 or after six seconds. AorB is written a second
    // before the map is requested, so it is stored by then.
    EXPECT_EQ(Prefs::GetInt("AorB", -1), 0);
    // The data folder may lack the first map. The start-up must then end in a fatal error that
    // names the scene.
    if (std::filesystem::exists(DataDir() / "scenes" / "scene1.json"))
        EXPECT_EQ(e.activeSceneNumber(), 1);
    else
        EXPECT_NE(e.fatalError().find("scene 1 cannot be loaded"), std::string::npos) << e.fatalError();
    // The same rule as in the built scene: the key stays out of the log on this path too.
    for (auto& l : engine::Log::Captured()) EXPECT_EQ(l.text.find(startup_testing::kSdkKey), std::string::npos);
}

} // namespace
