// The player and the map's scenery: drags start where a press sets nothing off, and playing a
// shipped map to its end it uses every piece on its road and says so once; a later run on the
// same save says none again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/lib/Sight.h"
#include "core/Managers/SceneController.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Prefs.h"
#include "scenery/CityInteractives/CountryInteractives.h"
#include "scenery/Reveal/SceneryReveal.h"
#include "tests/app/ShippedPlayer.h"

namespace {

using engine::Prefs;
using testing_support::kFrame;
using Levels = game::SceneController::Levels;

struct PieceMap {
    const char* name;
    Levels level;
    int scene;
    const char* record;
    float total;
    int lastArea;
};

class SceneryPlayer : public testing_support::ShippedPlayer {
protected:
    // From the start-up into `m` as the chain enters it, with the hints learnt.
    void Enter(const PieceMap& m) {
        ASSERT_NO_FATAL_FAILURE(StartIntoWorlds());
        Seconds(1.5);
        for (const char* key : {"FirstTutComplete", "MainMenuOpen", "InteractiveComplete", "justOnceForInterTut",
                                "DragTutorial", "ZoomTutorial", "PinchTutorial"})
            Prefs::SetInt(key, 1);
        game::SceneController::activeLevel(m.level);
        e.LoadSceneNow(m.scene);
    }
    // The map's pieces that hide an item, by name.
    std::vector<std::string> Pieces() {
        std::vector<std::string> out;
        for (auto* p : e.FindObjectsOfType<game::SceneryReveal>(true))
            if ((p->_tapAndCollectItems || p->_item) && !dynamic_cast<game::CountryInteractives*>(p) &&
                p->object().parent() && p->object().parent()->name() != "Furniture")
                out.push_back(p->object().name());
        return out;
    }
};

// At VILLAGE's first view the borehole stands at the screen's middle: a drag must not start on it.
TEST_F(SceneryPlayer, ADragStartsWhereAPressSetsNothingOff) {
    Enter({"Village", Levels::VILLAGE, 2, "Village", 250, 3});
    e.Step(kFrame);
    engine::Vec2 middle{e.screenWidth() / 2.0f, e.screenHeight() / 2.0f};
    engine::Object* atMiddle = e.HitTestWorld(middle);
    ASSERT_TRUE(atMiddle && atMiddle->name() == "Borehole") << (atMiddle ? atMiddle->name() : "nothing");
    engine::SceneIndex index(e);
    app::Sight sight(e, index);
    auto free = sight.FreeScreenPoint();
    ASSERT_TRUE(free.has_value());
    engine::Object* hit = e.HitTestWorld(*free);
    EXPECT_TRUE(!hit || !hit->GetComponentInParent<game::SceneryReveal>(true)) << hit->name();
}

// On a fresh VILLAGE the borehole answers the scenery skill's tap, not the press of a drag.
TEST_F(SceneryPlayer, OnVillageTheScenerySkillUsesTheBorehole) {
    Enter({"Village", Levels::VILLAGE, 2, "Village", 250, 3});
    PlayUntil([&] { return Said("scenery used: Borehole"); }, 60);
    EXPECT_TRUE(Said("scenery used: Borehole")) << AllSaid();
}

class PiecePlayer : public SceneryPlayer, public testing::WithParamInterface<PieceMap> {};

TEST_P(PiecePlayer, UsesEveryPieceOnItsRoadOnceAndALaterRunSaysNoneAgain) {
    const PieceMap& m = GetParam();
    Enter(m);
    auto pieces = Pieces();
    ASSERT_FALSE(pieces.empty());
    std::string key = std::string("TotalItemCount") + m.record;
    PlayUntil([&] { return Prefs::GetFloat(key, 0) >= m.total; }, 900);
    EXPECT_EQ(Prefs::GetFloat(key, 0), m.total) << AllSaid();
    PlayUntil([] { return false; }, 1);
    for (const auto& name : pieces)
        EXPECT_EQ(std::count(said.begin(), said.end(), "scenery used: " + name), 1) << name << "\n" << AllSaid();

    player.reset();
    said.clear();
    e.LoadSceneNow(m.scene);
    PlayUntil([&] { return e.activeSceneNumber() != m.scene; }, 20);
    for (const auto& name : pieces) EXPECT_FALSE(Said("scenery used: " + name)) << name << "\n" << AllSaid();
}

INSTANTIATE_TEST_SUITE_P(Maps, PiecePlayer,
                         testing::Values(PieceMap{"City", Levels::CITY, 3, "City", 120, 2}),
                         [](const testing::TestParamInfo<PieceMap>& info) { return std::string(info.param.name); });

} // namespace
