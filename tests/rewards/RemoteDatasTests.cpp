// The economy value and the chest meter that reads it.
#include <gtest/gtest.h>

#include "game/GameStatics.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/RemoteDatas.h"
#include "tests/support/EngineFixture.h"

namespace {

// Loads a new chest meter for each economy value and checks the target it takes: 25 for 0 and 2,
// 50 for 1.
class Economy : public testing_support::EngineTest {
protected:
    // The economy is static and outlives the test, so it is reset here for the tests that follow.
    ~Economy() override { game::ResetGameStatics(); }

    int NewMeterTarget() {
        e.RegisterScene(1, [this](engine::Engine& en) {
            meter = en.CreateObject("Chest")->AddComponent<game::ChestRewardManager>();
        });
        // The scene is loaded anew for each case, because a meter reads the economy on loading.
        e.LoadSceneNow(1);
        return meter->targetNumber;
    }
    game::ChestRewardManager* meter = nullptr;
};

TEST_F(Economy, TheChestTargetFollowsTheEconomyVariant) {
    EXPECT_EQ(game::RemoteDatas::economy, 0) << "the default";
    struct Case {
        int economy, target;
    };
    for (Case c : {Case{0, 25}, Case{1, 50}, Case{2, 25}}) {
        SCOPED_TRACE(c.economy);
        game::RemoteDatas::economy = c.economy;
        EXPECT_EQ(NewMeterTarget(), c.target);
    }
}

} // namespace
