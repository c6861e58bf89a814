// Hint tools: the closest-item rules, the magnifier on the map and inside a house, the
// compass's targets and life, the tool buttons and their texts.
#include <gtest/gtest.h>

#include "game/GameStatics.h"
#include "core/Helpers/Compass.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/tween/Tweens.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/RVPopupController.h"
#include "rewards/RewardManager.h"
#include "tests/core/HouseInterior.h"
#include "tests/platform/services/ServicesFixture.h"

namespace {

using engine::Prefs;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using game::Compass;
using game::GameManager;
using game::House2ItemSave;
using game::ShopManager;
using game::TapAndCollectItems;
using Levels = game::SceneController::Levels;

class HintToolTest : public testing_support::EngineTest {
protected:
    HintToolTest() : svc(services_testing::TestSettings(), e) {}

    void SetUp() override {
        game::ResetGameStatics();
        Prefs::SetInt("FirstTutComplete", 1);
        Prefs::SetInt("TutorialNumber", 5);
        game::SceneController::activeLevel(Levels::VILLAGE);
        e.RegisterScene(scene, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(scene);
        Frames(1);
    }
    void TearDown() override { game::ResetGameStatics(); }

    // Runs again on each scene load, also when a test loads a second scene. It overwrites cam,
    // shop, houses and the other pointers, so after a reload they refer to the new scene's
    // objects.
    virtual void Build(engine::Engine& en) {
        auto* camObject = en.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        cam = camObject->AddComponent<engine::Camera>();
        pan = camObject->AddComponent<game::PanZoom>();
        pan->_cameraSavedPosition = {0, 0, -10};
        // The bounds reach far past the items and house positions used below, so tests can expect
        // the camera exactly on its target instead of held at an edge.
        pan->_mapMinX = pan->_mapMinY = -100;
        pan->_mapMaxX = pan->_mapMaxY = 100;

        gm = en.CreateObject("GameManager")->AddComponent<GameManager>();
        en.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>();

        auto* shopObject = en.CreateObject("Shop");
        shop = shopObject->AddComponent<ShopManager>();
        // Closest-item distances are measured from this transform. It stays at the origin unless a
        // test moves it, so an item's distance is the length of its position vector.
        shop->refPos = &en.CreateObject("RefPos")->transform();
        compassObject = en.CreateObject("Compass");
        compassObject->AddComponent<Compass>();
        compassObject->SetActive(false);
        shop->_compass = compassObject;
        shop->_magnifyingGlassCirclePrefab = en.CreateTemplate("MagnifierCircle");
        shop->_circleCompass = en.CreateTemplate("CompassCircle");
        shop->circleHouse = en.CreateTemplate("HouseCircle");
        auto* compassButton = en.CreateObject("CompassButton");
        // The numbers and the plus sign share one parent, the button. Tests look at that parent to
        // see whether the whole button is hidden.
        shop->_compassNumbers = en.CreateObject("CompassNumbers", compassButton);
        shop->_plusSignCompass = en.CreateObject("CompassPlus", compassButton);
        auto* magnifierButton = en.CreateObject("MagnifierButton");
        shop->_mGlassNumbers = en.CreateObject("MagnifierNumbers", magnifierButton);
        shop->_plusSignMG = en.CreateObject("MagnifierPlus", magnifierButton);
        shop->_compassPurchaseText = en.CreateObject("CompassText")->AddComponent<engine::Text>();
        shop->_mGPurchaseText = en.CreateObject("MagnifierText")->AddComponent<engine::Text>();
        shop->house1Pos = &en.CreateObject("House1Pos")->transform();
        // The two houses lie on opposite sides of the origin, so the sign of the camera's x tells
        // which one the magnifier chose.
        shop->house1Pos->SetPosition({20, 0, 0});
        shop->house2Pos = &en.CreateObject("House2Pos")->transform();
        shop->house2Pos->SetPosition({-20, 0, 0});

        // The panel needs a parent of its own because offers are expected to appear as siblings of
        // the panel, not as its children.
        auto* panelParent = en.CreateObject("PanelParent");
        auto* panel = en.CreateObject("RewardPanel", panelParent);
        auto* popupTemplate = en.CreateTemplate("RVPopup");
        rewards = panel->AddComponent<game::RewardManager>();
        rewards->rvPopup = popupTemplate->AddComponent<game::RVPopupController>();

        houses = en.CreateObject("HouseUI")->AddComponent<game::HouseUI>();
        // The static is assigned on each build, so after a reload it refers to the current scene's
        // house UI.
        game::HouseUI::Instance = houses;
    }

    // Adds the item to the game manager's list by default, which is where the tool buttons find
    // their map targets. The order of creation is then the list order, and that decides ties.
    TapAndCollectItems* Item(const std::string& name, Vec3 at, bool listed = true) {
        auto* o = e.CreateObject(name);
        o->transform().SetPosition(at);
        auto* item = o->AddComponent<TapAndCollectItems>();
        if (listed) gm->itemListAll.emplace_back(item);
        return item;
    }
    // Leaves the marker out of every list. The caller adds it to the run-time list of house 1 or
    // house 2, depending on the case under test.
    House2ItemSave* Marker(const std::string& name, Vec3 at) {
        auto* o = e.CreateObject(name);
        o->transform().SetPosition(at);
        return o->AddComponent<House2ItemSave>();
    }
    // The popup template in the scene is not counted: with no offer opened, this list is expected
    // to be empty.
    std::vector<game::RVPopupController*> Popups() { return e.FindObjectsOfType<game::RVPopupController>(); }
    // Counts the recorded SendEvent calls whose first argument is the given name. Calls without
    // arguments are skipped before args[0] is read.
    int AnalyticsEvents(const std::string& name) {
        int n = 0;
        for (auto& c : svc.journalEventAnalytics()->calls().All())
            if (c.name == "SendEvent" && !c.args.empty() && c.args[0] == name) ++n;
        return n;
    }
    // Marks the item found before taking it off the lists, so a search made during the removal
    // already skips it. The compass picks its next target inside these calls, which is why tests
    // check it without running a frame.
    void Collect(TapAndCollectItems* item) {
        item->IsFoundedSelf(1);
        gm->RemoveItemFromLists(item);
    }

    // A derived fixture changes this in its constructor, which runs before SetUp uses the number
    // to register and load the scene.
    int scene = 2;
    services::Services svc;
    engine::Camera* cam = nullptr;
    game::PanZoom* pan = nullptr;
    GameManager* gm = nullptr;
    ShopManager* shop = nullptr;
    game::RewardManager* rewards = nullptr;
    game::HouseUI* houses = nullptr;
    engine::Object* compassObject = nullptr;
};

// ---- the closest item ----

TEST_F(HintToolTest, ClosestItemSkipsFoundItemsAndTiesGoToTheEarlierOne) {
    auto* a = Item("A", {3, 0, 0});
    auto* b = Item("B", {0, -3, 0});
    auto* c = Item("C", {1, 1, 0});
    auto* far = Item("Far", {0, 0, 9});
    // A and B are both 3 away and C about 1.41, so C would win if it were not marked found. With C
    // out, A and B tie and the list order decides, as the swapped second call shows.
    c->IsFoundedSelf(1);
    EXPECT_EQ(shop->GetClosestItem({a, b, c, far}), &a->transform());
    EXPECT_EQ(shop->GetClosestItem({b, a, c, far}), &b->transform());
    c->IsFoundedSelf(0);
    EXPECT_EQ(shop->GetClosestItem({a, b, c}), &c->transform());
    shop->refPos->SetPosition({0, 0, 8}); // measured in 3D
    // From (0, 0, 8) Far is 1 away, C about 8.12 and A about 8.54. Measured in x and y alone, Far
    // would win from the origin too.
    EXPECT_EQ(shop->GetClosestItem({a, b, c, far}), &far->transform());
    EXPECT_EQ(shop->GetClosestItem({}), nullptr);
}

// The scenery item at distance 1 is nearer than the open one at 5, so getting the open one proves
// that the scenery item was held back. At 14 finds it is skipped, at 15 it is allowed, and on the
// village map it is allowed with no finds at all.
TEST_F(HintToolTest, OnTheWorldsMapHiddenSceneryItemsWaitForFifteenFinds) {
    auto* hidden = Item("InScenery", {1, 0, 0});
    auto* open = Item("Open", {5, 0, 0});
    gm->interactableItems.emplace_back(hidden);
    struct Case {
        Levels level;
        float found;
        TapAndCollectItems* expected;
    } cases[] = {{Levels::WORLDS, 14, open}, {Levels::WORLDS, 15, hidden}, {Levels::VILLAGE, 0, hidden}};
    for (auto c : cases) {
        game::SceneController::activeLevel(c.level);
        Prefs::SetFloat("TotalItemCount", c.found);
        EXPECT_EQ(shop->GetClosestItem(gm->itemListAll), &c.expected->transform()) << c.found;
    }
}

// M1 and M2 are both 2 away, so the first in the list wins. Once both are found, M3 at 5 is what
// remains.
TEST_F(HintToolTest, ClosestHouseMarkerSkipsFoundOnes) {
    auto* m1 = Marker("M1", {2, 0, 0});
    auto* m2 = Marker("M2", {0, 2, 0});
    auto* m3 = Marker("M3", {5, 0, 0});
    EXPECT_EQ(shop->GetClosestItemHouse({m1, m2, m3}), &m1->transform());
    EXPECT_EQ(shop->GetClosestItemHouse({m2, m1, m3}), &m2->transform());
    m1->Found(1);
    m2->Found(1);
    EXPECT_EQ(shop->GetClosestItemHouse({m1, m2, m3}), &m3->transform());
}

// ---- buttons with nothing to spend ----

TEST_F(HintToolTest, ToolButtonsWithZeroCountsOpenTheirOffersAndChangeNothingElse) {
    Item("A", {3, 0, 0});
    shop->MagnifyingGlassButton();
    shop->CompassButton();
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->_rewardedVideoId, "MagnifierReward");
    EXPECT_EQ(popups[0]->_rewardedID, 2);
    EXPECT_EQ(popups[1]->_rewardedVideoId, "CompassReward");
    EXPECT_EQ(popups[1]->_rewardedID, 3);
    EXPECT_EQ(popups[0]->object().parent(), rewards->object().parent());
    // Longer than the 0.6 seconds that other tests give a magnifier move, so a camera move or
    // circle started by mistake would show here.
    Seconds(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_FALSE(gm->_circleInstantiated);
    EXPECT_FALSE(compassObject->activeSelf());
    // The keys must stay absent, not just be zero. A stored zero would count as already given and
    // stop a later first gift of the tool.
    EXPECT_FALSE(Prefs::HasKey("MagnifyingGlassCount"));
    EXPECT_FALSE(Prefs::HasKey("CompassCount"));
    // Counts cannot be negative, so a sum of zero means that neither event was sent.
    EXPECT_EQ(AnalyticsEvents("MagnifyingGlassButton") + AnalyticsEvents("CompassButton"), 0);
}

// ---- magnifier ----

TEST_F(HintToolTest, MagnifierCentresZoomsAndCirclesTheClosestItem) {
    Prefs::SetInt("MagnifyingGlassCount", 2);
    int resets = 0;
    auto sub = game::MagnifierTutorial::resetMagnifierTutorial.Subscribe([&] { ++resets; });
    Item("Near", {4, 2, 1});
    Item("Far", {9, 9, 0});
    shop->MagnifyingGlassButton();
    // The magnifier is paid for during the press, before the camera has moved. The move and the
    // zoom need the time that follows.
    EXPECT_EQ(shop->MagnifyingGlassCount(), 1);
    Seconds(0.6);
    EXPECT_NEAR(cam->transform().position().x, 4, 1e-4);
    EXPECT_NEAR(cam->transform().position().y, 2, 1e-4);
    // The camera takes the item's x and y but not its z. The circle below does take the full
    // position, (4, 2, 1).
    EXPECT_NEAR(cam->transform().position().z, -1, 1e-4);
    EXPECT_NEAR(cam->orthographicSize, 2, 1e-4);
    ASSERT_TRUE(gm->_circleInstantiated);
    engine::Object* first = gm->_circleInstantiated.Get();
    // A Ref turns false once its object is destroyed, which the raw pointer cannot show. It is
    // taken before the second press because that press replaces what the game manager holds.
    Ref<engine::Object> firstRef(first);
    EXPECT_EQ(first->transform().position(), (Vec3{4, 2, 1}));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(AnalyticsEvents("MagnifyingGlassButton"), 1);

    shop->MagnifyingGlassButton(); // a new circle replaces the old one
    Frames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(gm->_circleInstantiated);
    EXPECT_EQ(shop->MagnifyingGlassCount(), 0);
    sub.Unsubscribe(); // the event is static and the handler holds this test's locals
}

// The houses are not marked completed here, so the press is accepted although no target exists.
// The size goes from 5 to 2, the camera stays where it was and one magnifier is spent.
TEST_F(HintToolTest, MagnifierOnTheMapWithNothingLeftStillZoomsAndUsesOne) {
    Prefs::SetInt("MagnifyingGlassCount", 1);
    shop->MagnifyingGlassButton();
    Seconds(0.6);
    EXPECT_NEAR(cam->orthographicSize, 2, 1e-4);
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, -10}));
    EXPECT_FALSE(gm->_circleInstantiated);
    EXPECT_EQ(shop->MagnifyingGlassCount(), 0);
}

TEST_F(HintToolTest, MagnifierAimsAtAHouseWhenOnlyHouseItemsAreLeft) {
    Prefs::SetInt("MagnifyingGlassCount", 1);
    Prefs::SetInt("CompassCount", 1);
    // The markers are at 30 and -30 but the houses at 20 and -20, so the expected x shows that the
    // camera goes to the house and not to the marker inside it.
    gm->houseItemsRunTime.emplace_back(Marker("M1", {30, 0, 0}));
    gm->houseItems2RunTime.emplace_back(Marker("M2", {-30, 0, 0}));
    shop->CompassButton(); // no map item: nothing
    EXPECT_FALSE(compassObject->activeSelf());
    EXPECT_EQ(shop->CompassCount(), 1);
    shop->MagnifyingGlassButton();
    Seconds(0.6);
    EXPECT_NEAR(cam->transform().position().x, 20, 1e-4); // house1Pos first
    // With house 1's list empty, the same press falls through to house 2. The count is refilled
    // because the first press used the only magnifier.
    gm->houseItemsRunTime.clear();
    Prefs::SetInt("MagnifyingGlassCount", 1);
    shop->MagnifyingGlassButton();
    Seconds(0.6);
    EXPECT_NEAR(cam->transform().position().x, -20, 1e-4);
}

// Makes each refused press in turn and checks the result once at the end. If any had gone through,
// the count would be below 3 or the camera size would have left 5.
TEST_F(HintToolTest, MagnifierBlockedWhileTheCompassShowsOrSkillsAreLockedOrHousesAreDone) {
    Prefs::SetInt("MagnifyingGlassCount", 3);
    Item("A", {3, 0, 0});
    compassObject->SetActive(true);
    shop->MagnifyingGlassButton();
    compassObject->SetActive(false);
    shop->cantClickSkills = true;
    shop->MagnifyingGlassButton();
    // No compass is stored, so without the lock this press would open an offer. The empty popup
    // list at the end shows that the lock is tested before the count.
    shop->CompassButton();
    shop->cantClickSkills = false;
    // Inside house 1 the press is refused because that house is done, even though item A is still
    // on the map.
    gm->house1Active = true;
    houses->House1Completed(1);
    shop->MagnifyingGlassButton();
    gm->house1Active = false;
    // The last case needs an empty map list and both houses done. House 1 was already marked done
    // above.
    gm->itemListAll.clear();
    houses->House2Completed(1);
    shop->MagnifyingGlassButton(); // nothing left anywhere
    Seconds(0.6);
    EXPECT_EQ(shop->MagnifyingGlassCount(), 3);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_TRUE(Popups().empty());
}

// Both rows set up the same situation and differ only in scene number. On scene 4 the press is
// refused and the count stays 1; on scene 5 it is accepted and the count drops to 0.
TEST_F(HintToolTest, TheDoneHousesRuleHoldsOnlyOnTheNormalMaps) {
    struct Case {
        int scene;
        bool used;
    } cases[] = {{4, false}, {5, true}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene);
        e.RegisterScene(c.scene, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(c.scene);
        Frames(1);
        Prefs::SetInt("MagnifyingGlassCount", 1);
        houses->House1Completed(1);
        houses->House2Completed(1);
        shop->MagnifyingGlassButton(); // no map item left and both houses done
        EXPECT_EQ(shop->MagnifyingGlassCount(), c.used ? 0 : 1);
    }
}

// ---- magnifier inside a house ----

class HouseMagnifierTest : public HintToolTest {
protected:
    void Build(engine::Engine& en) override {
        // Must come first, because the lines below use the pan component that the base version
        // creates.
        HintToolTest::Build(en);
        auto house = testing_support::MakeHouseInterior(en, 20, 20, 20, 20);
        interior = house.object;
        moveMap = house.moveMap;
        // The fallback interior, used when the game manager has no active one.
        pan->moveMap = moveMap;
        marker = Marker("HouseItem", {3, 1, 0});
        marker->object().SetParent(interior);
    }
    void SetUp() override {
        // The game manager exists only after the scene has loaded, so the house state is set after
        // the base SetUp.
        HintToolTest::SetUp();
        Prefs::SetInt("MagnifyingGlassCount", 2);
        gm->houseOn = true;
        gm->house1Active = true;
        gm->houseItemsRunTime.emplace_back(marker);
        gm->activeMoveMap = moveMap;
    }
    engine::Object* interior = nullptr;
    game::MoveMap* moveMap = nullptr;
    House2ItemSave* marker = nullptr;
};

TEST_F(HouseMagnifierTest, BelowTwoPointTwoTheInteriorMovesAtOnce) {
    cam->orthographicSize = 2.19f;
    shop->MagnifyingGlassButton();
    // No frame has run since the press, so the tween must have been started by the press itself.
    // The count has dropped already too.
    EXPECT_TRUE(tween::IsTweening(interior->transform()));
    EXPECT_EQ(shop->MagnifyingGlassCount(), 1);
    Seconds(0.4);
    EXPECT_NEAR(interior->transform().position().x, -3, 1e-3);
    EXPECT_NEAR(interior->transform().position().y, -1, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, 2, 1e-4);
    ASSERT_TRUE(gm->_circleInstantiated);
    // The circle hangs on the marker and so travels with the moving interior. On the map it has no
    // parent.
    EXPECT_EQ(gm->_circleInstantiated->parent(), &marker->object());
    EXPECT_NEAR(gm->_circleInstantiated->transform().position().z, 5, 1e-4);
}

TEST_F(HouseMagnifierTest, AtTwoPointTwoTheInteriorWaitsThreeHundredMilliseconds) {
    cam->orthographicSize = 2.2f;
    shop->MagnifyingGlassButton();
    Frames(1);
    EXPECT_FALSE(tween::IsTweening(interior->transform()));
    // In the delayed case the magnifier is not charged at the press but when the interior starts
    // to move.
    EXPECT_EQ(shop->MagnifyingGlassCount(), 2);
    // One frame plus 0.25 seconds is still short of the 0.3 second wait. The next 0.1 seconds pass
    // it.
    Seconds(0.25);
    EXPECT_FALSE(tween::IsTweening(interior->transform()));
    Seconds(0.1);
    EXPECT_TRUE(tween::IsTweening(interior->transform()));
    EXPECT_EQ(shop->MagnifyingGlassCount(), 1);
    Seconds(0.5);
    EXPECT_NEAR(interior->transform().position().x, -3, 1e-3);
    EXPECT_TRUE(gm->_circleInstantiated);
}

TEST_F(HouseMagnifierTest, AnInteriorGoneBeforeTheCircleGetsNoCircle) {
    cam->orthographicSize = 2.0f;
    shop->MagnifyingGlassButton();
    // Removes the MoveMap component between the press and the moment the circle would appear. The
    // magnifier was already paid for at the press, so the count stays at 1.
    engine::Destroy(moveMap);
    Seconds(0.4);
    EXPECT_FALSE(gm->_circleInstantiated);
    EXPECT_EQ(shop->MagnifyingGlassCount(), 1);
}

// The first half falls back to the camera's interior for house 1. For house 2 there is no such
// fallback, so the press must cost nothing and leave the size at 4.
TEST_F(HouseMagnifierTest, WithoutAnActiveInteriorTheCamerasOwnIsUsedOrNothing) {
    gm->activeMoveMap.Reset();
    cam->orthographicSize = 2.0f;
    shop->MagnifyingGlassButton(); // house 1: the camera's moveMap
    Seconds(0.4);
    EXPECT_NEAR(interior->transform().position().x, -3, 1e-3);
    EXPECT_EQ(shop->MagnifyingGlassCount(), 1);

    gm->house1Active = false; // house 2 has no interior anywhere
    gm->house2Active = true;
    gm->houseItems2RunTime.emplace_back(Marker("House2Item", {1, 1, 0}));
    cam->orthographicSize = 4.0f;
    shop->MagnifyingGlassButton();
    Seconds(0.6);
    EXPECT_EQ(shop->MagnifyingGlassCount(), 1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.0f);
}

// ---- compass ----

TEST_F(HintToolTest, CompassAngleFromTheRightAxis) {
    struct Case {
        float dx, dy, degrees;
    } cases[] = {{1, 0, 0},      {0, 1, 90},          {-1, 0, 180},     {0, -1, -90},
                 {-1, -1, -135}, {1, 1, 45},          {0, 0, 0},        {1e-20f, 0, 0},
                 {-3, 1e-30f, 180}};
    for (auto c : cases) EXPECT_NEAR(Compass::AngleTo(c.dx, c.dy), c.degrees, 1e-3) << c.dx << "," << c.dy;
}

TEST_F(HintToolTest, CompassPointsAtTheClosestItemPlacesItsCircleAndLivesSevenSeconds) {
    Prefs::SetInt("CompassCount", 1);
    Item("A", {0, 3, 0});
    Item("B", {9, 0, 0});
    // The tilt in x and y is there to show that pointing at an item changes z alone. Item A lies
    // straight up, so z becomes 90; the farther item B would have given 0.
    compassObject->transform().SetLocalEulerAngles({10, 20, 0});
    shop->CompassButton();
    ASSERT_TRUE(compassObject->activeSelf());
    auto* compass = Compass::Instance.Get();
    ASSERT_NE(compass, nullptr);
    EXPECT_TRUE(compass->timerCheck);
    EXPECT_FLOAT_EQ(compass->_count, 7);
    EXPECT_EQ(shop->CompassCount(), 0);
    EXPECT_EQ(AnalyticsEvents("CompassButton"), 1);
    Frames(3);
    EXPECT_NEAR(compassObject->transform().eulerAngles().z, 90, 1e-2);
    EXPECT_NEAR(compassObject->transform().eulerAngles().x, 10, 1e-2);
    EXPECT_NEAR(compassObject->transform().eulerAngles().y, 20, 1e-2);
    ASSERT_TRUE(gm->_circleCompassInstantiated);
    EXPECT_EQ(gm->_circleCompassInstantiated->transform().position(), (Vec3{0, 3, 0}));
    EXPECT_TRUE(compass->isItemActive);
    // With the three frames above this stays just under the 7 second life. The next 0.3 seconds
    // end it, and closing puts the counter back to 7 for the next use.
    Seconds(6.8);
    EXPECT_TRUE(compassObject->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(compassObject->activeSelf());
    EXPECT_FLOAT_EQ(compass->_count, 7);
    EXPECT_FALSE(compass->timerCheck);
    // The compass closes first. Its circle is gone and isItemActive is cleared by the following
    // frame.
    Frames(1);
    EXPECT_FALSE(gm->_circleCompassInstantiated);
    EXPECT_FALSE(compass->isItemActive);
}

TEST_F(HintToolTest, CompassFollowsTwoCollectionsClosesAtTheThirdAndRestartsBothLimits) {
    // Without this flag a collected item does not move the compass to a new target.
    Prefs::SetInt("CompassOpened", 1);
    Prefs::SetInt("CompassCount", 2);
    auto* a = Item("A", {1, 0, 0});
    auto* b = Item("B", {2, 0, 0});
    auto* c = Item("C", {3, 0, 0});
    auto* d = Item("D", {4, 0, 0});
    Item("E", {5, 0, 0});
    shop->CompassButton();
    auto* compass = Compass::Instance.Get();
    EXPECT_EQ(compass->target.Get(), &a->transform());
    Collect(a);
    EXPECT_EQ(compass->target.Get(), &b->transform());
    Collect(b);
    EXPECT_EQ(compass->target.Get(), &c->transform());
    EXPECT_TRUE(compassObject->activeSelf());
    // D and E are still on the map, so it is the limit of three collections that closes the
    // compass, not a lack of targets.
    Collect(c);
    EXPECT_FALSE(compassObject->activeSelf());

    shop->CompassButton(); // a new press: three more retargets and a fresh 7 s
    EXPECT_EQ(compass->target.Get(), &d->transform());
    EXPECT_EQ(shop->tempItemCount, 0);
    Seconds(5);
    Collect(d);
    EXPECT_TRUE(compassObject->activeSelf());
    // Five seconds plus 2.2 make 7.2, past the 7 second life. Collecting D at five seconds gave a
    // new target but no extra time.
    Seconds(2.2);
    EXPECT_FALSE(compassObject->activeSelf());
}

TEST_F(HintToolTest, CompassClosesWhenNoTargetRemainsAndIgnoresRetargetsBeforeItsUnlock) {
    Prefs::SetInt("CompassCount", 1);
    auto* a = Item("A", {1, 0, 0});
    auto* b = Item("B", {2, 0, 0});
    shop->CompassButton();
    Collect(a); // "CompassOpened" is 0: no retarget
    // The flag was never stored and reads as 0, so the compass goes on pointing at an item that
    // has already been collected.
    EXPECT_EQ(Compass::Instance->target.Get(), &a->transform());
    Prefs::SetInt("CompassOpened", 1);
    Collect(b);
    EXPECT_FALSE(compassObject->activeSelf());
}

// ---- counts and texts ----

TEST_F(HintToolTest, TextsShowTheCountsAndTheirPlusSigns) {
    Prefs::SetInt("CompassCount", 3);
    // The count was written straight into Prefs, past the shop's setter, so the texts need an
    // explicit refresh.
    shop->UpdateSpecialSkillTexts();
    EXPECT_EQ(shop->_compassPurchaseText->text, "3");
    EXPECT_EQ(shop->_mGPurchaseText->text, "0");
    EXPECT_TRUE(shop->_compassNumbers->activeSelf());
    EXPECT_FALSE(shop->_plusSignCompass->activeSelf());
    // At zero the text still holds "0", but its object is hidden and the plus sign takes its
    // place.
    EXPECT_FALSE(shop->_mGlassNumbers->activeSelf());
    EXPECT_TRUE(shop->_plusSignMG->activeSelf());
}

TEST_F(HintToolTest, ADecreaseRefreshesTheTextsAtOnceAnIncreaseAfterFifteenHundredMilliseconds) {
    shop->CompassCount(4);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 4);
    EXPECT_EQ(shop->compassCount, 4);
    // The stored and cached counts changed at once, while the text still shows the old 0 at 1.4
    // seconds. It becomes 4 by 1.6 seconds.
    Seconds(1.4);
    EXPECT_EQ(shop->_compassPurchaseText->text, "0");
    Seconds(0.2);
    EXPECT_EQ(shop->_compassPurchaseText->text, "4");
    shop->CompassCount(2);
    EXPECT_EQ(shop->_compassPurchaseText->text, "2");
}

TEST_F(HintToolTest, EventsReachTheShopOnlyWhileItIsEnabled) {
    game::EventManager::IncreaseMGCount.Raise();
    game::EventManager::IncreaseCompassCount.Raise();
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 1);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
    shop->SetEnabled(false);
    EXPECT_FALSE(game::EventManager::IncreaseMGCount.HasHandlers());
    EXPECT_FALSE(game::EventManager::IncreaseCompassCount.HasHandlers());
    // Removing the key makes the setup event's effect visible: it stores 1 when the key is
    // missing. A disabled shop leaves it missing, and the enabled one fills it in.
    Prefs::DeleteKey("CompassCount");
    game::EventManager::SpecialSkillsSetup.Raise();
    EXPECT_FALSE(Prefs::HasKey("CompassCount"));
    shop->SetEnabled(true);
    game::EventManager::SpecialSkillsSetup.Raise();
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
}

TEST_F(HintToolTest, FirstTutorialGivesOneOfEachUnlessAlreadyStoredAndHidesTheButtons) {
    // A stored zero counts as already given. The rule looks at whether the key exists, not at its
    // value, so the magnifier stays at 0 while the missing compass becomes 1.
    Prefs::SetInt("MagnifyingGlassCount", 0);
    shop->OnFirstTutorial();
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 0);
    EXPECT_TRUE(pan->isMouseOverUITutorial);
    EXPECT_FALSE(shop->_compassNumbers->parent()->activeSelf());
    EXPECT_FALSE(shop->_mGlassNumbers->parent()->activeSelf());
    shop->OpenCompassAndMGVisual();
    EXPECT_TRUE(shop->_mGlassNumbers->parent()->activeSelf());
    shop->DisableCompass();
    EXPECT_FALSE(shop->_compassNumbers->parent()->activeSelf());
    EXPECT_TRUE(shop->_mGlassNumbers->parent()->activeSelf());
}

TEST_F(HintToolTest, TheShopGivesTheFirstToolsOnlyOnSceneOneBeforeTheFirstTutorialStep) {
    struct Case {
        int scene;
        int tutorialNumber; // -1: never stored
        bool given;
    } cases[] = {{1, -1, true}, {2, -1, false}, {1, 1, false}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " tutorial step " << c.tutorialNumber);
        // Prefs must be emptied and refilled before the load, because the shop decides about the
        // gift as its scene starts. Keys left by the previous row would hide the result.
        Prefs::DeleteAll();
        Prefs::SetInt("FirstTutComplete", 1);
        if (c.tutorialNumber >= 0) Prefs::SetInt("TutorialNumber", c.tutorialNumber);
        e.RegisterScene(c.scene, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(c.scene);
        Frames(1);
        EXPECT_EQ(Prefs::HasKey("CompassCount"), c.given);
        EXPECT_EQ(Prefs::HasKey("MagnifyingGlassCount"), c.given);
    }
}

class FirstMapToolsTest : public HintToolTest {
protected:
    FirstMapToolsTest() { scene = 1; }
    void SetUp() override {
        game::ResetGameStatics();
        Prefs::SetInt("FirstTutComplete", 1);
        e.RegisterScene(scene, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(scene);
        Frames(1);
    }
};

TEST_F(FirstMapToolsTest, AFirstRunStartsWithOneMagnifierAndOneCompass) {
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 1);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
}

// ---- through input: drag toward an item out of view, then let the magnifier find it ----

class MagnifierRoadTest : public HintToolTest {
protected:
    void Build(engine::Engine& en) override {
        HintToolTest::Build(en);
        record.prefNameForItems = "Road";
        record.levelType = Levels::VILLAGE;
        record.TotalItemCountOnScene = 10;
        record.areaItemNumbers = {5, 10};
        game::LevelDataManager::currentLevelData = &record;

        auto* canvas = en.CreateObject("Canvas");
        canvas->MakeRect();
        canvas->AddComponent<engine::Canvas>();
        auto* button = en.CreateObject("MagnifierButtonFace", canvas);
        auto& rect = button->MakeRect();
        rect.SetSizeDelta({150, 150});
        rect.SetAnchoredPosition({-400, -800});
        button->AddComponent<engine::Image>();
        auto* b = button->AddComponent<engine::Button>();
        b->onClick.AddListener([this] { shop->MagnifyingGlassButton(); });
        buttonScreen = {540 - 400, 960 - 800};

        auto* itemObject = en.CreateObject("Teacup");
        itemObject->transform().SetPosition({12, 3, 0});
        itemObject->AddComponent<engine::TapArea>()->size = {0.6f, 0.6f};
        item = itemObject->AddComponent<TapAndCollectItems>();
        item->uniqueID = "7";
        gm->itemListAll.emplace_back(item);
    }
    Vec2 ScreenOf(Vec3 world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    game::LevelDatasBase record;
    TapAndCollectItems* item = nullptr;
    Vec2 buttonScreen;
};

TEST_F(MagnifierRoadTest, DragTowardAnItemOutOfViewMagnifyAndTapIt) {
    Prefs::SetInt("MagnifyingGlassCount", 1);
    Seconds(1.1); // item taps open after a second

    // Drag the map left: the view goes right, the teacup is still out of view.
    e.device().SetMouse({900, 960}, true);
    Frames(1);
    // Ten steps of 70 pixels take the pointer from x 900 to 200, a drag of 700 pixels.
    for (int i = 1; i <= 10; ++i) {
        e.device().SetMouse({900.0f - 70 * i, 960}, true);
        Frames(1);
    }
    Frames(10);
    e.device().SetMouse({200, 960}, false);
    Seconds(0.3);
    // Size 5 shows 10 world units over 1920 pixels, so 700 pixels are about 3.65 units. Half the
    // view is about 2.81 wide, which puts its right edge near 6.46, well short of the teacup at
    // 12.
    EXPECT_NEAR(cam->transform().position().x, 700 * 10.0f / 1920, 1e-3);
    EXPECT_FALSE(cam->viewRect().Contains({12, 3}));

    Tap(buttonScreen);
    Seconds(0.6);
    EXPECT_TRUE(cam->viewRect().Contains({12, 3}));
    EXPECT_NEAR(cam->orthographicSize, 2, 1e-4);
    EXPECT_EQ(shop->MagnifyingGlassCount(), 0);
    ASSERT_TRUE(gm->_circleInstantiated);

    // Aims 0.1 off the teacup's centre in x and y, inside its 0.6 wide tap area. The circle lies
    // at the same place and must not keep the tap from reaching the item.
    Tap(ScreenOf({12.1f, 3.1f, 0}));
    EXPECT_EQ(item->IsFoundedSelf(), 1);
    EXPECT_FLOAT_EQ(gm->TotalItemCount(), 1);
    EXPECT_TRUE(gm->itemListAll.empty());
    EXPECT_FALSE(gm->_circleInstantiated->activeSelf()); // hidden by the press
}

} // namespace
