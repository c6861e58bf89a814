#pragma once
// The simulated player on the shipped game: the start-up's statics reset around each test, the
// player's lines kept, and play until a condition holds.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/SimulatedPlayer.h"
#include "game/StartGame.h"
#include "rewards/AdsManager.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/RewardManager.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class ShippedPlayer : public EngineTest {
protected:
    ShippedPlayer() : svc(startup_testing::Settings(), e) {
        game::ResetGameStatics();
        e.SetSortingLayers({"Default", "StoryCanvas"});
    }
    ~ShippedPlayer() override { game::ResetGameStatics(); }

    // Starts the game from `data` and runs frames until the start scene has handed over to
    // WORLDS (scene 1). Call it through ASSERT_NO_FATAL_FAILURE.
    void StartIntoWorlds(const std::filesystem::path& data = ShippedDataDir()) {
        files = game::StartGame(e, svc, data);
        while (e.activeSceneNumber() != 1 && e.unscaledTime() < 6) e.Step(kFrame);
        ASSERT_EQ(e.activeSceneNumber(), 1);
    }

    // Plays until `done` holds, the player stops or `seconds` pass.
    void PlayUntil(const std::function<bool()>& done, double seconds) {
        // Made on the first call and then kept, so a second PlayUntil continues the same player.
        if (!player)
            player = std::make_unique<app::SimulatedPlayer>(e, [this](const std::string& l) { said.push_back(l); });
        double until = e.time() + seconds;
        // The condition is tested before a frame, so one that already holds plays nothing. Time is
        // the engine's clock.
        while (e.time() < until && !player->stopped() && !done()) {
            player->BeforeFrame();
            e.Step(kFrame);
            player->AfterFrame();
        }
    }
    int SaidStartingWith(const std::string& prefix) const {
        // Searching backwards from position 0 can match just at the start of the line.
        return static_cast<int>(std::count_if(said.begin(), said.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
    }
    bool Said(const std::string& line) const { return std::find(said.begin(), said.end(), line) != said.end(); }
    std::string AllSaid() const {
        std::string all;
        for (auto& l : said) all += l + "\n";
        return all;
    }

    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
    std::unique_ptr<app::SimulatedPlayer> player;
    std::vector<std::string> said;
};

} // namespace testing_support
