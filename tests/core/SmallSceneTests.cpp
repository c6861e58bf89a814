// The small shipped scenes outside the map chain: the item-pair map, the find-case overlay and
// the timer-mode clock, played on their own files.
#include <gtest/gtest.h>

#include "core/Managers/LevelDataManager.h"
#include "core/StartGame.h"
#include "missions/PairMode/PairManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Prefs;
using engine::Vec2;
using engine::Vec3;
using testing_support::kFrame;

// These numbers go straight to LoadSceneNow, so they must match the scenes that StartGame
// registers from the shipped data folder.
constexpr int kPairScene = 20;
constexpr int kFindCaseScene = 21;
constexpr int kTimerScene = 22;

class SmallScene : public testing_support::EngineTest {
protected:
    // Development mode is switched on here because the pair test sends its signal with a
    // development key. The statics are reset before StartGame runs, since they outlive the engine
    // of an earlier test.
    SmallScene() : svc(startup_testing::Settings(true), e) {
        startup_testing::ResetStatics();
        e.SetSortingLayers({"Default", "StoryCanvas"});
        Prefs::SetInt("TutorialNumber", 5); // past the pair mode's first-run tutorial
    }
    ~SmallScene() override { startup_testing::ResetStatics(); }

    // The returned scene files are kept in a member so that they live as long as the test. The two
    // frames let the loaded scene settle, and the timer test counts them in its times.
    void Start(int scene) {
        files = game::StartGame(e, svc, testing_support::ShippedDataDir());
        e.LoadSceneNow(scene);
        Frames(2);
    }
    engine::Object* Find(const std::string& path) { return startup_testing::FindByPath(e, path); }
    // Press and release fall in separate frames, so the scene sees one frame with the button down
    // and one with it up.
    void Tap(Vec2 screen) {
        e.device().SetMouse(screen, true);
        e.Step(kFrame);
        e.device().SetMouse(screen, false);
        e.Step(kFrame);
    }
    void TapWorld(engine::Object& o) { Tap(e.mainCamera()->WorldToScreenPoint(o.transform().position()).xy()); }
    // A button is hit at the centre of its world rectangle, taken at depth 0 and projected through
    // the main camera.
    void TapButton(engine::Object& o) {
        auto r = o.rectTransform()->worldRect();
        Tap(e.mainCamera()->WorldToScreenPoint({r.center().x, r.center().y, 0}).xy());
    }

    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
};

TEST_F(SmallScene, PairMapCollectsTheMarkedPairOnTheSignalAndKeepsItFoundAcrossALoad) {
    Start(kPairScene);
    auto* apple1 = Find("Areas/Area0/Apple1");
    auto* apple2 = Find("Areas/Area0/Apple2");
    ASSERT_TRUE(apple1 && apple2);
    TapWorld(*apple1);
    TapWorld(*apple2);
    // Tapping both halves is not enough: until the signal comes, the count stays 0 and the circle
    // stays lit.
    Seconds(0.5);
    EXPECT_EQ(Prefs::GetFloat("TotalItemCount", 0), 0);
    EXPECT_TRUE(Find("Circles/Apple1")->activeSelf());

    e.device().SetKey(engine::Key::Q, true); // the pair signal (development key)
    e.Step(0.03);
    e.device().SetKey(engine::Key::Q, false);
    Seconds(3);
    EXPECT_EQ(Prefs::GetFloat("TotalItemCount", 0), 2);

    // The reload builds new objects, so the items are looked up by path again. Pear1 was never
    // tapped and shows that only the collected pair is hidden.
    e.LoadSceneNow(kPairScene);
    Frames(2);
    EXPECT_FALSE(Find("Areas/Area0/Apple1")->activeSelf());
    EXPECT_FALSE(Find("Areas/Area0/Apple2")->activeSelf());
    EXPECT_TRUE(Find("Areas/Area0/Pear1")->activeSelf());
}

TEST_F(SmallScene, FindCaseOverlayItemsVanishOnATapAndTheBackButtonGivesTheMapBack) {
    Start(kFindCaseScene);
    auto* item = Find("FindCaseItems/CaseItem1");
    ASSERT_TRUE(item);
    TapWorld(*item);
    Seconds(3);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_TRUE(Find("FindCaseItems/CaseItem2")->activeSelf());

    // The overlay keeps the tool buttons hidden while it is open, and closing it must bring them
    // back.
    EXPECT_FALSE(Find("Canvas/ToolButtons/MagnifierButton")->activeSelf());
    TapButton(*Find("Canvas/FindCase/BackButton"));
    EXPECT_FALSE(Find("Canvas/FindCase/BackButton")->activeSelf());
    EXPECT_FALSE(Find("Canvas/FindCase/Background")->activeSelf());
    EXPECT_TRUE(Find("Canvas/ToolButtons/MagnifierButton")->activeSelf());
    EXPECT_TRUE(Find("Canvas/ToolButtons/CompassButton")->activeSelf());
    EXPECT_TRUE(Find("Canvas/TopBar/DiamondCount")->activeSelf());
}

TEST_F(SmallScene, TimerSceneCountsDownPastZeroAndHidesItsClockInTheNormalMode) {
    Start(kTimerScene);
    for (const auto& l : engine::Log::Captured()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    auto* clock = Find("Canvas/Clock");
    ASSERT_TRUE(clock);
    auto* text = clock->GetComponent<engine::Text>();
    auto* levels = e.FindObjectOfType<game::LevelDataManager>();
    ASSERT_TRUE(text && levels);
    EXPECT_EQ(text->text, "09:59");

    // About 589.9 s are left, which is 9 minutes and 49 whole seconds.
    Seconds(10); // 600 s less 10 s and the two start frames
    EXPECT_TRUE(clock->activeSelf());
    EXPECT_EQ(text->text, "09:49");
    Seconds(580, 0.5);
    EXPECT_EQ(text->text, "00:09");
    // Both parts round down: about -0.5 s gives -1 minute and -1 second.
    Seconds(10.5, 0.5); // about half a second below zero
    EXPECT_EQ(text->text, "-01:-01");

    // Changing the mode in mid-run hides the clock and leaves its last text as it was.
    levels->_currentGameModeEnum = game::LevelDataManager::GameModes::NORMAL;
    Seconds(2);
    EXPECT_FALSE(clock->activeSelf());
    EXPECT_EQ(text->text, "-01:-01");
}

} // namespace
