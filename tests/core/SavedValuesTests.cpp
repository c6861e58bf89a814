// What the game reads from a save it did not write that way (two games on one save, a changed
// key suffix, an edited save): a map's found count that disagrees with its found flags is taken
// from the flags as the map is set up, and a value the game never writes is reset where it is
// read; each with one warning naming the key.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/TapAndCollectItems.h"
#include "game/StartGame.h"
#include "missions/StoryManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "tests/core/StartupFixture.h"

namespace {

using engine::Prefs;

struct CountCase {
    const char* name;
    int flags;    // items of the map found, by their flags
    float stored; // the stored count
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class SavedValues : public testing_support::EngineTest {
protected:
    SavedValues() : svc(startup_testing::Settings(), e) { game::ResetGameStatics(); }
    ~SavedValues() override { game::ResetGameStatics(); }

    std::vector<std::string> Warnings(const std::string& about) {
        std::vector<std::string> out;
        for (auto& l : engine::Log::Captured())
            if (l.level == engine::LogLevel::Warning && l.text.find(about) != std::string::npos) out.push_back(l.text);
        return out;
    }

    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
};

class FoundCount : public SavedValues, public testing::WithParamInterface<CountCase> {};

TEST_P(FoundCount, TheMapsSetUpTakesTheCountFromItsFoundFlags) {
    const CountCase& c = GetParam();
    game::SceneController::activeLevel(game::SceneController::Levels::VILLAGE);
    files = game::StartGame(e, svc, testing_support::ShippedDataDir());
    e.LoadSceneNow(2);
    auto items = e.FindObjectsOfType<game::TapAndCollectItems>(true);
    ASSERT_GE(static_cast<int>(items.size()), c.flags);
    for (int i = 0; i < c.flags; ++i) items[static_cast<std::size_t>(i)]->IsFoundedSelf(1);
    Prefs::SetFloat("TotalItemCountVillage", c.stored);
    engine::Log::ClearCaptured();

    e.LoadSceneNow(2);
    EXPECT_EQ(Prefs::GetFloat("TotalItemCountVillage", -1), static_cast<float>(c.flags));
    auto warned = Warnings("TotalItemCountVillage");
    if (c.stored == static_cast<float>(c.flags)) {
        EXPECT_TRUE(warned.empty()) << warned.front();
        return;
    }
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("found flags say " + std::to_string(c.flags)), std::string::npos) << warned[0];
    // The map goes on from the flags' count: its progress text says so.
    Seconds(1.1);
    auto* gm = game::GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->TotalItemCount(), static_cast<float>(c.flags));
}

INSTANTIATE_TEST_SUITE_P(Saves, FoundCount,
                         testing::Values(CountCase{"CountAboveTheFlags", 10, 98}, CountCase{"CountBelowTheFlags", 30, 3},
                                         CountCase{"CountWithNoFlags", 0, 200}, CountCase{"CountOfAFraction", 5, 5.5f},
                                         CountCase{"CountAndFlagsAgree", 12, 12}),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    const char* key;
    int bad;
    int reset; // what the read puts back
    // Reads the value once the map is up, when its set-up does not (the story count is read
    // at the next find).
    void (*readLater)(engine::Engine&) = nullptr;
};

void ReadStoryCount(engine::Engine& e) { e.FindObjectOfType<game::StoryManager>()->StoryCount(); }

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ImpossibleValue : public SavedValues, public testing::WithParamInterface<ValueCase> {};

// The village on a save holding one impossible value: the map loads clean (no content error
// blaming the shipped scene), the value is back to what the game writes, and one warning says
// which key it was.
TEST_P(ImpossibleValue, IsResetWhereItIsReadAndTheMapLoadsClean) {
    const ValueCase& c = GetParam();
    game::SceneController::activeLevel(game::SceneController::Levels::VILLAGE);
    Prefs::SetInt("MainMenuOpen", 1); // the start scene does not hand over by itself
    Prefs::SetInt(c.key, c.bad);
    files = game::StartGame(e, svc, testing_support::ShippedDataDir());
    e.LoadSceneNow(2);
    Seconds(2);
    if (c.readLater) c.readLater(e);
    EXPECT_EQ(e.activeSceneNumber(), 2);
    EXPECT_EQ(Prefs::GetInt(c.key, -12345), c.reset);
    auto warned = Warnings("\"" + std::string(c.key) + "\"");
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find(std::to_string(c.bad)), std::string::npos) << warned[0];
    std::string errors;
    for (auto& l : engine::Log::Captured())
        if (l.level == engine::LogLevel::Error) errors += l.text + "\n";
    EXPECT_EQ(errors, "");
}

INSTANTIATE_TEST_SUITE_P(Saves, ImpossibleValue,
                         testing::Values(ValueCase{"TestGroup", "AorB", 7, 0}, ValueCase{"TestGroupB", "AorB", 1, 0},
                                         ValueCase{"AreaBeyondTheMap", "AreaCountVillage", 9, 0},
                                         ValueCase{"NegativeArea", "AreaCountVillage", -1, 0},
                                         ValueCase{"NegativeStoryCount", "StoryCountVillage", -3, 0, &ReadStoryCount},
                                         ValueCase{"NegativeCloudReveals", "CloudSaveVillage", -2, 0},
                                         ValueCase{"NegativeDiamonds", "Diamond", -50, 0},
                                         ValueCase{"NegativeCompasses", "CompassCount", -1, 0},
                                         ValueCase{"NegativeMagnifiers", "MagnifyingGlassCount", INT_MIN, 0}),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(SavedValues, AnUnknownLastMapIsResetToTheFirstMap) {
    Prefs::SetInt("LevelEnumIndex", 99);
    EXPECT_EQ(game::SceneController::activeLevel(), game::SceneController::Levels::WORLDS);
    EXPECT_EQ(Prefs::GetInt("LevelEnumIndex", 0), 1);
    EXPECT_EQ(Warnings("\"LevelEnumIndex\"").size(), 1u);
    EXPECT_EQ(game::SceneController::activeLevel(), game::SceneController::Levels::WORLDS);
    EXPECT_EQ(Warnings("\"LevelEnumIndex\"").size(), 1u) << "said once";
}

} // namespace
