// Houses on the map: the tap that opens one, entering and leaving its interior, its progress
// and completion with the one-time automatic close, and the drag of the interior picture.
#include <gtest/gtest.h>

#include "core/Managers/HouseUI.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/HouseClick.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiButton.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "tests/core/HouseInterior.h"
#include "tests/core/MapTestScene.h"
#include "tests/core/SoundRig.h"
#include "tests/support/Timing.h"

namespace {

using namespace map_testing;
using engine::Prefs;
using game::HouseUI;

// A map with house 1 (and house 2) beside the first area: the house's tap area, the
// progress displays, the interiors' back buttons wired to leave, and the bottom list's
// contents for the map and for each interior.
class HouseTest : public MapTest {
protected:
    // The item counts and foundAtLoad are read while the scene is being built, so a test has to
    // change them before it calls LoadHouses.
    int houseItemCount = 3, house2ItemCount = 0;
    // How many of house 1's items carry a saved find at load; 3 of the default 3 gives a house
    // finished from the start.
    int foundAtLoad = 0;

    engine::Object* house = nullptr;
    game::HouseClick* houseClick = nullptr;
    HouseUI* houses = nullptr;
    engine::Object *pinchHint = nullptr, *houseHint = nullptr;
    engine::Object *mapEntry = nullptr, *house1Entry = nullptr, *house2Entry = nullptr;
    int houseOpened = 0, backPresses = 0, back2Presses = 0;

    // The level and the builder are set before Load, because BuildHouses runs as part of it; items
    // and areas follow once gm and the house objects exist. A second call replaces the pointers
    // with those of the new scene.
    void LoadHouses(int scene, Levels map) {
        game::SceneController::activeLevel(map);
        extra = [this](engine::Engine& en) { BuildHouses(en); };
        Load(scene);
        SetUpItems();
        gm->AreaSettingsOnStart();
    }

    void BuildHouses(engine::Engine& en) {
        auto* g = en.FindObjectOfType<GameManager>();
        house = en.CreateObject("House1");
        house->transform().SetPosition({3, 2, 0});
        house->AddComponent<engine::TapArea>()->size = {2, 2};
        houseClick = house->AddComponent<game::HouseClick>();
        houseClick->houseClickEvent.AddListener([this] {
            ++houseOpened;
            if (gm) gm->HouseIn(0);
        });
        pinchHint = Hidden(en, "PinchTutorial");
        houseHint = en.CreateObject("HouseTutorial");
        g->pinchTutorial = pinchHint;
        g->houseTutorial = houseHint;

        mapEntry = en.CreateObject("MapEntry", content);
        house1Entry = Hidden(en, "House1Entry", content);
        house2Entry = Hidden(en, "House2Entry", content);
        g->allScrollContent = {mapEntry, house1Entry, house2Entry};
        g->contentsThatCloseInHouse = {house1Entry};
        g->contentsThatCloseInHouse2 = {house2Entry};

        auto* ui = en.CreateObject("HouseUI");
        houses = ui->AddComponent<HouseUI>();
        g->houseUI = houses;
        auto widget = [&]<class W>(const char* name) {
            auto* o = en.CreateObject(name, hudObj);
            o->MakeRect();
            auto* w = o->AddComponent<W>();
            w->raycastTarget = false;
            return w;
        };
        auto text = [&](const char* name) { return widget.template operator()<engine::Text>(name); };
        auto image = [&](const char* name) { return widget.template operator()<engine::Image>(name); };
        auto back = [&](const char* name, int& presses) {
            auto* o = en.CreateObject(name, hudObj);
            o->MakeRect();
            auto* b = o->AddComponent<engine::Button>();
            // presses is itself a reference parameter, so the capture refers to the fixture's
            // counter and stays valid after this helper returns. Both back buttons end in the same
            // HouseOff; the separate counters tell which one was pressed.
            b->onClick.AddListener([this, &presses] {
                ++presses;
                if (gm) gm->HouseOff();
            });
            return b;
        };
        houses->countText = text("CountIn");
        houses->countTextOnTopHouse = text("CountOnTop");
        houses->fillSlider = image("BarIn");
        houses->fillSliderOnTopHouse = image("BarOnTop");
        houses->onTopHouseAnim = en.CreateObject("Marker")->AddComponent<engine::Animator>();
        houses->onTopHouseTick = Hidden(en, "TickOnTop");
        houses->inHouseTick = Hidden(en, "TickIn");
        houses->greenBottom = Hidden(en, "GreenBottom");
        houses->houseShine = en.CreateObject("Shine");
        houses->house1BackButton = back("Back1", backPresses);
        houses->countText2 = text("CountIn2");
        houses->house2BackButton = back("Back2", back2Presses);

        for (int i = 0; i < houseItemCount; ++i) {
            auto* item = MakeItem(en, "HouseCup" + std::to_string(i), "Cup", {20.0f + float(i), 0, 0}, 1);
            item->isHouseItem = true;
            g->houseItems.emplace_back(item);
            // The key is the object's name followed by its uniqueID, and 1 stands for found. It is
            // written while the scene is built, before SetUpItems, so the house starts with these
            // finds counted.
            if (i < foundAtLoad) Prefs::SetInt(item->object().name() + item->uniqueID, 1);
        }
        for (int i = 0; i < house2ItemCount; ++i) {
            auto* item = MakeItem(en, "HouseBox" + std::to_string(i), "Box", {30.0f + float(i), 0, 0}, 1);
            item->isHouseItem2 = true;
            g->houseItems2.emplace_back(item);
        }
        MakeEntry(en, "Cup");
        MakeEntry(en, "Box");
    }

    engine::Object* Hidden(engine::Engine& en, const char* name, engine::Object* parent = nullptr) {
        auto* o = en.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    // House 1's finished state on both of its displays. A false result says that at least one of
    // the seven parts is missing; it does not prove that the house looks untouched.
    bool CompletedLook() const {
        return houses->onTopHouseTick->activeSelf() && houses->inHouseTick->activeSelf() &&
               houses->greenBottom->activeSelf() && !houses->houseShine->activeSelf() &&
               !houses->countText->object().activeSelf() && !houses->countTextOnTopHouse->object().activeSelf() &&
               !houses->onTopHouseAnim->enabled();
    }
};

// ---- the house tap ----

struct GateCase {
    const char* name;
    int scene;
    Levels map;
    int areaCount;
    bool opens;
};

class HouseTapGate : public HouseTest, public testing::WithParamInterface<GateCase> {};

TEST_P(HouseTapGate, TheHouseAnswersFromTheSecondExtraAreaOrOnWorldsFromTheStart) {
    const GateCase& c = GetParam();
    Prefs::SetInt("AreaCount" + record.prefNameForItems, c.areaCount);
    record.levelType = c.map;
    LoadHouses(c.scene, c.map);
    Frames(1);
    // A size other than 5 makes the camera reset visible: an accepted tap ends at 5, a refused one
    // leaves 3.
    cam->orthographicSize = 3;
    Press(house->transform().position());
    EXPECT_EQ(houseOpened, c.opens ? 1 : 0);
    EXPECT_EQ(gm->houseOn, c.opens);
    EXPECT_EQ(pinchHint->activeSelf(), c.opens);
    EXPECT_EQ(Prefs::GetInt("PinchTutorial", 0), c.opens ? 1 : 0);
    EXPECT_EQ(houseHint->activeSelf(), !c.opens);
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.opens ? 5.0f : 3.0f);
}

// WORLDS opens with a count of 0. The village and the city stay shut at 1 and open at 2, and the
// last case shows that 0 is not enough on another map.
INSTANTIATE_TEST_SUITE_P(Maps, HouseTapGate,
                         testing::Values(GateCase{"WorldsAtTheStart", 1, Levels::WORLDS, 0, true},
                                         GateCase{"VillageAtOneArea", 1, Levels::VILLAGE, 1, false},
                                         GateCase{"VillageAtTwoAreas", 1, Levels::VILLAGE, 2, true},
                                         GateCase{"CityAtOneArea", 2, Levels::CITY, 1, false},
                                         GateCase{"CityAtTwoAreas", 2, Levels::CITY, 2, true},
                                         GateCase{"ApocalypseAtNoArea", 3, Levels::APOCALYPSE, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseTest, ADragOrTheRevealsBlockingHouseTapsKeepTheHouseShut) {
    LoadHouses(1, Levels::WORLDS);
    auto* pan = cam->object().AddComponent<game::PanZoom>();
    pan->crossCheck = true;
    houseClick->OnPointerClick(nullptr);
    EXPECT_EQ(houseOpened, 0);
    pan->crossCheck = false;
    // This flag blocks while true, contrary to what its name suggests; the same call opens the
    // house once it is false.
    gm->canHouseClick = true;
    houseClick->OnPointerClick(nullptr);
    EXPECT_EQ(houseOpened, 0);
    gm->canHouseClick = false;
    houseClick->OnPointerClick(nullptr);
    EXPECT_EQ(houseOpened, 1);
}

TEST_F(HouseTest, ThePinchHintShowsOnlyAtTheFirstHouseTapOfTheDevice) {
    LoadHouses(1, Levels::WORLDS);
    houseClick->OnPointerClick(nullptr);
    ASSERT_TRUE(pinchHint->activeSelf());
    // Hidden by hand, otherwise the hint left over from the first tap would still be showing at
    // the last check.
    pinchHint->SetActive(false);
    gm->HouseOff();
    houseClick->OnPointerClick(nullptr);
    EXPECT_EQ(houseOpened, 2);
    EXPECT_FALSE(pinchHint->activeSelf());
}

// ---- entering and leaving ----

struct EnterCase {
    const char* name;
    int houseCount;
    // What is expected: whether house 1 is the active one, and whether the list shows house 2's
    // entries. They are separate because number 2 activates house 2 yet shows house 1's entries.
    bool house1, house2Entry;
};

class HouseEnter : public HouseTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(HouseEnter, EnteringSwapsTheListForTheHousesEntriesAndLeavingGivesTheMapBack) {
    const EnterCase& c = GetParam();
    LoadHouses(1, Levels::WORLDS);
    auto* pan = cam->object().AddComponent<game::PanZoom>();
    auto* mapItem = MakeItem(e, "Cup9", "Cup", {1, 1, 0});
    gm->isMouseOverPurchasePanel = true;
    cam->orthographicSize = 2;

    gm->HouseIn(c.houseCount);
    EXPECT_TRUE(gm->houseOn);
    EXPECT_TRUE(game::SpecialMissionsClick::specialMissionCanClick) << "story characters ignore taps inside";
    EXPECT_EQ(gm->house1Active, c.house1);
    EXPECT_EQ(gm->house2Active, !c.house1);
    EXPECT_TRUE(pan->onlyZoom);
    EXPECT_TRUE(mapItem->isHouseOn);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_FALSE(mapEntry->activeSelf());
    EXPECT_EQ(house1Entry->activeSelf(), !c.house2Entry);
    EXPECT_EQ(house2Entry->activeSelf(), c.house2Entry);

    auto* interior = testing_support::MakeHouseInterior(e, 5, 5, 5, 5).object;
    gm->ActiveMoveMap(interior);
    EXPECT_EQ(gm->activeMoveMap.Get(), interior->GetComponent<game::MoveMap>());

    // House 1's button serves for each case, since its listener calls HouseOff, which takes no
    // house number and must undo either entry.
    houses->house1BackButton->onClick.Invoke();
    EXPECT_FALSE(gm->houseOn);
    EXPECT_FALSE(game::SpecialMissionsClick::specialMissionCanClick);
    EXPECT_FALSE(gm->house1Active || gm->house2Active);
    EXPECT_FALSE(gm->activeMoveMap);
    EXPECT_FALSE(pan->onlyZoom);
    EXPECT_FALSE(mapItem->isHouseOn);
    EXPECT_FALSE(gm->isMouseOverPurchasePanel);
    EXPECT_TRUE(gm->chestRewardedHolder->activeSelf());
    // Leaving shows each entry in allScrollContent, also the two house entries that were hidden
    // before the house was entered.
    for (auto* o : {mapEntry, house1Entry, house2Entry}) EXPECT_TRUE(o->activeSelf()) << o->name();
}

INSTANTIATE_TEST_SUITE_P(Houses, HouseEnter,
                         testing::Values(EnterCase{"HouseOne", 0, true, false}, EnterCase{"HouseTwo", 1, false, true},
                                         EnterCase{"AnyOtherNumberIsHouseTwoWithHouseOnesList", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- progress and completion ----

TEST_F(HouseTest, BothDisplaysCountTheFindsAndTheLastOneCompletesTheHouse) {
    LoadHouses(1, Levels::WORLDS);
    EXPECT_EQ(houses->countText->text, "0/3");
    EXPECT_EQ(houses->countTextOnTopHouse->text, "0/3");
    // The argument is the new total, not an increment: 2 gives 2/3 on both bars, and the 3 below
    // completes the house rather than making five.
    houses->CurrentHouse1Item(2);
    EXPECT_EQ(houses->countText->text, "2/3");
    EXPECT_FLOAT_EQ(houses->fillSlider->fillAmount(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(houses->fillSliderOnTopHouse->fillAmount(), 2.0f / 3.0f);
    EXPECT_FALSE(CompletedLook());
    EXPECT_EQ(houses->House1Completed(), 0);

    gm->HouseIn(0);
    houses->CurrentHouse1Item(3);
    EXPECT_TRUE(CompletedLook());
    EXPECT_EQ(Prefs::GetInt("HouseUI_w1", 0), 1);
    EXPECT_EQ(backPresses, 0) << "the close waits";
    Seconds(2);
    EXPECT_EQ(backPresses, 1);
    EXPECT_FALSE(gm->houseOn);
    // The digits are crossed: house 1 notes its close under the key ending in 2, house 2 under the
    // one ending in 1.
    EXPECT_EQ(Prefs::GetInt("backButtonControl2", 0), 1);
    EXPECT_EQ(Prefs::GetInt("backButtonControl1", 0), 0);

    // A total above the item count is shown as given, 4/3, while the bar stays at full.
    houses->CurrentHouse1Item(4);
    EXPECT_EQ(houses->countText->text, "4/3");
    EXPECT_FLOAT_EQ(houses->fillSlider->fillAmount(), 1);
}

TEST_F(HouseTest, AnEmptyHouseIsCompleteAtLoadWithAnEmptyBar) {
    // With no items the share would be 0 divided by 0; the bar is expected to read 0, while 0 of 0
    // counts as complete and brings on the automatic close.
    houseItemCount = 0;
    LoadHouses(1, Levels::WORLDS);
    EXPECT_EQ(houses->countText->text, "0/0");
    EXPECT_FLOAT_EQ(houses->fillSlider->fillAmount(), 0);
    EXPECT_TRUE(CompletedLook());
    Seconds(2);
    EXPECT_EQ(backPresses, 1);
}

TEST_F(HouseTest, AHouseCompleteAtLoadReplaysItsCompletionAndClosesOnlyOncePerDevice) {
    foundAtLoad = 3;
    LoadHouses(1, Levels::WORLDS);
    EXPECT_EQ(houses->CurrentHouse1Item(), 3);
    EXPECT_TRUE(CompletedLook());
    Seconds(2);
    EXPECT_EQ(backPresses, 1) << "the replayed completion presses once";

    // Reloaded, and on another map: the look again, no close.
    for (Levels map : {Levels::WORLDS, Levels::CITY}) {
        SCOPED_TRACE(static_cast<int>(map));
        backPresses = 0;
        // The prefix changes with the map, but the key of the close carries none, so the one close
        // on WORLDS also covers the city.
        record.prefNameForItems = map == Levels::CITY ? "_c" : "_w";
        LoadHouses(map == Levels::CITY ? 2 : 1, map);
        if (map == Levels::CITY) houses->CurrentHouse1Item(3);
        EXPECT_TRUE(CompletedLook());
        Seconds(2);
        EXPECT_EQ(backPresses, 0);
    }
}

TEST_F(HouseTest, HouseTwoCountsOnVillageOnlyAndClosesByItsOwnKey) {
    house2ItemCount = 2;
    // House 1's close counts as already used, which must not hold back house 2: its own key is
    // still unset, so the press on the second button is due.
    Prefs::SetInt("backButtonControl2", 1);
    LoadHouses(1, Levels::VILLAGE);
    EXPECT_EQ(houses->countText2->text, "0/2");
    houses->CurrentHouse2Item(2);
    EXPECT_EQ(Prefs::GetInt("HouseUI_w2", 0), 1);
    Seconds(2);
    EXPECT_EQ(back2Presses, 1);
    EXPECT_EQ(backPresses, 0);
    EXPECT_EQ(Prefs::GetInt("backButtonControl1", 0), 1);

    Prefs::DeleteAll();
    back2Presses = 0;
    // house2ItemCount is still 2, so the items exist on WORLDS too; the total of 0 and the empty
    // text come from the map, not from missing objects.
    LoadHouses(1, Levels::WORLDS);
    EXPECT_EQ(houses->totalHouse2Item, 0);
    EXPECT_EQ(houses->countText2->text, "");
}

TEST_F(HouseTest, LeavingTheMapBeforeTheCloseLeavesItOwed) {
    LoadHouses(1, Levels::WORLDS);
    houses->CurrentHouse1Item(3);
    // The load comes well inside the wait. From here the pointers into the old map must not be
    // used; the checks read the counter and the saves.
    e.RegisterScene(4, [](engine::Engine& en) { en.CreateObject("Elsewhere"); });
    e.LoadSceneNow(4);
    Seconds(2);
    EXPECT_EQ(backPresses, 0);
    // The key is not written at completion, so a close that was cut off is not counted as done.
    EXPECT_EQ(Prefs::GetInt("backButtonControl2", 0), 0);
}

// ---- what the house's moments hide, sound and wait for ----

TEST_F(HouseTest, AHouseTapHidesTheChestMeter) {
    LoadHouses(1, Levels::WORLDS);
    gm->chestRewardedHolder->SetActive(true);
    houseClick->OnPointerClick(nullptr);
    EXPECT_EQ(houseOpened, 1);
    EXPECT_FALSE(gm->chestRewardedHolder->activeSelf());
}

TEST_F(HouseTest, EnteringAHouseClosesAnOpenCompass) {
    LoadHouses(1, Levels::WORLDS);
    auto* shop = e.CreateObject("Shop")->AddComponent<game::ShopManager>();
    shop->_compass = e.CreateObject("Compass");
    gm->HouseIn(0);
    EXPECT_FALSE(shop->_compass->activeSelf());
}

TEST_F(HouseTest, ACompletedHousePlaysTheRoomSoundOnceAndClosesItself1500msLater) {
    sound_testing::SoundRig sounds;
    LoadHouses(1, Levels::WORLDS);
    sounds.Make(e);
    gm->HouseIn(0);
    houses->CurrentHouse1Item(3);
    EXPECT_EQ(sounds.Effect(2), 1);
    // Measures the wait itself, where the other tests step 2 seconds to get past it. The sound is
    // counted again afterwards to catch a second play.
    EXPECT_TRUE(testing_support::FirstHeldAt(testing_support::SecondsUntil(e, [&] { return backPresses == 1; }), 1.5));
    EXPECT_EQ(sounds.Effect(2), 1);
}

struct PinchCase {
    const char* name;
    int scene;
    Levels map;
    bool hidden;
};

class InteriorPress : public HouseTest, public testing::WithParamInterface<PinchCase> {};

// On WORLDS a press on a house's interior takes the pinch hint away.
TEST_P(InteriorPress, APressOnTheInteriorHidesThePinchHintOnWorldsOnly) {
    const PinchCase& c = GetParam();
    record.levelType = c.map;
    LoadHouses(c.scene, c.map);
    auto* interior = testing_support::MakeHouseInterior(e, 5, 5, 5, 5).moveMap;
    interior->Init();
    Frames(1);
    // Shown after Init and a first frame, so what hides it can be traced to the press.
    pinchHint->SetActive(true);
    Press({0, 0, 0});
    EXPECT_EQ(pinchHint->activeSelf(), !c.hidden);
}

INSTANTIATE_TEST_SUITE_P(Maps, InteriorPress,
                         testing::Values(PinchCase{"Worlds", 1, Levels::WORLDS, true},
                                         PinchCase{"City", 2, Levels::CITY, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the interior drag ----

class InteriorDrag : public testing_support::EngineTest {
protected:
    // The builder borrows the edge distances from the parameters by reference. That holds because
    // LoadSceneNow runs it before Make returns, so scene 1 must not be loaded again later in a
    // test.
    void Make(float size, float right, float left, float up, float bottom) {
        e.RegisterScene(1, [&, size](engine::Engine& en) {
            cam = MakeCamera(size);
            auto h = testing_support::MakeHouseInterior(en, right, left, up, bottom);
            interior = h.object;
            moveMap = h.moveMap;
            moveMap->zValue = 3;
        });
        e.LoadSceneNow(1);
        moveMap->Init();
        Frames(1);
    }
    // Presses at the view's centre and holds the pointer `by` world units away.
    void Drag(Vec3 by) {
        Vec3 c = cam->transform().position();
        // The press gets a frame of its own at the centre; the move follows with the button still
        // down, so it reads as a drag. WorldToScreenPoint keeps the offset in world units at any
        // zoom.
        e.device().SetMouse(cam->WorldToScreenPoint({c.x, c.y, 0}).xy(), true);
        Frames(1);
        e.device().SetMouse(cam->WorldToScreenPoint({c.x + by.x, c.y + by.y, 0}).xy(), true);
        // The button is still down on return, so call Release before starting another drag.
        Frames(60);
    }
    void Release() {
        e.device().SetMouse(cam->WorldToScreenPoint({0, 0, 0}).xy(), false);
        Frames(1);
    }
    Vec3 At() const { return interior->transform().position(); }

    engine::Camera* cam = nullptr;
    engine::Object* interior = nullptr;
    game::MoveMap* moveMap = nullptr;
};

struct DragCase {
    const char* name;
    float size;
    float right, left, up, bottom;
    Vec3 by;
    Vec3 expected;
};

class InteriorDragBounds : public InteriorDrag, public testing::WithParamInterface<DragCase> {};

// Half widths: 1.125 at size 2, 2.25 at size 4 (aspect 1080/1920).
TEST_P(InteriorDragBounds, TheDragFollowsThePointerWithinTheBoundsOfTheZoom) {
    const DragCase& c = GetParam();
    Make(c.size, c.right, c.left, c.up, c.bottom);
    Drag(c.by);
    // Covering, the picture may move until an edge reaches the view's side. At size 2 with the
    // left edge 2 away, x stops at 2 - 1.125 = 0.875; with the right edge 1.5 away it stops at
    // -(1.5 - 1.125) = -0.375. Upwards the bottom edge sets the limit: 2.5 - 2 = 0.5.
    EXPECT_NEAR(At().x, c.expected.x, 1e-3);
    EXPECT_NEAR(At().y, c.expected.y, 1e-3);
    EXPECT_FLOAT_EQ(interior->transform().localPosition().z, 3);
}

// Zoomed out, the limits turn round: at size 4 the top edge, 1 away, may rise by 4 - 1 = 3, and
// the bottom edge, 1.5 away, may sink to -(4 - 1.5) = -2.5. With edges 6 away the upper limit is 4
// - 6 = -2 and the lower one -(4 - 6) = 2; they cross, and a drag to -3.9 ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Zooms, InteriorDragBounds,
    testing::Values(
        // Zoomed in at or below the limit: the picture covers the view.
        DragCase{"CoveringFollowsInside", 2, 3, 2, 3, 2.5f, {0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}},
        DragCase{"CoveringHeldUpRight", 2, 3, 2, 3, 2.5f, {1.8f, 1.8f, 0}, {0.875f, 0.5f, 0}},
        DragCase{"CoveringHeldDownLeft", 2, 1.5f, 2, 3, 2.5f, {-1, -1.8f, 0}, {-0.375f, -1, 0}},
        // Zoomed out beyond it: the picture's height stays inside the view.
        DragCase{"InsideHeldUp", 4, 6, 6, 1, 1.5f, {0, 3.9f, 0}, {0, 3, 0}},
        DragCase{"InsideHeldDown", 4, 6, 6, 1, 1.5f, {0, -3.9f, 0}, {0, -2.5f, 0}},
        // Limits that cross: the lower one wins.
        DragCase{"CrossedLimitsLowerWins", 4, 6, 6, 6, 6, {0, -3.9f, 0}, {0, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteriorDrag, AtTheFullViewOnlyTheThirdHouseMoves) {
    // The edges leave room for a move of 1 both ways, so in the first drag it is the zoom of 5
    // that holds the picture, not the bounds.
    Make(5, 9, 9, 1, 1);
    Drag({1, 1, 0});
    EXPECT_NEAR(At().x, 0, 1e-4);
    EXPECT_NEAR(At().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(interior->transform().localPosition().z, 3) << "held at its z all the same";
    // Without the release the button would still be down and the second drag would not begin with
    // a new press.
    Release();
    moveMap->isThirdHouse = true;
    Drag({1, 1, 0});
    EXPECT_NEAR(At().x, 1, 1e-3);
    EXPECT_NEAR(At().y, 1, 1e-3);
}

TEST_F(InteriorDrag, ZoomingBackOutSnapsThePictureToItsRestPositionOnce) {
    Make(3, 9, 9, 1, 1);
    Drag({1, 0.5f, 0});
    Release();
    // The picture has to be off its rest position first, or the snap could not be told from no
    // movement.
    ASSERT_NEAR(At().x, 1, 1e-3);
    cam->orthographicSize = 5;
    Seconds(0.5);
    EXPECT_NEAR(At().x, 0, 1e-4);
    EXPECT_NEAR(At().y, 0, 1e-4);
    EXPECT_FALSE(moveMap->justOnce);
    // At the full view a drag moves just the third house, so the flag is needed to displace the
    // picture again and see it stay at 1.
    moveMap->isThirdHouse = true;
    Drag({1, 0, 0});
    Release();
    Seconds(0.5);
    EXPECT_NEAR(At().x, 1, 1e-3) << "no second snap without zooming in again";
}

TEST_F(InteriorDrag, APressOnTheInterfaceOrTwoFingersLeaveThePictureAlone) {
    Make(3, 9, 9, 1, 1);
    auto* pan = cam->object().AddComponent<game::PanZoom>();
    pan->isMouseOverUI = true;
    Drag({1, 1, 0});
    Release();
    EXPECT_NEAR(At().x, 0, 1e-4);
    // Cleared so that the two fingers alone can be the reason why the picture stays.
    pan->isMouseOverUI = false;
    e.device().SetTouches({{0, {500, 900}}, {1, {700, 900}}});
    Frames(5);
    e.device().SetTouches({{0, {400, 900}}, {1, {800, 900}}});
    Frames(5);
    EXPECT_NEAR(At().x, 0, 1e-4);
}

} // namespace
