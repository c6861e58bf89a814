// The game stopped at a moment of the chain and started again on its save, as a second run of
// the main job does: the player resumes, finishes that map and enters the next one (the chain's
// last map: the chain is finished).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/SimulatedPlayer.h"
#include "game/StartGame.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/app/ShippedPlayer.h"

namespace fs = std::filesystem;

namespace {

using engine::Prefs;
using testing_support::kFrame;

// The chain in order: the card's title, the map's open flag, its record's name and total.
struct ChainMap {
    const char* title;
    const char* openKey;
    const char* record;
    int total;
};
constexpr ChainMap kChain[] = {
    {"WORLDS", "worldsOpen", "Worlds", 238},
    {"VILLAGE", "villagOpen", "Village", 250},
    {"CITY", "cityOpen", "City", 120},
    {"APOCALYPSE", "apocalypseOpen", "Apocalypse", 100},
    {"ALPHABET", "alphabetOpenedExtreme", "Alphabet", 60},
    {"BALLOON", "balloonOpenedExtreme", "Balloon", 60},
    {"PEOPLE", "peopleOpenedExtreme", "People", 60},
    {"BARRELS", "barrelsOpenedExtreme", "Barrels", 60},
    {"CITY HARD", "cityHardOpen", "CityHard", 60},
    {"VILLAGE HARD", "villagHardOpen", "VillageHard", 60},
    {"WORLDS HARD", "worldHardOpen", "WorldsHard", 60},
    {"APOCALYPSE HARD", "ApocalypseHardOpen", "ApocalypseHard", 60},
};
constexpr int kLastMap = static_cast<int>(std::size(kChain)) - 1;

// One run of the game on the save: its own engine and services, the start scene first.
struct GameRun {
    GameRun() : svc(startup_testing::Settings(), engine) {
        game::ResetGameStatics();
        files = game::StartGame(engine, svc, testing_support::ShippedDataDir());
        player = std::make_unique<app::SimulatedPlayer>(engine, [this](const std::string& l) { said.push_back(l); });
    }
    ~GameRun() {
        player.reset();
        game::ResetGameStatics();
    }

    // Plays until `done` holds, the player stops or `seconds` of game time pass.
    void PlayUntil(const std::function<bool()>& done, double seconds) {
        double until = engine.time() + seconds;
        while (engine.time() < until && !player->stopped() && !done()) {
            player->BeforeFrame();
            engine.Step(kFrame);
            player->AfterFrame();
        }
    }
    bool Said(const std::string& line) const { return std::find(said.begin(), said.end(), line) != said.end(); }
    // When a line starting with `prefix` was first said (its index), or -1.
    int FirstSaid(const std::string& prefix) const {
        for (std::size_t i = 0; i < said.size(); ++i)
            if (said[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    std::string AllSaid() const {
        std::string all;
        for (auto& l : said) all += l + "\n";
        return all;
    }

    engine::Engine engine;
    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
    std::unique_ptr<app::SimulatedPlayer> player;
    std::vector<std::string> said;
};

// Where the first run stops: `after` seconds of game time after the player said a line
// starting with `line` on map `map` of the chain, while `notYet` has not been said.
struct StopCase {
    const char* name;
    int map;
    const char* line;
    double after;
    const char* notYet; // empty: nothing to check
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class Resume : public ::testing::TestWithParam<StopCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ho-resume-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Log::SetSink(nullptr);
        engine::Log::StartCapture();
        Open();
    }
    void TearDown() override {
        Prefs::Close();
        engine::Log::StopCapture();
        engine::Log::UseStderr();
        fs::remove_all(dir_);
    }
    void Open() { Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(dir_ / "save.db")); }
    // The game stops (its last frame committed) and a new process opens the save.
    void Restart() {
        Prefs::Close();
        Open();
    }

    // A player who reached map `map` along the chain: the maps before it finished, it open,
    // the tutorials learnt on the first map.
    static void ArrivedAt(int map) {
        if (map == 0) return;
        for (int m = 0; m <= map; ++m) Prefs::SetInt(kChain[m].openKey, 1);
        for (int m = 0; m < map; ++m)
            Prefs::SetFloat(std::string("TotalItemCount") + kChain[m].record, static_cast<float>(kChain[m].total));
        for (const char* learnt : {"FirstTutComplete", "DragTutorial", "ZoomTutorial", "PinchTutorial",
                                   "InteractiveComplete", "justOnceForInterTut", "MainMenuOpen"})
            Prefs::SetInt(learnt, 1);
    }

    fs::path dir_;
};

TEST_P(Resume, TheSecondRunFinishesTheMapAndEntersTheNext) {
    const StopCase& c = GetParam();
    const ChainMap& map = kChain[c.map];
    ArrivedAt(c.map);
    {
        GameRun first;
        const std::string started = std::string("map started: ") + map.title;
        double seenAt = -1;
        first.PlayUntil([&] {
            if (seenAt < 0 && first.Said(started) && first.FirstSaid(c.line) > first.FirstSaid(started))
                seenAt = first.engine.time();
            return seenAt >= 0 && first.engine.time() >= seenAt + c.after;
        }, 900);
        ASSERT_GE(seenAt, 0) << "never said " << c.line << "\n" << first.AllSaid();
        ASSERT_FALSE(first.player->stopped()) << *first.player->stopped() << "\n" << first.AllSaid();
        if (*c.notYet) {
            ASSERT_EQ(first.FirstSaid(c.notYet), -1) << "stopped too late\n" << first.AllSaid();
        }
    }
    Restart();
    GameRun second;
    const std::string finished = std::string("map finished: ") + map.title + " (";
    if (c.map == kLastMap) {
        second.PlayUntil([] { return false; }, 900);
        ASSERT_TRUE(second.player->stopped()) << second.AllSaid();
        EXPECT_EQ(*second.player->stopped(), "the chain is finished") << second.AllSaid();
        EXPECT_NE(second.FirstSaid(finished), -1) << second.AllSaid();
        return;
    }
    const std::string next = std::string("map started: ") + kChain[c.map + 1].title;
    second.PlayUntil([&] { return second.Said(next); }, 900);
    EXPECT_TRUE(second.Said(next)) << (second.player->stopped() ? *second.player->stopped() : "") << "\n"
                                   << second.AllSaid();
    // Stopped on the level-end panel, the map is full and the next map's card open: the
    // second run goes straight on to it.
    if (std::string(c.line) != "panel shown: level end") {
        EXPECT_NE(second.FirstSaid(finished), -1) << second.AllSaid();
    }
    EXPECT_EQ(Prefs::GetFloat(std::string("TotalItemCount") + map.record, 0), static_cast<float>(map.total));
}

INSTANTIATE_TEST_SUITE_P(
    Chain, Resume,
    testing::Values(
        StopCase{"WorldsAtTwentyFinds", 0, "found 20 of 238 items", 0, ""},
        StopCase{"WorldsMidAreaReveal", 0, "area 2 unlocked", 4, "area 2 revealed"},
        StopCase{"WorldsMidStoryReveal", 0, "case 2 solved", 0.5, "case 2 claimed"},
        StopCase{"WorldsInsideHouseOne", 0, "house 1 entered", 0.5, "house 1 left"},
        StopCase{"WorldsOnTheChestScreen", 0, "chest opened: ", 0, ""},
        StopCase{"WorldsOnTheLevelEndPanel", 0, "panel shown: level end", 0, ""},
        StopCase{"VillageWithACaseOpen", 1, "case 3 opened", 0, "case 3 solved"},
        StopCase{"VillageInsideHouseTwo", 1, "house 2 entered", 0.5, "house 2 left"},
        StopCase{"VillageAtTwoHundredFinds", 1, "found 200 of 250 items", 0, ""},
        StopCase{"CityWithCaseFourOpen", 2, "case 4 opened", 0, "case 4 solved"},
        StopCase{"CityMidAreaReveal", 2, "area 2 unlocked", 4, "area 2 revealed"},
        StopCase{"ApocalypseInsideHouseOne", 3, "house 1 entered", 0.5, "house 1 left"},
        StopCase{"AlphabetAtThirtyFinds", 4, "found 30 of 60 items", 0, ""},
        StopCase{"BalloonAtTenFinds", 5, "found 10 of 60 items", 0, ""},
        StopCase{"PeopleNearItsEnd", 6, "found 50 of 60 items", 12, ""},
        StopCase{"BarrelsAtFortyFinds", 7, "found 40 of 60 items", 0, ""},
        StopCase{"CityHardAtTwentyFinds", 8, "found 20 of 60 items", 0, ""},
        StopCase{"VillageHardAtFiftyFinds", 9, "found 50 of 60 items", 0, ""},
        StopCase{"WorldsHardAtTenFinds", 10, "found 10 of 60 items", 0, ""},
        StopCase{"ApocalypseHardAtThirtyFinds", 11, "found 30 of 60 items", 0, ""}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

} // namespace
