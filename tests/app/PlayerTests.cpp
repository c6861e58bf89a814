#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/lib/MainJob.h"
#include "tests/support/EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"

namespace fs = std::filesystem;

namespace {

// Runs the main job on the shipped data with a save of its own; keeps what it printed.
class MainJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HO_DATA_DIR", testing_support::ShippedDataDir().c_str(), 1);
        save_ = fs::temp_directory_path() / ("ho-player-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(save_);
        engine::Log::SetSink(nullptr);
    }
    void TearDown() override {
        fs::remove_all(save_);
        engine::Log::UseStderr();
    }

    app::JobResult Run(double seconds = 0, std::optional<int> stopAtFinds = std::nullopt) {
        app::Options o;
        o.saveDir = save_;
        o.seconds = seconds;
        o.stopAtFinds = stopAtFinds;
        std::FILE* out = std::tmpfile();
        auto r = app::RunMainJob(o, out);
        std::rewind(out);
        printed_.clear();
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) printed_ += buf;
        std::fclose(out);
        return r;
    }
    float StoredFloat(const std::string& key) {
        engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(save_ / "save.db"));
        float v = engine::Prefs::GetFloat(key, -1);
        engine::Prefs::Close();
        return v;
    }
    int StoredInt(const std::string& key) {
        engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(save_ / "save.db"));
        int v = engine::Prefs::GetInt(key, -1);
        engine::Prefs::Close();
        return v;
    }

    fs::path save_;
    std::string printed_;
};

TEST_F(MainJobTest, PlaysWorldsToItsFirstAreaUnlockAndASecondRunResumes) {
    // Up to the first area unlock, stopped in its frame.
    auto first = Run(600, 40);
    EXPECT_EQ(first.exitCode, 0) << printed_;
    EXPECT_EQ(first.stopReason, "stopped at 40 finds") << printed_;
    EXPECT_EQ(first.progress.scene, 1);
    EXPECT_EQ(first.progress.found, 40) << printed_;
    EXPECT_EQ(first.progress.areasOpen, 2);
    EXPECT_NE(printed_.find("map started: WORLDS"), std::string::npos);
    EXPECT_NE(printed_.find("found 10 of 238 items"), std::string::npos);
    EXPECT_NE(printed_.find("area 2 unlocked"), std::string::npos);
    EXPECT_NE(printed_.find("summary:"), std::string::npos);
    // A fresh save: the start scene offers the calendar's first day and the timed reward, and
    // the player takes both before the game hands over to WORLDS.
    auto calendar = printed_.find("] calendar: +1 magnifier\n");
    auto timed = printed_.find("] timed reward: +5 diamonds\n");
    auto worlds = printed_.find("map started: WORLDS");
    EXPECT_LT(calendar, worlds) << printed_;
    EXPECT_LT(timed, worlds) << printed_;
    // On WORLDS the player spends its tools when stuck, and once out of them watches a video.
    auto used = printed_.find("] magnifier used\n", worlds);
    auto video = printed_.find("] video: ", worlds);
    EXPECT_NE(used, std::string::npos) << printed_;
    EXPECT_NE(video, std::string::npos) << printed_;
    EXPECT_LT(used, video) << printed_;
    EXPECT_GE(first.progress.videosWatched, 2) << "the timed reward's and one on WORLDS";
    EXPECT_GE(first.progress.rewardsGranted, 3);
    EXPECT_NE(printed_.find("  videos        " + std::to_string(first.progress.videosWatched) + " watched\n"),
              std::string::npos)
        << printed_;
    EXPECT_NE(printed_.find("  rewards       " + std::to_string(first.progress.rewardsGranted) + " granted\n"),
              std::string::npos)
        << printed_;
    // The save holds the grants and the completed claims.
    EXPECT_EQ(StoredInt("Diamond"), first.progress.diamonds);
    EXPECT_EQ(StoredInt("MagnifyingGlassCount"), first.progress.magnifiers);
    EXPECT_EQ(StoredInt("CompassCount"), first.progress.compasses);
    EXPECT_GE(first.progress.diamonds, 5);
    EXPECT_EQ(StoredInt("DayNumberTick0"), 1);
    EXPECT_EQ(StoredInt("ButtonState"), 0);
    EXPECT_EQ(StoredInt("Next_Reward_Index"), 1);

    // A new player is taken through every tutorial on the way.
    for (const char* tutorial : {"first", "drag hint", "zoom hint", "interactive objects"}) {
        EXPECT_NE(printed_.find(std::string("tutorial shown: ") + tutorial), std::string::npos) << tutorial << printed_;
        EXPECT_NE(printed_.find(std::string("tutorial done: ") + tutorial), std::string::npos) << tutorial << printed_;
    }
    for (const char* flag : {"FirstTutComplete", "DragTutorial", "ZoomTutorial", "InteractiveComplete"})
        EXPECT_EQ(StoredInt(flag), 1) << flag;

    // The stories opening at 3 and 23 finds are solved and claimed, in this order.
    std::size_t at = 0;
    for (const char* line : {"case 1 opened", "case 1 solved", "case 1 claimed", "case 2 opened", "case 2 solved",
                             "case 2 claimed"}) {
        std::size_t next = printed_.find(line, at);
        EXPECT_NE(next, std::string::npos) << line << printed_;
        if (next != std::string::npos) at = next;
    }
    EXPECT_EQ(printed_.find("case 3"), std::string::npos) << printed_;
    EXPECT_EQ(StoredInt("StoryCountWorlds"), 2);
    EXPECT_EQ(StoredInt("ProgressCurrentCaseWorlds"), 2);
    for (const char* story : {"Korvanel", "ColorfulRooster"}) {
        std::string s = story;
        EXPECT_EQ(StoredInt(s + "Storyqww"), 1) << story;
        EXPECT_EQ(StoredInt(s + "StorydoneeeWorlds"), 1) << story;
        EXPECT_EQ(StoredInt(s + "CasesaddWorlds"), 1) << story;
    }

    // Every piece of scenery of the first area is used on the way, the tutorial's too, each once.
    for (const char* piece : {"Cow", "Haystack", "Scarecrow", "Wheelbarrow", "Mailbox", "Fountain", "Bench", "Sheep",
                              "RedBalloon"}) {
        std::string line = std::string("] scenery used: ") + piece + "\n";
        auto at = printed_.find(line);
        EXPECT_NE(at, std::string::npos) << piece << printed_;
        if (at != std::string::npos) {
            EXPECT_EQ(printed_.find(line, at + 1), std::string::npos) << piece;
        }
    }

    // What the save holds is what the player found.
    EXPECT_EQ(StoredFloat("TotalItemCountWorlds"), 40.0f);
    EXPECT_EQ(StoredInt("AreaCountWorlds"), 1);
    // The first extra area opened the main menu, so the next start stays in it: the player
    // reads every card once, enters WORLDS through its card and plays on from 40.
    auto second = Run(60);
    EXPECT_EQ(second.exitCode, 0) << printed_;
    EXPECT_NE(printed_.find("resuming with 40 of 238 items found"), std::string::npos) << printed_;
    at = 0;
    for (const char* line : {"] menu: WORLDS open 40/238\n", "] menu: VILLAGE locked 0/250\n",
                             "] menu: APOCALYPSE HARD locked 0/60\n", "] entering WORLDS from the menu\n",
                             "] map started: WORLDS\n"}) {
        std::size_t next = printed_.find(line, at);
        EXPECT_NE(next, std::string::npos) << line << printed_;
        if (next != std::string::npos) at = next;
    }
    EXPECT_EQ(printed_.find("menu: WORLDS open", printed_.find("menu: WORLDS open") + 1), std::string::npos)
        << "each card once a visit" << printed_;
    EXPECT_EQ(second.progress.scene, 1);
    EXPECT_GT(second.progress.found, 40) << printed_;
    EXPECT_EQ(StoredFloat("TotalItemCountWorlds"), static_cast<float>(second.progress.found));
    EXPECT_EQ(printed_.find("tutorial shown"), std::string::npos) << printed_;
    for (const char* told : {"case 1 ", "case 2 "})
        EXPECT_EQ(printed_.find(told), std::string::npos) << "the save's cases are not news" << printed_;
}

TEST_F(MainJobTest, ACaseOpenedInOneRunIsThereToSolveInTheNext) {
    // The first case opens at the third find; the player cannot drag to it before the drag hint.
    Run(20);
    ASSERT_NE(printed_.find("case 1 opened"), std::string::npos) << printed_;
    ASSERT_EQ(printed_.find("case 1 solved"), std::string::npos) << printed_;
    EXPECT_EQ(StoredInt("KorvanelStoryqww"), 1);
    EXPECT_EQ(StoredInt("KorvanelStorydoneeeWorlds"), 0);

    auto second = Run(120); // the player would go on to the level end
    EXPECT_EQ(second.exitCode, 0) << printed_;
    EXPECT_EQ(printed_.find("case 1 opened"), std::string::npos) << printed_;
    EXPECT_NE(printed_.find("case 1 solved"), std::string::npos) << printed_;
    EXPECT_NE(printed_.find("case 1 claimed"), std::string::npos) << printed_;
    EXPECT_NE(printed_.find("case 2 claimed"), std::string::npos) << printed_;
    EXPECT_GE(StoredInt("ProgressCurrentCaseWorlds"), 2);
}

TEST_F(MainJobTest, TheLastClaimOfTheMapIsSaidWithItsTwoCompasses) {
    // A save with every case of the map solved and all but the last claimed.
    const char* stories[] = {"Korvanel", "ColorfulRooster", "DancingCactus", "DragonMan", "NoodleBirds", "PyramidAlien",
                             "StolenStatue", "TacoBus", "MexicianMusicians", "MonalisaCase", "PinyataGirl",
                             "ThiefWithGiantHat"};
    fs::create_directories(save_);
    engine::Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(save_ / "save.db"));
    for (const char* story : stories) {
        std::string s = story;
        engine::Prefs::SetInt(s + "Storyqww", 1);
        engine::Prefs::SetInt(s + "StorydoneeeWorlds", 1);
        engine::Prefs::SetInt(s + "CaseWorlds", 1);
        if (s == "ThiefWithGiantHat") continue;
        engine::Prefs::SetInt(s + "CasesaddWorlds", 1);
        engine::Prefs::SetInt(s + "CaseCompWorlds", 1);
    }
    engine::Prefs::SetInt("StoryCountWorlds", 12);
    engine::Prefs::SetInt("allStoriesOpenWorlds", 1);
    engine::Prefs::SetInt("ProgressCurrentCaseWorlds", 11);
    engine::Prefs::Close();

    Run(60);
    EXPECT_NE(printed_.find("case 12 claimed"), std::string::npos) << printed_;
    EXPECT_NE(printed_.find("all cases claimed: +2 compasses"), std::string::npos) << printed_;
    EXPECT_EQ(printed_.find("case 1 "), std::string::npos) << "the save's claims are not news" << printed_;
    EXPECT_EQ(StoredInt("ProgressCurrentCaseWorlds"), 12);
    EXPECT_EQ(StoredInt("ThiefWithGiantHatCasesaddWorlds"), 1);
}

TEST_F(MainJobTest, ASceneOfChoiceNeedsDevelopmentMode) {
    app::Options o;
    o.saveDir = save_;
    o.scene = 20;
    std::FILE* out = std::tmpfile();
    auto r = app::RunMainJob(o, out);
    std::fclose(out);
    // The shipped settings leave development mode off.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.frames, 0u);
}

TEST_F(MainJobTest, AnUnreadableSaveNamesTheFile) {
    fs::create_directories(save_ / "save.db"); // a folder where the file should be: moved aside
    auto r = Run(1);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(printed_.find("the save file was damaged"), std::string::npos) << printed_;
    bool kept = false;
    for (auto& entry : fs::directory_iterator(save_))
        if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) kept = true;
    EXPECT_TRUE(kept);
}

} // namespace
