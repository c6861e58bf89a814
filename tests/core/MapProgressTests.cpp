// The map controller: found-item count, area unlocking, buttons, per-frame work.
#include <gtest/gtest.h>

#include "core/Managers/MainMenuManager.h"
#include "core/UI/PanelCloseAndOpen.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Input.h"
#include "platform/services/JournalEventAnalytics.h"
#include "platform/services/SimulatedReviewService.h"
#include "rewards/Review.h"
#include "tests/core/MapTestScene.h"

namespace {

using namespace map_testing;
using engine::Prefs;

// Adds to the map scene the panels that the controller opens and closes as finds are counted.
// Tests store what a returning player would have, load the map, then drive it with Find, Press or
// passing frames and read back prefs, panels and analytics calls.
class MapProgress : public MapTest {
protected:
    // These four are null until LoadMap, and each LoadMap points them at the objects of the scene
    // it has just built.
    engine::Object* panel1 = nullptr;
    engine::Object* endPanel = nullptr;
    engine::Object* cases = nullptr;
    engine::Object* tutorialPanel = nullptr;

    void LoadMap(int scene) {
        // Set before Load, which runs it at the end of the scene build. The controller is looked
        // up through the engine because gm is assigned only after the load has finished.
        extra = [this](engine::Engine& en) {
            auto* g = en.FindObjectOfType<GameManager>();
            panel1 = en.CreateObject("NewArea");
            // Starts hidden, so a test that later finds it active knows the controller opened it.
            panel1->SetActive(false);
            g->_newAreaPanel = panel1;
            endPanel = en.CreateObject("NextMap");
            endPanel->SetActive(false);
            g->nextMapPanel = endPanel;
            cases = en.CreateObject("Cases");
            g->storyMenuButton = cases->AddComponent<game::StoryMenuButtonSmall>();
            tutorialPanel = en.CreateObject("InteractiveTutorial");
            tutorialPanel->SetActive(false);
            g->interactiveTutorial = tutorialPanel;
            en.CreateObject("Review")->AddComponent<game::Review>();
        };
        Load(scene);
    }

    // The event names in sending order. Calls without arguments are skipped, since reading their
    // first argument would run past the end.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (auto& c : svc.journalEventAnalytics()->calls().All())
            if (c.name == "SendEvent" && !c.args.empty()) out.push_back(c.args[0]);
        return out;
    }
    int EventCount(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; tests ask for an exact count, so an
        // event sent twice fails as well as one not sent.
        for (auto& ev : Events()) n += ev == name;
        return n;
    }
};

TEST_F(MapProgress, AreasOpenAtTheirThresholdsAndTheLastFindEndsTheMap) {
    Prefs::SetInt("InteractiveComplete", 1); // keep the 15-item tutorial out of this walk
    LoadMap(1);
    gm->AreaSettingsOnStart();
    EXPECT_EQ(gm->_numberOfItems, 20);

    struct Row {
        int find;
        int areaAfter;
        float threshold;
    };
    // Pairs the find just before a threshold with the find that reaches it. At find 19 the bar
    // reads 19/20; at find 20 area 1 opens and the next record entry applies at once, so it reads
    // 20/45.
    const Row rows[] = {{19, 0, 20}, {20, 1, 45}, {44, 1, 45}, {45, 2, 70}, {69, 2, 70}, {70, 3, 100}, {99, 3, 100}};
    int done = 0;
    for (const Row& r : rows) {
        // done carries over from row to row, so the find column is a running total and the walk
        // stops at 99 finds.
        while (done < r.find) {
            Find();
            ++done;
        }
        SCOPED_TRACE("find " + std::to_string(r.find));
        EXPECT_EQ(gm->AreaCount(), r.areaAfter);
        EXPECT_EQ(gm->_numberOfItems, r.threshold);
        EXPECT_EQ(gm->_progressBarText->text, std::to_string(r.find) + "/" + std::to_string(int(r.threshold)));
    }
    EXPECT_EQ(Prefs::GetInt("MainMenuOpen", 0), 1);
    EXPECT_EQ(Prefs::GetInt("DiamondHolderButton", 0), 1);
    EXPECT_EQ(Prefs::GetInt("CloudSave_w", 0), 3);
    EXPECT_TRUE(panel1->activeSelf());
    EXPECT_EQ(EventCount("Area1_Unlocked"), 1);
    EXPECT_EQ(EventCount("Area2_Unlocked"), 1);
    EXPECT_EQ(EventCount("Area3_Unlocked"), 1);
    // The request count is taken after 30 more frames, so a second request made a little later
    // would be caught too.
    Frames(30);
    EXPECT_EQ(svc.simulatedReview()->calls().Count("RequestReview"), 1); // at the second extra area only
    // Already open here: the next map unlocks from find 95 on, before this one ends.
    EXPECT_EQ(game::MainMenuManager::isVillageOpen(), 1);
    EXPECT_FALSE(endPanel->activeSelf());

    Find(); // the 100th: the map ends and no area opens, though 100 is also the threshold
    EXPECT_EQ(StoredCount(), 100);
    EXPECT_EQ(gm->AreaCount(), 3);
    EXPECT_EQ(EventCount("Area4_Unlocked"), 0);
    EXPECT_TRUE(endPanel->activeSelf());
    EXPECT_FLOAT_EQ(gm->_progressBar->fillAmount(), 1.0f);

    // A 101st find changes nothing in the count.
    std::string text = gm->_progressBarText->text;
    Find();
    EXPECT_EQ(StoredCount(), 100);
    EXPECT_EQ(gm->_progressBarText->text, text);
}

// A map entered again with areas already open counts toward the next area's threshold.
TEST_F(MapProgress, AMapEnteredWithAreasOpenShowsTheNextAreasThreshold) {
    // The stored number of open areas is the index into the record's thresholds 20, 45, 70 and
    // 100, so with one area open a count of 10 shows as 10/45.
    const std::pair<int, int> rows[] = {{0, 20}, {1, 45}, {2, 70}, {3, 100}};
    for (auto [areas, threshold] : rows) {
        SCOPED_TRACE("areas open " + std::to_string(areas));
        // Both values are in prefs before the map loads, as they would be for a player coming
        // back.
        Prefs::SetInt("AreaCount_w", areas);
        SetStoredCount(10);
        LoadMap(1);
        gm->AreaSettingsOnStart();
        EXPECT_EQ(gm->AreaCount(), areas);
        EXPECT_EQ(gm->_progressBarText->text, "10/" + std::to_string(threshold));
    }
}

// The next map unlocks at every find from five before the end.
TEST_F(MapProgress, NextMapUnlocksFromFiveItemsBeforeTheEnd) {
    Prefs::SetInt("InteractiveComplete", 1);
    LoadMap(1);
    // The count lives in prefs and a find reads it from there, so setting it after the load is
    // enough. The next find makes 94, six short of the total of 100; the one after makes 95 and
    // unlocks.
    SetStoredCount(93);
    Find();
    EXPECT_EQ(Prefs::GetInt("villagOpen", 0), 0) << "94 is six before the end";
    Find();
    EXPECT_EQ(Prefs::GetInt("villagOpen", 0), 1);
    // Clearing the key shows that find 96 writes it again, so the unlock does not depend on
    // catching the one find that crosses the mark.
    Prefs::SetInt("villagOpen", 0);
    Find();
    EXPECT_EQ(Prefs::GetInt("villagOpen", 0), 1) << "and again at each later find";
}

TEST_F(MapProgress, FindsCountEvenWithoutAnAnalyticsSender) {
    // Must be set before LoadMap, because the scene build reads it once.
    withAnalytics = false;
    LoadMap(2);
    Find();
    Find();
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_TRUE(Events().empty());
}

TEST_F(MapProgress, AnalyticsSenderOfAnUnloadedSceneIsSkipped) {
    LoadMap(2);
    auto* sender = game::AnalyticsManager::instance.Get();
    ASSERT_NE(sender, nullptr);
    engine::Destroy(&sender->object());
    // The frame lets the destruction take effect; after it the static reference tests false, and
    // the find below must still count without a sender.
    Frames(1);
    EXPECT_FALSE(game::AnalyticsManager::instance);
    Find();
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(MapProgress, WithASenderLevelCompleteComesBeforeTheCountAndLevelStartAfter) {
    LoadMap(3);
    // From a stored 4, the find completes item 5 and starts item 6, which are the numbers in the
    // two events.
    SetStoredCount(4);
    Find();
    auto calls = svc.journalEventAnalytics()->calls().All();
    // Guards the indexing below and also shows that loading the map sent no event of its own.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"LevelComplete", "ItemNumber=5;MapNumber=3;"}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"LevelStart", "ItemNumber=6;MapNumber=3;"}));
}

TEST_F(MapProgress, FifteenthFindStartsTheInteractiveTutorialOnAnyMap) {
    record.levelType = Levels::CITY;
    // The first threshold is 30, so the fifteenth find opens no area and what follows comes from
    // the tutorial alone.
    record.areaItemNumbers = {30, 70, 120};
    record.TotalItemCountOnScene = 120;
    LoadMap(3);
    SetStoredCount(14);
    Find();
    // This key is written by the find itself; the completed key, the panel and the closer zoom are
    // checked after 1.2 seconds.
    EXPECT_EQ(Prefs::GetInt("InteractableOpen", 0), 1);
    EXPECT_TRUE(gm->canClickItems);
    Seconds(1.2);
    EXPECT_EQ(Prefs::GetInt("InteractiveComplete", 0), 1);
    EXPECT_TRUE(tutorialPanel->activeSelf());
    EXPECT_NEAR(cam->orthographicSize, 2.64f, 1e-4);

    // The next find restores the map screen once.
    Find();
    EXPECT_FALSE(tutorialPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("justOnceForInterTut", 0), 1);
    EXPECT_TRUE(cases->activeSelf());
}

// Same find as above, but with the tutorial stored as done, so the find must leave the opening key
// unset.
TEST_F(MapProgress, TheFifteenthFindAfterTheTutorialWasDoneStartsNothing) {
    Prefs::SetInt("InteractiveComplete", 1);
    LoadMap(1);
    SetStoredCount(14);
    Find();
    EXPECT_EQ(Prefs::GetInt("InteractableOpen", 0), 0);
}

TEST_F(MapProgress, CasesButtonShowsAtThreeFinds) {
    struct Case {
        int scene;
        float storedAtStart;
        bool shownAfterSetUp;
    };
    for (Case c : {Case{1, 2, false}, Case{2, 3, true}, Case{3, 7, true}}) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " count " + std::to_string(int(c.storedAtStart)));
        // Stored before the set-up, which decides whether the button shows: 2 keeps it hidden, 3
        // and 7 show it.
        SetStoredCount(c.storedAtStart);
        LoadMap(c.scene);
        gm->AreaSettingsOnStart();
        EXPECT_EQ(cases->activeSelf(), c.shownAfterSetUp);
    }
    // The third find shows it on a story map.
    SetStoredCount(2);
    LoadMap(2);
    gm->AreaSettingsOnStart();
    // Has to be hidden at this point, or the last check could not tell that the find showed it.
    ASSERT_FALSE(cases->activeSelf());
    Find();
    EXPECT_TRUE(cases->activeSelf());
}

TEST_F(MapProgress, HardScenesHaveFixedAreaCountsThatStillStoreWrites) {
    record.levelType = Levels::CITYHARD;
    record.areaItemNumbers = {60, 60, 60, 60};
    record.TotalItemCountOnScene = 60;
    // The area count is fixed by scene number, not by the record's level type: scene 3 runs here
    // with a CITYHARD record and still returns the stored 0.
    const std::pair<int, int> scenes[] = {{5, 2}, {6, 3}, {7, 3}, {8, 2}, {3, 0}};
    for (auto [scene, expected] : scenes) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Prefs::SetInt("AreaCount_w", 0);
        LoadMap(scene);
        EXPECT_EQ(gm->AreaCount(), expected);
        // A write reaches prefs even where reading gives the fixed number. The default of -1 below
        // keeps a missing key apart from a stored value.
        gm->AreaCount(1);
        EXPECT_EQ(Prefs::GetInt("AreaCount_w", -1), 1);
    }
}

TEST_F(MapProgress, HardSceneProgressTextShowsTheMapTotal) {
    record.levelType = Levels::VILLAGEHARD;
    // Scene 6 has the fixed area count 3, which picks the fourth entry, so four entries are needed
    // for the text to come straight from the record.
    record.areaItemNumbers = {60, 60, 60, 60};
    record.TotalItemCountOnScene = 60;
    SetStoredCount(12);
    LoadMap(6);
    gm->AreaSettingsOnStart();
    EXPECT_EQ(gm->_progressBarText->text, "12/60");
    Find();
    EXPECT_EQ(gm->_progressBarText->text, "13/60");
    EXPECT_EQ(gm->AreaCount(), 3);
}

TEST_F(MapProgress, ThresholdPastTheRecordsEndUsesTheLastEntry) {
    record.levelType = Levels::WORLDSHARD;
    record.areaItemNumbers = {60, 60}; // too short for the fixed area count 3 of scene 7
    record.TotalItemCountOnScene = 60;
    LoadMap(7);
    // Index 3 lies past the two entries, so the last one, 60, serves as threshold and the log says
    // so.
    Find();
    EXPECT_EQ(gm->_progressBarText->text, "1/60");
    EXPECT_TRUE(engine::Log::Contains("past the level record"));
}

TEST_F(MapProgress, ProgressBarFill) {
    LoadMap(1);
    struct Case {
        float count, threshold, fill;
    };
    // The fill is count over threshold, 10 of 20 giving 0.5. A threshold of 0 has to give an empty
    // bar, as dividing by it would yield infinity or not-a-number.
    for (Case c : {Case{10, 20, 0.5f}, Case{20, 20, 1}, Case{0, 0, 0}, Case{5, 0, 0}}) {
        SetStoredCount(c.count);
        // Written straight into the controller, so the bar is tested apart from the area logic
        // that normally picks the threshold.
        gm->_numberOfItems = c.threshold;
        gm->ProgressCircle();
        EXPECT_FLOAT_EQ(gm->_progressBar->fillAmount(), c.fill) << c.count << " of " << c.threshold;
    }
}

TEST_F(MapProgress, ButtonsFollowTheMenuLockAndTheFirstSecond) {
    record.levelType = Levels::VILLAGE;
    LoadMap(2);
    EXPECT_FALSE(gm->homeButton->activeSelf()) << "menu locked";
    EXPECT_TRUE(gm->canClickItems == false);
    // Taps on items are off right after the load, on from the first frame and off again once a
    // second has passed; the same second brings the home button although the menu is still locked.
    Frames(1);
    EXPECT_TRUE(gm->canClickItems);
    Seconds(1.05);
    EXPECT_FALSE(gm->canClickItems);
    EXPECT_TRUE(gm->homeButton->activeSelf()) << "shown after a second off the worlds map";

    // With the menu stored as open, both buttons are there as soon as the map has loaded, with no
    // second to wait.
    Prefs::SetInt("MainMenuOpen", 1);
    LoadMap(2);
    EXPECT_TRUE(gm->homeButton->activeSelf());
    EXPECT_TRUE(gm->shopButton->activeSelf());
}

TEST_F(MapProgress, PressesAdvanceTheFirstTutorialUpToFive) {
    LoadMap(2);
    struct Case {
        int from, to;
    };
    // A press moves steps 1 to 4 on by one; 0 means not started and 5 is the end, so both stay
    // put.
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{4, 5}, Case{5, 5}}) {
        gm->tutorialNumber = c.from;
        // Removed before each press, so its presence afterwards proves that this press wrote it,
        // which must happen only when the step changed.
        Prefs::DeleteKey("TutorialNumber");
        Press({0, 0, 0});
        EXPECT_EQ(gm->tutorialNumber, c.to) << "from " << c.from;
        EXPECT_EQ(Prefs::HasKey("TutorialNumber"), c.from != c.to);
    }
}

TEST_F(MapProgress, PressRemovesThePopUpAndHidesTheCircle) {
    LoadMap(2);
    auto* popup = e.CreateObject("popUpInstantiate");
    auto* circle = e.CreateObject("Circle");
    gm->_popUpItem = popup;
    gm->_circleInstantiated = circle;
    // Set by hand to allow the removal; the press uses it up, so it must read false afterwards.
    gm->canPopupDestroy = true;
    Press({0, 0, 0});
    EXPECT_FALSE(gm->_popUpItem);
    EXPECT_FALSE(gm->canPopupDestroy);
    EXPECT_FALSE(circle->activeSelf());
}

TEST_F(MapProgress, DevelopmentKeysStepTheZoomToItsLimitsExactly) {
    SKIP_WITHOUT_DEVELOPMENT_MODE();
    LoadMap(2);
    Frames(1);
    // Each frame with the key held takes 0.05 off: 2.13, 2.08, 2.03, then 2.0 rather than 1.98.
    // The steps are compared with a tolerance because of float rounding, the limit exactly because
    // it is assigned by clamping.
    cam->orthographicSize = 2.13f;
    e.device().SetKey(engine::Key::X, true);
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 2.08f, 1e-5);
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 2.03f, 1e-5);
    Frames(1);
    EXPECT_EQ(cam->orthographicSize, 2.0f);
    Frames(3);
    EXPECT_EQ(cam->orthographicSize, 2.0f);
    e.device().SetKey(engine::Key::X, false);
    EXPECT_EQ(Prefs::GetInt("ZoomTutorial", 0), 1);

    // Five steps of 0.05 would reach 5.15, so the upper limit of 5 has to cut in.
    cam->orthographicSize = 4.9f;
    e.device().SetKey(engine::Key::Z, true);
    Frames(5);
    EXPECT_EQ(cam->orthographicSize, 5.0f);
}

TEST_F(MapProgress, DevelopmentKeysDoNothingOutsideDevelopmentMode) {
    LoadMap(2);
    Frames(1);
    // The fixture's settings minus the development request; the Services built from them lives to
    // the end of the test, so it covers both keys.
    auto settings = map_testing::DevSettings();
    settings.developmentModeRequested = false;
    services::Services plain(std::move(settings), e); // the player's build
    for (auto key : {engine::Key::X, engine::Key::Z}) {
        // Well inside the limits 2 and 5, so a step in either direction would show.
        cam->orthographicSize = 3.5f;
        e.device().SetKey(key, true);
        Frames(5);
        // Released, with a frame to notice it, so that X is no longer held while Z is tried.
        e.device().SetKey(key, false);
        Frames(1);
        EXPECT_EQ(cam->orthographicSize, 3.5f);
    }
    EXPECT_EQ(Prefs::GetInt("ZoomTutorial", 0), 0);
}

TEST_F(MapProgress, NoInternetShowsThePanelAndBlocksPanAndZoom) {
    // Uses Load with its own extra, because LoadMap would replace it with the panels of this
    // fixture.
    extra = [](engine::Engine& en) {
        auto* panel = en.CreateObject("NoInternet");
        panel->AddComponent<game::CheckInternet>();
        panel->SetActive(false);
    };
    Load(2);
    ASSERT_TRUE(gm->checkInternetPanel) << "found although inactive";
    auto& panel = gm->checkInternetPanel->object();
    Frames(2);
    EXPECT_FALSE(panel.activeSelf());
    e.internetReachable = false;
    // One frame is enough either way: the controller looks at the connection every frame, and
    // isMouseOverPurchasePanel is the flag that holds pan and zoom back while the panel is up.
    Frames(1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(gm->isMouseOverPurchasePanel);
    e.internetReachable = true;
    Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(gm->isMouseOverPurchasePanel);
}

TEST_F(MapProgress, DragHintAfterThirtySecondsOnceTheTutorialIsPast) {
    LoadMap(2);
    auto* hint = e.CreateObject("DragHint");
    hint->SetActive(false);
    // The hint is made after the load, so it is handed to the controller directly.
    gm->dragTutorial = hint;
    // Step 5 is where presses stop advancing the first tutorial, so the wait for the hint can run.
    gm->tutorialNumber = 5;
    // The two waits stop at 29.5 and 30.5 seconds, on either side of the 30-second mark, which
    // leaves room for frame rounding.
    Seconds(29.5);
    EXPECT_FALSE(hint->activeSelf());
    Seconds(1);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(Prefs::GetInt("DragTutorial", 0), 1);
}

} // namespace
