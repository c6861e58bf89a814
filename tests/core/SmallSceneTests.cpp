// The small shipped scenes outside the map chain: the item-pair map, the find-case overlay and
// the timer-mode clock, played on their own files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/Managers/LevelDataManager.h"
#include "core/UI/TargetUI.h"
#include "game/StartGame.h"
#include "missions/PairMode/PairManager.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Prefs;
using engine::Vec2;
using engine::Vec3;
using testing_support::kFrame;

// Loads one shipped scene per test into a live engine, plays it with simulated taps and elapsed
// time, then reads the outcome from object state, UI text and saved prefs. The fixture prepares
// statics and prefs first, and Start then brings up the game and switches to the scene under test,
// so nothing can be looked up by path before Start has run. Objects are addressed by their
// hierarchy paths, which ties these tests to the names and child order in the scene files.
// Progress is partly kept in prefs, which is how a found pair can be checked across a second load.
constexpr int kPairScene = 20;
constexpr int kFindCaseScene = 21;
constexpr int kTimerScene = 22;

class SmallScene : public testing_support::EngineTest {
protected:
    // Statics outlive a single test, so they are cleared before anything is started. The base
    // fixture's engine already exists when svc is built from it, and the pref has to be in place
    // before Start loads a scene.
    SmallScene() : svc(startup_testing::Settings(true), e) {
        game::ResetGameStatics();
        e.SetSortingLayers({"Default", "StoryCanvas"});
        Prefs::SetInt("TutorialNumber", 5); // past the pair mode's first-run tutorial
    }
    // The body runs before files, svc and the base's engine are destroyed, so the statics are
    // reset while those still exist.
    ~SmallScene() override { game::ResetGameStatics(); }

    // The two frames let the freshly loaded scene run before a test looks at it; tests that
    // measure time must count them in.
    void Start(int scene) {
        files = game::StartGame(e, svc, testing_support::ShippedDataDir());
        e.LoadSceneNow(scene);
        Frames(2);
    }
    // Has to return switched-off objects too, because many checks call activeSelf() on the result
    // expecting false.
    engine::Object* Find(const std::string& path) { return startup_testing::FindByPath(e, path); }
    void TapWorld(engine::Object& o) { Tap(e.mainCamera()->WorldToScreenPoint(o.transform().position()).xy()); }
    // Aims at the centre of the rectangle rather than at the object's position, which for a UI
    // element depends on its pivot and may lie off the middle.
    void TapButton(engine::Object& o) {
        auto r = o.rectTransform()->worldRect();
        Tap(e.mainCamera()->WorldToScreenPoint({r.center().x, r.center().y, 0}).xy());
    }

    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
};

TEST_F(SmallScene, PairMapCollectsAPairOnItsSecondItemAndKeepsItFoundAcrossALoad) {
    Start(kPairScene);
    auto* apple1 = Find("Areas/Area0/Apple1");
    auto* apple2 = Find("Areas/Area0/Apple2");
    ASSERT_TRUE(apple1 && apple2);
    TapWorld(*apple1);
    Seconds(0.5);
    // One half of a pair counts for nothing yet: the total stays 0 here and jumps to 2 with the
    // second tap, since it counts items and not pairs.
    EXPECT_EQ(Prefs::GetFloat("TotalItemCount", 0), 0);
    EXPECT_TRUE(Find("Circles/Apple1")->activeSelf());
    TapWorld(*apple2);
    Seconds(3);
    EXPECT_EQ(Prefs::GetFloat("TotalItemCount", 0), 2);

    // The second load must restore the found state from what was saved. The objects are looked up
    // again by path instead of reusing the earlier pointers, and Pear1 shows that only the
    // collected pair is gone.
    e.LoadSceneNow(kPairScene);
    Frames(2);
    EXPECT_FALSE(Find("Areas/Area0/Apple1")->activeSelf());
    EXPECT_FALSE(Find("Areas/Area0/Apple2")->activeSelf());
    EXPECT_TRUE(Find("Areas/Area0/Pear1")->activeSelf());
}

TEST_F(SmallScene, PairListShowsEveryKindUnfoundAfterTheLoadWithItsTotal) {
    Start(kPairScene);
    Seconds(1.1); // the entries show their counts a second after the start
    for (const char* kind : {"Apple", "Pear", "Plum", "Lemon"}) {
        engine::Object* entry = Find(std::string("Canvas/List/") + kind + "Entry");
        ASSERT_TRUE(entry) << kind;
        // The child indices follow the entry's layout in the scene file: child 1 carries the
        // count, while child 5 must stay hidden as long as the kind is unfound. Reordering an
        // entry's children breaks these lines.
        EXPECT_EQ(entry->GetChild(1)->GetComponent<engine::Text>()->text, "0/2") << kind;
        EXPECT_TRUE(entry->GetChild(1)->activeSelf()) << kind;
        EXPECT_FALSE(entry->GetChild(5)->activeSelf()) << kind;
    }
    std::vector<std::string> order;
    for (int i = 0; i < Find("Canvas/List")->childCount(); ++i) order.push_back(Find("Canvas/List")->GetChild(i)->name());
    EXPECT_EQ(order, (std::vector<std::string>{"AppleEntry", "PearEntry", "PlumEntry", "LemonEntry"}));
}

TEST_F(SmallScene, PairKindsPairUpInsideOneAreaEachWithItsOwnIdAndItsEntrysTag) {
    Start(kPairScene);
    auto* pm = game::PairManager::Instance.Get();
    ASSERT_TRUE(pm);
    std::map<const game::TargetUI*, std::set<const engine::Object*>> areasOfKind;
    std::map<const game::TargetUI*, int> sizeOfKind;
    std::set<std::string> ids;
    for (auto* item : e.FindObjectsOfType<game::PairTapAndCollect>(true)) {
        const std::string& name = item->object().name();
        ASSERT_TRUE(item->targetUI) << name;
        EXPECT_EQ(item->object().tag(), item->targetUI->object().tag()) << name;
        // insert reports false in second for an id already seen, so a duplicate is named here; it
        // would also leave the set smaller than the manager's item count compared at the end.
        EXPECT_TRUE(ids.insert(item->uniqueID).second) << name;
        EXPECT_TRUE(item->_popUpItems && item->_whiteCircle && !item->objectName.empty()) << name;
        // The area is taken to be the item's direct parent, so an extra grouping object between
        // them would count as a different area.
        areasOfKind[item->targetUI.Get()].insert(item->object().parent());
        ++sizeOfKind[item->targetUI.Get()];
    }
    // A kind split over two areas could never empty the first; a lone one would wait for ever.
    for (auto& [kind, areas] : areasOfKind) {
        EXPECT_EQ(areas.size(), 1u) << kind->object().name();
        EXPECT_EQ(sizeOfKind[kind] % 2, 0) << kind->object().name();
    }
    EXPECT_EQ(static_cast<float>(ids.size()), pm->_numberOfItems);
}

TEST_F(SmallScene, PairProgressBarSitsInsideTheScreen) {
    Start(kPairScene);
    auto* canvas = Find("Canvas")->rectTransform();
    for (const char* path : {"Canvas/TopBar/ProgressBar", "Canvas/TopBar/ProgressText"}) {
        auto* bar = Find(path)->rectTransform();
        engine::Rect screen = canvas->worldRect(), r = bar->worldRect();
        // The 1e-4 margin absorbs float rounding for an element lying exactly on the canvas edge.
        EXPECT_GE(r.min().x, screen.min().x - 1e-4f) << path;
        EXPECT_LE(r.max().x, screen.max().x + 1e-4f) << path;
        EXPECT_GE(r.min().y, screen.min().y - 1e-4f) << path;
        EXPECT_LE(r.max().y, screen.max().y + 1e-4f) << path;
    }
}

TEST_F(SmallScene, FindCaseOverlayOpensFromItsPopUpItsItemsFillTheBarAndTheBackButtonGivesTheMapBack) {
    Start(kFindCaseScene);
    auto* bar = Find("Canvas/FindCase/Background/DetectiveBar")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(Find("Canvas/FindCase/Background")->activeSelf());
    TapWorld(*Find("FindCaseItems/Hat")); // behind the pop-up: not reached
    Frames(2);
    // A tap area that is still enabled is the sign that the tap did not collect the hat.
    EXPECT_TRUE(Find("FindCaseItems/Hat")->GetComponent<engine::TapArea>()->enabled);

    TapButton(*Find("Canvas/FindCase/CasePopUp/OpenButton"));
    EXPECT_FALSE(Find("Canvas/FindCase/CasePopUp")->activeSelf());
    EXPECT_TRUE(Find("Canvas/FindCase/Background")->activeSelf());
    EXPECT_TRUE(Find("Canvas/FindCase/BackButton")->activeSelf());
    EXPECT_FALSE(Find("Canvas/ToolButtons/MagnifierButton")->activeSelf());
    EXPECT_FALSE(Find("Canvas/TopBar/DiamondCount")->activeSelf());

    const char* items[] = {"FindCaseItems/Hat", "FindCaseItems/Pipe", "FindCaseItems/Letter"};
    for (int i = 0; i < 3; ++i) {
        TapWorld(*Find(items[i]));
        // The bar moves with each tap, without waiting for the item to vanish: 1/3, 2/3, then 1.
        // The items' own disappearance is checked only after the three seconds below.
        EXPECT_NEAR(bar->fillAmount(), (i + 1) / 3.0f, 1e-5f) << items[i];
    }
    Seconds(3);
    for (const char* item : items) EXPECT_FALSE(Find(item)->activeSelf()) << item;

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
    // The two start frames have already taken a little off 600 s, and the fraction is dropped, so
    // 599.9 reads 09:59.
    EXPECT_EQ(text->text, "09:59");

    Seconds(10); // 600 s less 10 s and the two start frames
    EXPECT_TRUE(clock->activeSelf());
    EXPECT_EQ(text->text, "09:49");
    Seconds(580, 0.5);
    EXPECT_EQ(text->text, "00:09");
    Seconds(10.5, 0.5); // about half a second below zero
    // Matches rounding both parts down: at -0.5 s the minutes are floor(-0.5 / 60) = -1 and the
    // seconds floor(-0.5) = -1.
    EXPECT_EQ(text->text, "-01:-01");

    // The mode is switched on the running scene, without a reload. The clock must hide by itself,
    // and the unchanged text shows that it was no longer rewritten during those two seconds.
    levels->_currentGameModeEnum = game::LevelDataManager::GameModes::NORMAL;
    Seconds(2);
    EXPECT_FALSE(clock->activeSelf());
    EXPECT_EQ(text->text, "-01:-01");
}

} // namespace
