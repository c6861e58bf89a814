// The reveals of an unlocked area: the map controller's cloud and beach reveals, what ends
// the beach reveal on WORLDS, the cloud groups' reveal, the groups hidden when a map loads,
// and the clouds' drawing order.
#include <gtest/gtest.h>

#include "core/Managers/ShopManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Managers/HouseUI.h"
#include "core/UI/OpenClouds.h"
#include "core/UI/PanelCloseAndOpen.h"
#include "core/UI/PanZoom.h"
#include "core/UI/SortingCloud.h"
#include "platform/engine/Animator.h"
#include "platform/engine/UiButton.h"
#include "tests/core/MapTestScene.h"
#include "tests/support/Timing.h"

namespace {

using namespace map_testing;
using engine::Prefs;

// The named flags that hold, joined by spaces, noted at every change: the order of a
// sequence's steps without its timings.
class StateJournal {
public:
    // The order of the calls is the order of the names within a state, so the expected strings of
    // a test depend on it.
    void Flag(std::string name, std::function<bool()> holds) { flags_.emplace_back(std::move(name), std::move(holds)); }
    void Note() {
        std::string now;
        for (auto& [name, holds] : flags_)
            if (holds()) now += (now.empty() ? "" : " ") + name;
        // Only a change is kept: a state that holds for a hundred frames appears once, while one
        // that comes back later is listed again. The first note is kept even when no flag holds,
        // and the empty check comes first because an empty list has no last element.
        if (states.empty() || states.back() != now) states.push_back(now);
    }
    std::vector<std::string> states;

private:
    std::vector<std::pair<std::string, std::function<bool()>>> flags_;
};

// Adds to the map scene everything a reveal touches: panels, cloud objects, animators, camera
// targets and the house. A test loads it with LoadReveals, opens an area with UnlockNextArea,
// starts a reveal, and then either follows the order of states with the journal or measures times.
class RevealTest : public MapTest {
protected:
    // All animators hold its address, so it has to live as long as the scene. They share the
    // parameter names but not the values: the group tests see one animator open while the others
    // stay closed.
    engine::AnimatorController controller;
    engine::Object *panel = nullptr, *beachPanel = nullptr, *clouds = nullptr, *beach = nullptr, *beach1 = nullptr;
    engine::Object *toggle = nullptr, *houseHint = nullptr, *shine = nullptr;
    engine::Animator *cloudsAnim = nullptr, *beachAnim = nullptr;
    engine::Transform *cloudTarget = nullptr, *beachTarget = nullptr;
    game::OpenClouds* groups = nullptr;
    // Indexed from 0, while areas are counted from 1 in names and log text: area 2 is index 1.
    std::vector<engine::Animator*> groupAnims[3];
    std::vector<engine::Object*> groupClouds[3];
    std::vector<engine::Transform*> groupTargets;
    // How many of the three areas get a camera target. Build reads it, so it must be set before
    // LoadReveals.
    int camPoseCount = 3;
    int backPresses = 0;
    StateJournal journal;

    // Declares the two parameters the reveals set and a single state without transitions: the
    // animators only have to remember a flag, and nothing in these tests waits for an animation to
    // end.
    RevealTest() {
        for (const char* name : {"CloudsOpen", "CloudsOpenBeach"})
            controller.parameters.push_back({name, engine::AnimatorParameterType::Bool});
        engine::AnimatorState idle;
        idle.name = "Idle";
        controller.states.push_back(idle);
    }

    engine::Animator* Animated(engine::Engine& en, const std::string& name) {
        auto* a = en.CreateObject(name)->AddComponent<engine::Animator>();
        a->controller = &controller;
        return a;
    }
    engine::Transform* Target(engine::Engine& en, const std::string& name, Vec3 at) {
        auto* o = en.CreateObject(name);
        o->transform().SetPosition(at);
        return &o->transform();
    }
    engine::Object* Hidden(engine::Engine& en, const char* name) {
        auto* o = en.CreateObject(name);
        o->SetActive(false);
        return o;
    }

    // Loads `scene` at `areaCount` areas with `cloudSave` areas counted as revealed.
    void LoadReveals(int scene, Levels map, int areaCount, int cloudSave = 0) {
        // The map is set in the record and in the scene controller alike. It need not fit the
        // scene number: several tests play CITY on scene 2.
        record.levelType = map;
        game::SceneController::activeLevel(map);
        // Stored before Load, so the new scene starts from these counts.
        Prefs::SetInt("AreaCount" + record.prefNameForItems, areaCount);
        Prefs::SetInt("CloudSave" + record.prefNameForItems, cloudSave);
        Prefs::SetInt("InteractiveComplete", 1);
        Prefs::SetInt("backButtonControl2", 1); // the empty house's first close is not under test
        extra = [this](engine::Engine& en) { Build(en); };
        Load(scene);
        gm->AreaSettingsOnStart();
        // Also carries the test past the first second, in which the controller changes buttons and
        // taps by itself and would blur the journal.
        Seconds(1.2); // the controller's start
    }

    void Build(engine::Engine& en) {
        auto* g = en.FindObjectOfType<GameManager>();
        cam->object().AddComponent<game::PanZoom>()->_cameraSavedPosition = {0, 0, -10};
        g->_newAreaPanel = panel = Hidden(en, "NewArea");
        g->_newAreaPanelBeach = beachPanel = Hidden(en, "NewAreaBeach");
        // The clouds start visible, unlike the panels, so hiding them is something a reveal has to
        // do.
        g->_clouds = clouds = en.CreateObject("Clouds");
        g->_cloudsBeach = beach = en.CreateObject("CloudsBeach");
        g->_cloudsBeach1 = beach1 = en.CreateObject("CloudsBeach1");
        g->_cloudsAnimator = cloudsAnim = Animated(en, "CloudsAnim");
        g->_cloudsAnimatorBeach = beachAnim = Animated(en, "BeachAnim");
        // The targets keep the depth of -10 of the saved camera position, so a reveal moves the
        // camera sideways only.
        g->_cameraCloudPos = cloudTarget = Target(en, "CloudPos", {6, -2, -10});
        g->_beachPos = beachTarget = Target(en, "BeachPos", {12, -8, -10});
        toggle = en.CreateObject("PanelToggle", hudObj);
        toggle->MakeRect();
        toggle->AddComponent<game::PanelCloseAndOpen>();
        g->houseTutorial = houseHint = Hidden(en, "HouseTutorial");
        g->houseShine = shine = Hidden(en, "HouseShine");

        auto* houseUi = en.CreateObject("HouseUI")->AddComponent<game::HouseUI>();
        g->houseUI = houseUi;
        auto* back = en.CreateObject("Back1");
        back->MakeRect();
        houseUi->house1BackButton = back->AddComponent<engine::Button>();
        // Counts the press and leaves the house as the back button is meant to do. gm is checked
        // because it is null until the first load has returned.
        houseUi->house1BackButton->onClick.AddListener([this] {
            ++backPresses;
            if (gm) gm->HouseOff();
        });

        groups = en.CreateObject("OpenClouds")->AddComponent<game::OpenClouds>();
        // Targets are appended below, so a second load would otherwise leave the old scene's
        // pointers in front; the arrays beside it are assigned anew and need no clearing.
        groupTargets.clear();
        for (int area = 0; area < 3; ++area) {
            std::string n = std::to_string(area + 1);
            groupAnims[area] = {Animated(en, "GroupAnim" + n)};
            // Two clouds for each group, so that a reveal which hides just the first one fails.
            groupClouds[area] = {en.CreateObject("GroupCloud" + n + "a"), en.CreateObject("GroupCloud" + n + "b")};
            auto& anims = area == 0 ? groups->area1Animators : area == 1 ? groups->area2Animators : groups->area3Animators;
            auto& objs = area == 0 ? groups->area1Clouds : area == 1 ? groups->area2Clouds : groups->area3Clouds;
            for (auto* a : groupAnims[area]) anims.emplace_back(a);
            for (auto* o : groupClouds[area]) objs.emplace_back(o);
            // A target is made for every area, at x 4, 8 and 12, but only the first camPoseCount
            // are handed to the group component.
            groupTargets.push_back(Target(en, "CamPos" + n, {4.0f * float(area + 1), -3, -10}));
            if (area < camPoseCount) groups->camPoses.emplace_back(groupTargets.back());
        }
    }

    // Unlocks the next area by its last find, as play does.
    void UnlockNextArea() {
        // With one area open the index is 1 and the threshold 45: 44 is stored and the find makes
        // it 45. It needs fewer than three open areas, since the fourth entry is the map's total
        // and ends the map instead.
        SetStoredCount(record.areaItemNumbers[static_cast<std::size_t>(gm->AreaCount())] - 1);
        Find();
    }

    // Notes the state now, after `start`, and at the end of every frame for `seconds`.
    void Follow(const std::function<void()>& start, double seconds = 8) {
        // Noted once before the start, once right after it and then at each frame's end, so a step
        // done at once is seen as well as a later one. Flags have to be added before this call.
        journal.Note();
        start();
        journal.Note();
        // The hook stays for the rest of the test, so Follow is meant to be called once in a test.
        e.AddHook(engine::Phase::EndOfFrame, [this] { journal.Note(); });
        // The default of 8 seconds outlasts the longest reveal timed below, the cloud reveal with
        // 1.5 + 0.5 + 4.8 = 6.8 seconds.
        Seconds(seconds);
    }

    // Reads the object's own flag, not whether its parents are active.
    bool Shown(engine::Object* o) const { return o->activeSelf(); }
    Vec3 CamAt() const { return cam->transform().position(); }
};

// Allows a thousandth on each axis, because a camera moved over many frames need not land on the
// exact float.
bool Near(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f; }

// ---- the cloud reveal ----

TEST_F(RevealTest, TheCloudRevealMovesThenOpensThenGivesTheInterfaceBackThenHidesTheClouds) {
    LoadReveals(1, Levels::WORLDS, 0);
    UnlockNextArea();
    // Set against the expected result, so the check at the end proves that the reveal cleared it.
    gm->_panZoom->crossCheck = true;
    journal.Flag("panel", [this] { return Shown(panel); });
    journal.Flag("frozen", [this] { return gm->isMouseOverMapWhileMoving; });
    journal.Flag("open", [this] { return cloudsAnim->GetBool("CloudsOpen"); });
    journal.Flag("home", [this] { return Shown(gm->homeButton.Get()); });
    journal.Flag("toggle", [this] { return Shown(toggle); });
    journal.Flag("clouds", [this] { return Shown(clouds); });
    Follow([this] { gm->CloudsAndCameraMove(); });
    // The unlock has already opened the panel and taken the buttons away. Starting closes the
    // panel and freezes the map in one step; the freeze ends as the clouds open, then home and
    // toggle return together, and the clouds go last.
    EXPECT_EQ(journal.states, (std::vector<std::string>{"panel clouds", "frozen clouds", "open clouds",
                                                         "open home toggle clouds", "open home toggle"}));
    EXPECT_FALSE(gm->_panZoom->crossCheck);
    EXPECT_TRUE(Near(CamAt(), cloudTarget->position()));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

// ---- the beach reveal ----

struct BeachCase {
    const char* name;
    int scene;
    Levels map;
    // The journal expected from just before the start to the end of the reveal, names in the order
    // the test adds its flags.
    std::vector<std::string> states;
};

// RevealTest is a plain fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second test base class.
class BeachReveal : public RevealTest, public testing::WithParamInterface<BeachCase> {};

TEST_P(BeachReveal, TheBeachRevealBlocksHouseTapsUntilTheInterfaceReturnsExceptOnWorlds) {
    const BeachCase& c = GetParam();
    // Starts with one extra area open, so the unlock is the second one, at find 45.
    LoadReveals(c.scene, c.map, 1);
    UnlockNextArea();
    journal.Flag("panel", [this] { return Shown(beachPanel); });
    // Despite its name, canHouseClick blocks taps on houses while it is true.
    journal.Flag("blocked", [this] { return gm->canHouseClick; });
    journal.Flag("frozen", [this] { return gm->isMouseOverMapWhileMoving; });
    journal.Flag("purchase", [this] { return gm->isMouseOverPurchasePanel; });
    journal.Flag("open", [this] { return beachAnim->GetBool("CloudsOpenBeach"); });
    journal.Flag("home", [this] { return Shown(gm->homeButton.Get()); });
    // Holds only while both beach covers show, so the state changes as soon as one goes; the last
    // check makes sure that neither is left.
    journal.Flag("clouds", [this] { return Shown(beach) && Shown(beach1); });
    auto* shop = e.CreateObject("Shop")->AddComponent<game::ShopManager>();
    // Set as if a tool were in use, to show that the reveal releases it.
    shop->cantClickSkills = true;
    Follow([this] { gm->CloudsAndCameraMoveBeach(); });
    EXPECT_EQ(journal.states, c.states);
    EXPECT_FALSE(shop->cantClickSkills) << "the tool buttons work again after the reveal";
    EXPECT_TRUE(Near(CamAt(), beachTarget->position()));
    EXPECT_FALSE(Shown(beach) || Shown(beach1));
}

// On both maps the block, the freeze and the purchase flag last through the opening and end
// together. CITY gets its home button back at that moment; on WORLDS it stays hidden, because
// there the beach reveal leads on to house one.
INSTANTIATE_TEST_SUITE_P(
    Maps, BeachReveal,
    testing::Values(BeachCase{"City",
                              2,
                              Levels::CITY,
                              {"panel purchase clouds", "blocked frozen purchase clouds",
                               "blocked frozen purchase open clouds", "open home clouds", "open home"}},
                    BeachCase{"WorldsKeepsTheButtonsHidden",
                              1,
                              Levels::WORLDS,
                              {"panel purchase clouds", "blocked frozen purchase clouds",
                               "blocked frozen purchase open clouds", "open clouds", "open"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RevealTest, BeachCompleteLeavesTheMapInHouseOneWithTheTutorialAndTheButtonsHidden) {
    LoadReveals(1, Levels::WORLDS, 1);
    UnlockNextArea();
    gm->CloudsAndCameraMoveBeach();
    // Past the end of the reveal, which on CITY takes 1.5 + 0.5 + 2.8 = 4.8 seconds.
    Seconds(6);
    // Both raised by hand so that BeachComplete has something to clear.
    gm->isMouseOverMapWhileMoving = gm->isMouseOverPurchasePanel = true;
    gm->BeachComplete();
    EXPECT_TRUE(gm->houseOn && gm->house1Active);
    EXPECT_TRUE(Shown(houseHint));
    EXPECT_TRUE(Shown(shine));
    EXPECT_FALSE(Shown(gm->homeButton.Get()) || Shown(gm->shopButton.Get()) || Shown(gm->chestRewardedHolder.Get()));
    EXPECT_FALSE(gm->isMouseOverMapWhileMoving || gm->isMouseOverPurchasePanel);
    // Leaving the house has to work from the state BeachComplete set up.
    gm->HouseOff();
    EXPECT_FALSE(gm->houseOn);
}

// ---- the group reveal ----

struct GroupCase {
    const char* name;
    int scene;
    Levels map;
    int areaBefore; // the unlock raises it by one
    // The expected journal; the digit after open is the group's area, counted from 1.
    std::vector<std::string> states;
};

class GroupReveal : public RevealTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(GroupReveal, OnlyTheUnlockedAreasCloudsOpenAndTheFirstOnWorldsEndsInHouseOne) {
    const GroupCase& c = GetParam();
    // The earlier areas are stored as revealed too, so their groups are already hidden and only
    // the new area's group is left to open.
    LoadReveals(c.scene, c.map, c.areaBefore, c.areaBefore);
    UnlockNextArea();
    int area = c.areaBefore + 1;
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i + 1);
        // i is captured by value, because the journal calls this long after the loop has ended;
        // area below is copied for the same reason. All three groups are watched, so opening the
        // wrong one shows up as a different digit.
        journal.Flag("open" + n, [this, i] { return groupAnims[i][0]->GetBool("CloudsOpen"); });
    }
    journal.Flag("blocked", [this] { return gm->canHouseClick; });
    journal.Flag("home", [this] { return Shown(gm->homeButton.Get()); });
    journal.Flag("house", [this] { return gm->houseOn && gm->house1Active; });
    journal.Flag("tutorial", [this] { return Shown(houseHint); });
    journal.Flag("clouds", [this, area] { return Shown(groupClouds[area - 1][0]) && Shown(groupClouds[area - 1][1]); });
    // Raised before the start, so the check below shows that the group reveal ends a freeze it did
    // not begin.
    gm->isMouseOverMapWhileMoving = true;
    Follow([this] { groups->StartCortCloud(); });
    EXPECT_EQ(journal.states, c.states);
    // The reveal presses house one's back button exactly once on every map, including those where
    // it does not end in the house.
    EXPECT_EQ(backPresses, 1);
    EXPECT_TRUE(Near(CamAt(), groupTargets[static_cast<std::size_t>(area - 1)]->position()));
    EXPECT_FALSE(gm->isMouseOverMapWhileMoving);
    EXPECT_FALSE(gm->_panZoom->crossCheck);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

// On the first area of WORLDS the home button comes back and then gives way to house one and its
// tutorial while the clouds still show. The second and third WORLDS areas end with the home
// button, as VILLAGE does, so both the map and the area decide.
INSTANTIATE_TEST_SUITE_P(
    Areas, GroupReveal,
    testing::Values(GroupCase{"WorldsFirstArea",
                              1,
                              Levels::WORLDS,
                              0,
                              {"clouds", "blocked clouds", "open1 blocked clouds", "open1 home clouds",
                               "open1 house tutorial clouds", "open1 house tutorial"}},
                    GroupCase{"VillageFirstArea",
                              2,
                              Levels::VILLAGE,
                              0,
                              {"clouds", "blocked clouds", "open1 blocked clouds", "open1 home clouds", "open1 home"}},
                    GroupCase{"WorldsSecondArea",
                              1,
                              Levels::WORLDS,
                              1,
                              {"clouds", "blocked clouds", "open2 blocked clouds", "open2 home clouds", "open2 home"}},
                    GroupCase{"WorldsThirdArea",
                              1,
                              Levels::WORLDS,
                              2,
                              {"clouds", "blocked clouds", "open3 blocked clouds", "open3 home clouds", "open3 home"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RevealTest, AGroupRevealWithoutACameraTargetLeavesTheCameraAndRunsTheRest) {
    // Only area 1 gets a camera target, while the reveal below is for area 2.
    camPoseCount = 1;
    LoadReveals(2, Levels::CITY, 1, 1);
    UnlockNextArea();
    // Taken after the unlock, so only a move made by the reveal itself would count.
    Vec3 before = CamAt();
    groups->StartCortCloud();
    Seconds(8);
    EXPECT_TRUE(Near(CamAt(), before));
    EXPECT_TRUE(groupAnims[1][0]->GetBool("CloudsOpen"));
    EXPECT_FALSE(Shown(groupClouds[1][0]) || Shown(groupClouds[1][1]));
    EXPECT_TRUE(Shown(gm->homeButton.Get()));
    EXPECT_FALSE(gm->canHouseClick);
    int warned = 0;
    // Adds 1 for each log line that holds the text; expecting exactly one means the warning is not
    // repeated every frame.
    for (auto& l : engine::Log::Captured()) warned += l.text.find("no camera target for area 2") != std::string::npos;
    EXPECT_EQ(warned, 1);
}

// ---- on load ----

class CloudsOnLoad : public RevealTest, public testing::WithParamInterface<int> {};

TEST_P(CloudsOnLoad, TheGroupsOfTheAreasAlreadyRevealedAreHidden) {
    int saved = GetParam();
    // The area count stops at 3 while the reveal count may be 4, one more than there are groups;
    // that case has to hide all three and go no further.
    LoadReveals(2, Levels::CITY, std::min(saved, 3), saved);
    for (int area = 0; area < 3; ++area) {
        SCOPED_TRACE("area " + std::to_string(area + 1));
        // With 2 saved, indices 0 and 1 are hidden and index 2 still shows.
        bool hidden = saved > area;
        for (auto* o : groupClouds[area]) EXPECT_EQ(o->activeSelf(), !hidden);
    }
}

INSTANTIATE_TEST_SUITE_P(StoredCounts, CloudsOnLoad, testing::Values(0, 1, 2, 3, 4),
                         [](const auto& info) { return "Saved" + std::to_string(info.param); });

class MapCloudsOnLoad : public RevealTest, public testing::WithParamInterface<int> {};

// The map's own cloud cover goes once the first extra area is open.
TEST_P(MapCloudsOnLoad, TheMapsCloudsAreHiddenFromTheFirstExtraArea) {
    LoadReveals(2, Levels::CITY, GetParam(), GetParam());
    // Only the case with no extra area keeps the cover; one, two or three areas hide it alike.
    EXPECT_EQ(Shown(clouds), GetParam() == 0);
}

INSTANTIATE_TEST_SUITE_P(Areas, MapCloudsOnLoad, testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Areas" + std::to_string(info.param); });

TEST_F(RevealTest, CloudsDrawAboveTheMapInTheirSiblingOrder) {
    std::vector<engine::SpriteRenderer*> sprites;
    // Registers its own small scene instead of using Load, since the drawing order needs no map
    // controller. The locals are captured by reference, which holds because the scene is built
    // before the test returns.
    e.RegisterScene(3, [&](engine::Engine& en) {
        auto* parent = en.CreateObject("Clouds");
        for (const char* n : {"A", "B", "C"}) {
            auto* o = en.CreateObject(n, parent);
            sprites.push_back(o->AddComponent<engine::SpriteRenderer>());
            o->AddComponent<game::SortingCloud>();
        }
    });
    e.LoadSceneNow(3);
    ASSERT_EQ(sprites.size(), 3u);
    // The order is 500 plus the place among the siblings, so A, B and C get 500, 501 and 502.
    EXPECT_EQ(sprites[0]->sortingOrder, 500);
    EXPECT_EQ(sprites[1]->sortingOrder, 501);
    EXPECT_EQ(sprites[2]->sortingOrder, 502);
}

// ---- the reveals' times, frame by frame ----

using testing_support::FirstHeldAt;
using testing_support::SecondsUntil;

// A reveal opens its clouds 1.5 s in, gives the map's buttons back 0.5 s later and hides its
// clouds last.
class RevealTimes;

// The callbacks take the fixture by reference, and the fixture in turn names this struct as its
// parameter; the forward declaration above breaks that circle.
struct TimesCase {
    const char* name;
    int scene;
    Levels map;
    std::function<void(RevealTimes&)> start;
    std::function<bool(RevealTimes&)> open, hidden;
    double hiddenAfter; // seconds after the buttons came back
};

// The using lines make these protected members public, because the callbacks in the table are
// lambdas outside the class and could not reach them otherwise.
class RevealTimes : public RevealTest, public testing::WithParamInterface<TimesCase> {
public:
    using RevealTest::beach;
    using RevealTest::beach1;
    using RevealTest::beachAnim;
    using RevealTest::clouds;
    using RevealTest::cloudsAnim;
    using RevealTest::gm;
    using RevealTest::groupAnims;
    using RevealTest::groupClouds;
    using RevealTest::groups;
};

TEST_P(RevealTimes, OpensAt1500msGivesTheButtonsBack500msLaterThenHidesTheClouds) {
    const TimesCase& c = GetParam();
    // The cloud case unlocks the first extra area and the other two the second, which is why the
    // group case looks at index 1.
    LoadReveals(c.scene, c.map, c.scene == 1 ? 0 : 1, 0);
    UnlockNextArea();
    c.start(*this);
    // Each wait starts where the one before ended, so the figures are gaps and not times since the
    // start: a group reveal opens at 1.5, gives the buttons back at 2.0 and hides its clouds at
    // 5.3 seconds. The order of these three lines therefore matters.
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return c.open(*this); }), 1.5));
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return Shown(gm->homeButton.Get()); }), 0.5));
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return c.hidden(*this); }), c.hiddenAfter));
}

// The gap before the clouds go differs by reveal, 4.8, 2.8 and 3.3 seconds, while the first two
// gaps are common to all three.
INSTANTIATE_TEST_SUITE_P(
    Reveals, RevealTimes,
    testing::Values(
        TimesCase{"Clouds", 1, Levels::WORLDS, [](RevealTimes& t) { t.gm->CloudsAndCameraMove(); },
                  [](RevealTimes& t) { return t.cloudsAnim->GetBool("CloudsOpen"); },
                  [](RevealTimes& t) { return !t.clouds->activeSelf(); }, 4.8},
        TimesCase{"Beach", 2, Levels::CITY, [](RevealTimes& t) { t.gm->CloudsAndCameraMoveBeach(); },
                  [](RevealTimes& t) { return t.beachAnim->GetBool("CloudsOpenBeach"); },
                  [](RevealTimes& t) { return !t.beach->activeSelf() && !t.beach1->activeSelf(); }, 2.8},
        TimesCase{"Group", 2, Levels::CITY, [](RevealTimes& t) { t.groups->StartCortCloud(); },
                  [](RevealTimes& t) { return t.groupAnims[1][0]->GetBool("CloudsOpen"); },
                  [](RevealTimes& t) { return !t.groupClouds[1][0]->activeSelf() && !t.groupClouds[1][1]->activeSelf(); },
                  3.3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the buttons given back ----

struct ButtonsCase {
    const char* name;
    int scene;
    Levels map;
    int areas;
    // Passed straight to OpenClickAndButtons. On VILLAGE with two areas, true leaves the map's
    // buttons hidden and false brings them back.
    bool onlyCloud;
    bool shown;
};

class ButtonsBack : public RevealTest, public testing::WithParamInterface<ButtonsCase> {};

// A group reveal on the VILLAGE at two areas leaves the map's buttons hidden; the bar toggle
// and the house shine come back whatever the map.
TEST_P(ButtonsBack, TheMapButtonsComeBackExceptAfterTheVillagesSecondGroup) {
    const ButtonsCase& c = GetParam();
    LoadReveals(c.scene, c.map, c.areas, c.areas);
    // Hidden first, so whatever shows afterwards was brought back by the call under test.
    for (auto* o : {gm->homeButton.Get(), gm->shopButton.Get(), shine}) o->SetActive(false);
    gm->isMouseOverPurchasePanel = true;
    gm->OpenClickAndButtons(c.onlyCloud);
    EXPECT_EQ(Shown(gm->homeButton.Get()), c.shown);
    EXPECT_EQ(Shown(gm->shopButton.Get()), c.shown);
    EXPECT_TRUE(Shown(shine));
    EXPECT_FALSE(gm->isMouseOverPurchasePanel);
}

// The first row is the exception and the others each change one thing about it: the flag, one area
// less, one area more, another map. Each change alone is enough to bring the buttons back.
INSTANTIATE_TEST_SUITE_P(
    Maps, ButtonsBack,
    testing::Values(ButtonsCase{"VillageTwoAreasGroup", 2, Levels::VILLAGE, 2, true, false},
                    ButtonsCase{"VillageTwoAreasCloud", 2, Levels::VILLAGE, 2, false, true},
                    ButtonsCase{"VillageOneArea", 2, Levels::VILLAGE, 1, true, true},
                    ButtonsCase{"VillageThreeAreas", 2, Levels::VILLAGE, 3, true, true},
                    ButtonsCase{"CityTwoAreas", 2, Levels::CITY, 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
