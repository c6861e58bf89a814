// A map's stored found count that disagrees with its found flags (two games on one save, a
// changed key suffix, an edited save) is taken from the flags as the map is set up, with one
// warning; otherwise the map could never be finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/SceneController.h"
#include "core/StartGame.h"
#include "core/UI/TapAndCollectItems.h"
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

class FoundCount : public testing_support::EngineTest, public testing::WithParamInterface<CountCase> {
protected:
    FoundCount() : svc(startup_testing::Settings(), e) { startup_testing::ResetStatics(); }
    ~FoundCount() override { startup_testing::ResetStatics(); }

    std::vector<std::string> Warnings(const std::string& about) {
        std::vector<std::string> out;
        for (auto& l : engine::Log::Captured())
            if (l.level == engine::LogLevel::Warning && l.text.find(about) != std::string::npos) out.push_back(l.text);
        return out;
    }

    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
};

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

} // namespace
