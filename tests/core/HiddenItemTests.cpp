// Hidden items: the tap and its gates, house and chest bookkeeping, the rise and the flight.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/Helpers/Compass.h"
#include "core/Managers/CollectableManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/EventManager.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Sorting.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/core/MapTestScene.h"

namespace {

using namespace map_testing;
using engine::Prefs;

// Base of the hidden item tests. A test sets what the scene needs (itemName, more, the stored
// flags, record), then loads, then changes live objects. That order matters, because the load
// builds new objects and set-up reads the stored flags. Loops over cases load again for each case,
// so the pointers held here must be read afresh after every load.
class HiddenItem : public MapTest {
protected:
    TapAndCollectItems* item = nullptr;
    // Filled while the scene is built and null before the first load. A load without an entry
    // leaves the earlier value in place, so it must not be used then.
    TargetUI* entry = nullptr;

    // Names the item's object and so its keys in the store: "Cup1" keeps its found flag under
    // "Cup1#1". Change it before LoadOne, since the build reads it.
    std::string itemName = "Cup1";
    // Runs in the scene build after the item is made, before any callback.
    std::function<void(engine::Engine&)> more;

    // Scene 2 with one "Cup" item and its entry; taps allowed.
    void LoadOne(int scene = 2, bool withEntry = true) {
        // The function is kept in extra and runs inside Load, after LoadOne's other lines have not
        // yet been reached, so withEntry is captured by value. itemName and more are read through
        // this at build time. The item is made before more runs, which lets more add parts to it.
        extra = [this, withEntry](engine::Engine& en) {
            if (withEntry) entry = MakeEntry(en, "Cup", 300);
            item = MakeItem(en, itemName, "Cup", {1, 1, 0});
            if (more) more(en);
        };
        Load(scene);
        SetUpItems();
        Seconds(1.1); // found items hidden, taps allowed
    }
    // Calls the handler directly, past the pointer and the collider. A second Tap therefore
    // reaches the item even when its collider is off, and the item's own gates have to stop it.
    void Tap(TapAndCollectItems* i) { i->OnPointerDown(nullptr); }
    // Gives the item its house flags and a marker listed in both houses, to show which one it leaves.
    void MarkInBothHouses(bool houseItem, bool houseItem2) {
        // Needs gm and item, so call it after LoadOne. The object's name gives the marker its key,
        // "MarkerHouse2_w", which the tests read back.
        auto* marker = e.CreateObject("Marker")->AddComponent<game::House2ItemSave>();
        gm->houseItemsRunTime.emplace_back(marker);
        gm->houseItems2RunTime.emplace_back(marker);
        item->isHouseItem = houseItem;
        item->isHouseItem2 = houseItem2;
        item->myHouseItem = marker;
    }
};

TEST_F(HiddenItem, TapStoresTheFlagCountsAndBlocksASecondTap) {
    LoadOne();
    Tap(item);
    EXPECT_EQ(Prefs::GetInt("Cup1#1", 0), 1);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_FALSE(item->coll->enabled);
    EXPECT_TRUE(gm->canPopupDestroy);
    EXPECT_EQ(svc.simulatedHaptics()->played().size(), 1u);
    EXPECT_TRUE(item->_itemTrailVFX);

    // The collider is already off, but the direct call does not ask it, so this checks the gate in
    // the handler itself. The same holds for the third tap, made once the 300 ms rise is over and
    // the flight has begun.
    Tap(item); // rising: found flag set
    EXPECT_EQ(StoredCount(), 1);
    Seconds(0.35);
    ASSERT_TRUE(item->_canJump);
    Tap(item); // flying
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(HiddenItem, BlockedWhileTapsAreBlockedOrTheItemIsFound) {
    LoadOne();
    // The flag reads the other way round from its name: true blocks taps, false lets them through.
    gm->canClickItems = true;
    Tap(item);
    EXPECT_EQ(StoredCount(), 0);
    gm->canClickItems = false;
    // Written to the store after set-up, so the tap must look at the found flag when it happens
    // and not rely on what was known at load.
    Prefs::SetInt("Cup1#1", 1);
    Tap(item);
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(HiddenItem, HouseGates) {
    struct Case {
        bool houseItem, houseItem2, house1Open, house2Open, counted;
    };
    // With a house event raised, a map item counts only while both houses are closed, and a house
    // item only while its own house is open. An item with both flags counts with either house
    // open: {true, true, false, true, true} is tapped in house 2 and counts, while {true, false,
    // false, true, false} belongs to house 1 alone and does not.
    const Case cases[] = {
        {false, false, true, false, false}, {false, false, false, true, false}, {false, false, false, false, true},
        {true, false, true, false, true},   {true, false, false, true, false},  {true, true, false, true, true},
        {true, true, true, false, true},    {false, true, true, false, false},  {false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item flags " << c.houseItem << c.houseItem2 << " open " << c.house1Open
                                        << c.house2Open);
        // A counted case leaves "Cup1#1" set, which would block the tap of the next case whatever
        // its house flags say.
        Prefs::DeleteAll();
        LoadOne();
        item->isHouseItem = c.houseItem;
        item->isHouseItem2 = c.houseItem2;
        // Raised after the load, because the item has to be listening. This is what turns the
        // house gates on; the end of the test shows the same open house letting a map item through
        // without it.
        TapAndCollectItems::IsHouseOn.Raise();
        gm->house1Active = c.house1Open;
        gm->house2Active = c.house2Open;
        Tap(item);
        EXPECT_EQ(StoredCount(), c.counted ? 1 : 0);
    }
    // With no house event raised, no house gate applies.
    Prefs::DeleteAll();
    LoadOne();
    gm->house1Active = true;
    Tap(item);
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(HiddenItem, AnItemHearsTheHouseEventsFromItsFirstEnableAlsoWhileDisabledUntilItIsGone) {
    LoadOne();
    auto& on = TapAndCollectItems::IsHouseOn;
    auto& off = TapAndCollectItems::IsHouseOff;
    // The events are static and other listeners may be on them, so the test compares with this
    // number instead of expecting a fixed one.
    const std::size_t listening = on.Count();
    item->SetEnabled(false);
    item->SetEnabled(true);
    EXPECT_EQ(on.Count(), listening) << "enabling again adds no second listener";
    EXPECT_EQ(off.Count(), listening);
    item->SetEnabled(false);
    on.Raise();
    EXPECT_TRUE(item->isHouseOn) << "a disabled item still listens";
    off.Raise();
    EXPECT_FALSE(item->isHouseOn);

    engine::Destroy(&item->object());
    // The destroyed object is given a step to go before the listeners are counted; one fewer on
    // both events shows that its handlers went with it.
    e.Step(testing_support::kFrame);
    EXPECT_EQ(on.Count(), listening - 1);
    EXPECT_EQ(off.Count(), listening - 1);
    on.Raise(); // the freed item's handler is skipped
}

TEST_F(HiddenItem, HouseItemsCountIntoTheirHouseAndStayInTheHintList) {
    LoadOne();
    auto* houseObj = e.CreateObject("HouseUI");
    auto* houses = houseObj->AddComponent<game::HouseUI>();
    houses->Initialize();
    auto* marker = e.CreateObject("Marker")->AddComponent<game::House2ItemSave>();
    gm->houseItemsRunTime.emplace_back(marker);
    gm->itemListAll.emplace_back(item);
    item->isHouseItem = true;
    item->myHouseItem = marker;
    Tap(item);
    EXPECT_EQ(houses->CurrentHouse1Item(), 1);
    // The marker's key contains "House2" for items of either house: here a house 1 item sets it.
    // Code that reads the key cannot tell the house from it.
    EXPECT_EQ(Prefs::GetInt("MarkerHouse2_w", 0), 1);
    EXPECT_TRUE(gm->houseItemsRunTime.empty());
    EXPECT_EQ(gm->itemListAll.size(), 1u) << "a house item stays in the map list";
}

TEST_F(HiddenItem, EachHouseFlagCountsIntoItsHouseAndBothFlagsCountAsHouseOne) {
    struct Case {
        const char* name;
        bool houseItem, houseItem2;
        int house1Count, house2Count;
        bool leftList1, leftList2;
    };
    // With both flags set, house 1 wins: its counter goes to 1, the marker leaves its list, and
    // house 2 keeps both its count of 0 and its list entry.
    const Case cases[] = {
        {"house 2", false, true, 0, 1, false, true},
        {"both flags", true, true, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        LoadOne();
        auto* houses = e.CreateObject("HouseUI")->AddComponent<game::HouseUI>();
        houses->Initialize();
        MarkInBothHouses(c.houseItem, c.houseItem2);
        Tap(item);
        EXPECT_EQ(houses->CurrentHouse1Item(), c.house1Count);
        EXPECT_EQ(houses->CurrentHouse2Item(), c.house2Count);
        EXPECT_EQ(Prefs::GetInt("MarkerHouse2_w", 0), 1);
        EXPECT_EQ(gm->houseItemsRunTime.empty(), c.leftList1);
        EXPECT_EQ(gm->houseItems2RunTime.empty(), c.leftList2);
    }
}

TEST_F(HiddenItem, HouseItemWithoutHouseProgressIsStillCollected) {
    LoadOne();
    // Makes sure that the tap really runs without a HouseUI. The marker is in neither house list
    // as well, so the removal finds nothing to take out, and the count and the flag must still be
    // stored.
    ASSERT_FALSE(game::HouseUI::Instance);
    auto* marker = e.CreateObject("Marker")->AddComponent<game::House2ItemSave>();
    item->isHouseItem2 = true;
    item->myHouseItem = marker;
    Tap(item);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(Prefs::GetInt("Cup1#1", 0), 1);
}

TEST_F(HiddenItem, MapItemLeavesTheHintList) {
    LoadOne();
    gm->itemListAll.emplace_back(item);
    int recomputed = 0;
    // The lambda holds a reference to a local and the event outlives the test, so the subscription
    // has to end before the test returns.
    auto sub = game::EventManager::UpdateCompassItem.Subscribe([&] { ++recomputed; });
    Tap(item);
    sub.Unsubscribe();
    EXPECT_TRUE(gm->itemListAll.empty());
    EXPECT_EQ(recomputed, 1);
}

TEST_F(HiddenItem, ChestMeterRuleAt35And36) {
    struct Case {
        Levels type;
        bool ready; // the meter was made ready earlier
        float before;
        int progressAfter;
        int readyAfter;
    };
    // before is the count ahead of the tap, so the threshold is crossed by the 36th item. From 34
    // the tap makes 35 and nothing happens; from 35 it makes 36, which readies the meter and adds
    // the first point in the same tap. A meter that is already ready lifts the limit on the
    // village map, where a tap from 0 adds one, but not on the worlds map.
    const Case cases[] = {
        {Levels::WORLDS, false, 34, 0, 0},  {Levels::WORLDS, false, 35, 1, 1}, {Levels::WORLDS, true, 36, 1, 1},
        {Levels::VILLAGE, false, 34, 0, 0}, {Levels::VILLAGE, false, 35, 1, 1},
        // A ready meter on the worlds map still ignores the first 35 items.
        {Levels::WORLDS, true, 0, 0, 1},    {Levels::WORLDS, true, 34, 0, 1},  {Levels::WORLDS, true, 35, 1, 1},
        {Levels::VILLAGE, true, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " ready " << c.ready << " before " << c.before);
        Prefs::DeleteAll();
        if (c.ready) Prefs::SetInt("ChestRewardReady", 1);
        record.levelType = c.type;
        LoadOne();
        // Set after the load: a map's set-up takes the count from the found flags when the two
        // disagree, and no flag is set here, so an earlier value could be lost.
        SetStoredCount(c.before);
        Tap(item);
        EXPECT_EQ(Prefs::GetInt("ChestRewardReady", 0), c.readyAfter);
        EXPECT_EQ(Prefs::GetInt("ChestRewardProgress", 0), c.progressAfter);
    }
    // Elsewhere every item adds one once the meter is ready.
    Prefs::DeleteAll();
    Prefs::SetInt("ChestRewardReady", 1);
    record.levelType = Levels::CITY;
    LoadOne(3);
    SetStoredCount(3);
    Tap(item);
    EXPECT_EQ(Prefs::GetInt("ChestRewardProgress", 0), 1);
}

TEST_F(HiddenItem, TapClearsTheCompassMarkAndDestroysTheCompassCircle) {
    engine::Object* circle = nullptr;
    more = [&](engine::Engine& en) {
        en.CreateObject("Compass")->AddComponent<game::Compass>();
        circle = en.CreateObject("CompassCircle");
    };
    LoadOne();
    auto* compass = game::Compass::Instance.Get();
    ASSERT_NE(compass, nullptr);
    compass->isItemActive = true;
    gm->_circleCompassInstantiated = circle;
    // The raw pointer would dangle once the circle is destroyed. The Ref turns false instead, so
    // it can be tested after the frame in which the object goes.
    engine::Ref<engine::Object> circleRef(circle);
    Tap(item);
    EXPECT_FALSE(compass->isItemActive);
    Frames(1);
    EXPECT_FALSE(circleRef);
}

// What the tap does to an item's own parts, by the kind of item.
TEST_F(HiddenItem, TapActsOnThePartsOfBalloonsFiguresAndTutorialItems) {
    // Says which animator the tap is expected to stop: none, the one on the item or the one on its
    // child.
    enum Frozen { None, Self, Child };
    struct Case {
        const char* name;
        bool balloon, animated, tutorial;
        bool childHidden;
        Frozen frozen;
        int groupOrder;
        bool popped;
    };
    // Among animated figures the name decides where the animator sits: Dancer freezes its child,
    // the other three freeze themselves, and all four are lifted to group order 500. The last row
    // keeps the name Thief but drops the animated flag, which shows that a name alone freezes
    // nothing.
    const Case cases[] = {
        {"Cup1", false, false, false, false, None, 0, false},
        {"Balloon1", true, false, false, true, None, 0, true},
        {"Tutorial1", false, false, true, true, None, 0, false},
        {"Dancer", false, true, false, false, Child, 500, false},
        {"Zombie", false, true, false, false, Self, 500, false},
        {"Princess", false, true, false, false, Self, 500, false},
        {"Thief", false, true, false, false, Self, 500, false},
        {"Thief", false, false, false, false, None, 0, false}, // not animated: nothing freezes
    };
    // Declared ahead of the loop because the audio source in each built scene points at this one
    // clip.
    engine::AudioClip pop;
    pop.name = "pop";
    pop.length = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.animated ? " animated" : ""));
        Prefs::DeleteAll();
        itemName = c.name;
        engine::Object* part = nullptr;
        more = [&](engine::Engine& en) {
            engine::Object& o = item->object();
            part = en.CreateObject("Part", &o);
            part->AddComponent<engine::Animator>();
            o.AddComponent<engine::Animator>();
            o.AddComponent<engine::SortingGroup>();
            item->isBalloon = c.balloon;
            item->isAnimatedPeople = c.animated;
            item->isTutorialItem = c.tutorial;
            auto* sound = en.CreateObject("PopSound");
            sound->SetTag("BalloonPopSound");
            sound->AddComponent<engine::AudioSource>()->clip = &pop;
        };
        LoadOne();
        // Drops whatever played during the load, so that the pops counted below come from the tap.
        engine::AudioListener::ClearPlayLog();
        Tap(item);
        EXPECT_EQ(!part->activeSelf(), c.childHidden);
        EXPECT_EQ(!item->GetComponent<engine::Animator>()->enabled(), c.frozen == Self);
        EXPECT_EQ(!part->GetComponent<engine::Animator>()->enabled(), c.frozen == Child);
        EXPECT_EQ(item->GetComponent<engine::SortingGroup>()->sortingOrder, c.groupOrder);
        int pops = 0;
        for (auto& play : engine::AudioListener::playLog()) pops += play.clip == "pop";
        EXPECT_EQ(pops, c.popped ? 1 : 0);
    }
}

TEST_F(HiddenItem, DeleteHouseItemTakesTheMarkerOutOfItsHouseOnly) {
    struct Case {
        const char* name;
        bool houseItem, houseItem2;
        int found;
        bool leftList1, leftList2;
    };
    const Case cases[] = {
        {"map item", false, false, 0, false, false},
        {"house 1", true, false, 1, true, false},
        {"house 2", false, true, 1, false, true},
        {"both flags", true, true, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        LoadOne();
        // Both lists hold the marker, so a removal from the wrong house would show as well as a
        // missing one. An item with no house flag must leave both lists and the marker's flag
        // alone.
        MarkInBothHouses(c.houseItem, c.houseItem2);
        item->DeleteHouseItem();
        EXPECT_EQ(Prefs::GetInt("MarkerHouse2_w", 0), c.found);
        EXPECT_EQ(gm->houseItemsRunTime.empty(), c.leftList1);
        EXPECT_EQ(gm->houseItems2RunTime.empty(), c.leftList2);
        EXPECT_EQ(item->IsFoundedSelf(), 0) << "the found flag is untouched";
        EXPECT_EQ(StoredCount(), 0) << "the count is untouched";
    }
}

TEST_F(HiddenItem, NoChestMeterInTheSceneStillCollects) {
    withChest = false;
    LoadOne();
    // 40 lies beyond the threshold of 35, so this is a tap that would move the chest meter if the
    // scene had one.
    SetStoredCount(40);
    Tap(item);
    EXPECT_EQ(StoredCount(), 41);
}

TEST_F(HiddenItem, BareNameKeyHidesTheItemWithoutCountingIt) {
    // The bare name is a different key from the found flag "Cup1#1". It must be there before the
    // load, as set-up decides from it what to hide; the entry still lists the item in its total of
    // 1, with 0 found.
    Prefs::SetInt("Cup1", 1);
    LoadOne();
    EXPECT_EQ(entry->MyCount, 0);
    EXPECT_EQ(entry->TotalCount(), 1);
    Seconds(0.6);
    EXPECT_FALSE(item->object().activeSelf());
}

TEST_F(HiddenItem, SetUpCountsInactiveItemsAndFoundOnes) {
    extra = [this](engine::Engine& en) {
        entry = MakeEntry(en, "Cup", 300);
        MakeItem(en, "CupA", "Cup", {1, 1, 0});
        MakeItem(en, "CupB", "Cup", {2, 1, 0})->object().SetActive(false);
        MakeItem(en, "CupC", "Cup", {3, 1, 0});
        MakeItem(en, "Pen", "Pen", {4, 1, 0});
    };
    Prefs::SetInt("CupC#1", 1);
    Load(2);
    SetUpItems();
    // CupA, the inactive CupB and the found CupC make three; Pen is of another kind and stays out.
    // Only CupC has its flag set, so one counts as found.
    EXPECT_EQ(entry->TotalCount(), 3);
    EXPECT_EQ(entry->MyCount, 1);
}

TEST_F(HiddenItem, TeapotAdvancesTheFirstTutorialOnlyFromZero) {
    struct Case {
        const char* name;
        int start, after;
        bool stored;
    };
    // The number moves from 0 to 1 and is stored. From 2 it stays, and the store is not written:
    // reading with a default of -1 tells an unwritten key from a stored 0. The third row shows
    // that the item's name matters too.
    const Case cases[] = {
        {"Level5/Teapot", 0, 1, true},
        {"Level5/Teapot", 2, 2, false},
        {"Level5/Cup", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " from " << c.start);
        Prefs::DeleteAll();
        extra = [this, &c](engine::Engine& en) {
            entry = MakeEntry(en, "Tea", 300);
            item = MakeItem(en, c.name, "Tea", {1, 1, 0});
        };
        Load(1);
        SetUpItems();
        Seconds(1.1);
        gm->tutorialNumber = c.start;
        Tap(item);
        EXPECT_EQ(gm->tutorialNumber, c.after);
        EXPECT_EQ(Prefs::GetInt("TutorialNumber", -1), c.stored ? c.after : -1);
    }
}

TEST_F(HiddenItem, FlightArrivesWithinAQuarterAndSwitchesTheItemOff) {
    LoadOne();
    Vec3 start = item->transform().position();
    Tap(item);
    Seconds(0.35);
    ASSERT_TRUE(item->_canJump);
    float before = Vec3::Distance(item->transform().position(), entry->transform().position());
    // Guards the loop below: the item must still be outside the arrival distance of 0.25, or the
    // flight would not be tested at all.
    EXPECT_GT(before, 0.25f);
    // Each step covers a fraction of the remaining way; the item gets there and is switched off.
    int steps = 0;
    // The limit of 500 frames ends the test with a failure, not a hang, if the item never arrives.
    while (item->object().activeSelf() && steps < 500) {
        Frames(1);
        ++steps;
    }
    EXPECT_FALSE(item->object().activeSelf());
    EXPECT_LE(Vec3::Distance(item->transform().position(), entry->transform().position()), 0.25f + 1e-4f);
    EXPECT_FALSE(item->_canJump);
    EXPECT_FALSE(item->_itemTrailVFX) << "the trail is destroyed on arrival";
    EXPECT_EQ(gm->_confettiItem->playCount(), 1);
    EXPECT_EQ(gm->_confettiItem->transform().position(), entry->transform().position());
    EXPECT_NE(start, item->transform().position());
}

TEST_F(HiddenItem, RampReachingOneLandsOnTheEntryInOneStepThenArrives) {
    LoadOne();
    gm->speed = 100; // t = clamp(speed * acce) reaches 1 at the first step
    Tap(item);
    // Small steps stop just past the 0.3 s rise, with the flight begun but the item not yet
    // switched off, so the next steps can be checked one at a time.
    Seconds(0.31, 0.01);
    ASSERT_TRUE(item->_canJump);
    // Exactly one physics step: 0.02 s of game time.
    e.Step(0.02);
    // Exact equality is meant: at t = 1 the whole remaining way is covered. Arrival is noticed at
    // the start of the following step, hence the item is still active here.
    EXPECT_EQ(item->transform().position(), entry->transform().position());
    EXPECT_TRUE(item->object().activeSelf()) << "arrival follows on the next step";
    e.Step(0.02);
    EXPECT_FALSE(item->object().activeSelf());
}

TEST_F(HiddenItem, RiseGrowsAndLiftsTheItem) {
    LoadOne();
    item->transform().SetLocalScale({0.5f, 0.5f, 1});
    gm->speed = 0; // the flight stays where the rise ended
    float y = item->transform().position().y;
    Tap(item);
    EXPECT_EQ(item->_spriteRenderer->sortingLayerName, "StoryCanvas");
    EXPECT_EQ(item->_spriteRenderer->sortingOrder, 200);
    // 0.25 s is short of the 0.3 s rise and 0.35 s is past it, so the two checks of _canJump
    // enclose its end.
    Seconds(0.25);
    EXPECT_FALSE(item->_canJump);
    Seconds(0.1);
    EXPECT_TRUE(item->_canJump);
    EXPECT_NEAR(item->transform().position().y, y + 0.9f, 1e-3);
    EXPECT_NEAR(item->transform().localScale().x, 0.9f, 1e-3);
}

TEST_F(HiddenItem, SceneChangeDuringTheRiseEndsIt) {
    LoadOne();
    Tap(item);
    Frames(2);
    e.RegisterScene(0, [](engine::Engine&) {});
    e.LoadScene(0);
    Frames(1);
    EXPECT_NO_FATAL_FAILURE(Seconds(1.5)); // the 300 ms and 1000 ms delays find their objects gone
    // The count was stored by the tap itself, so leaving the scene halfway through the rise does
    // not lose the item.
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(HiddenItem, ItemWithoutAListEntryIsCollectedAndSwitchedOffAfterItsRise) {
    extra = [this](engine::Engine& en) {
        item = MakeItem(en, "Odd1", "Odd", {1, 1, 0});
        MakeItem(en, "Odd2", "Odd", {2, 1, 0});
    };
    Load(2);
    SetUpItems();
    Seconds(1.1);
    auto* second = e.FindByName("Odd2")->GetComponent<TapAndCollectItems>();
    Tap(item);
    Tap(second);
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(Prefs::GetInt("Odd1#1", 0), 1);
    EXPECT_FALSE(item->_itemTrailVFX);
    int lines = 0;
    for (auto& l : engine::Log::Captured()) lines += l.text.find("No list entry") != std::string::npos;
    // Two items of the kind were tapped, yet the message appears once.
    EXPECT_EQ(lines, 1);
    Seconds(0.35);
    EXPECT_FALSE(item->object().activeSelf());
    EXPECT_FALSE(item->_canJump);
}

TEST_F(HiddenItem, TrailFollowsItsTargetAndSwitchesItselfOffAfterThreeSeconds) {
    LoadOne();
    auto* trail = e.Instantiate(gm->trailVFX->object());
    auto* vfx = trail->GetComponent<game::ItemTrailVFX>();
    auto* target = e.CreateObject("Target");
    target->transform().SetPosition({3, 4, 0});
    vfx->target = &target->transform();
    Frames(1);
    EXPECT_EQ(trail->transform().position(), (Vec3{3, 4, 0}));
    Seconds(2.9);
    EXPECT_TRUE(trail->activeSelf());
    // The frame and 2.9 s above stay under the three seconds; this takes the trail past them.
    Seconds(0.2);
    EXPECT_FALSE(trail->activeSelf());
}

TEST_F(HiddenItem, ScalerFollowsTheZoom) {
    LoadOne();
    auto* scaler = game::Scaler::Instance.Get();
    ASSERT_NE(scaler, nullptr);
    struct Case {
        float size, factor, popUp, trail;
    };
    // The factor runs linearly from 0 at camera size 2 to 1 at size 5, and both scales follow it.
    // At 3.5 it is (3.5 - 2) / 3 = 0.5, giving 0.062 + 0.5 * 0.033 = 0.0785 for the pop-up and 0.3
    // + 0.5 * 0.24 = 0.42 for the trail.
    for (Case c : {Case{5, 1, 0.095f, 0.54f}, Case{2, 0, 0.062f, 0.3f}, Case{3.5f, 0.5f, 0.0785f, 0.42f}}) {
        cam->orthographicSize = c.size;
        Frames(1);
        EXPECT_NEAR(scaler->_cameraFloat, c.factor, 1e-5);
        EXPECT_NEAR(scaler->popUpOptimalScale, c.popUp, 1e-5);
        EXPECT_NEAR(scaler->trailOptimalScale, c.trail, 1e-5);
    }
    cam->orthographicSize = 2;
    Frames(1);
    Tap(item);
    EXPECT_NEAR(item->_itemTrailVFX->transform().localScale().x, 0.3f, 1e-5);
}

// The whole road of one tap, through the pointer, the physics steps and a file-backed store.
TEST_F(HiddenItem, WholeRoadFromPointerToEntryKeptInTheSaveFile) {
    // The process id keeps test processes that run side by side out of each other's save file.
    auto dir = std::filesystem::temp_directory_path() / ("ho-road-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto save = dir / "save.db";
    // Opened before the load, so that set-up already reads from and writes to the file.
    Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(save));

    game::CollectableManager* collectables = nullptr;
    extra = [&](engine::Engine& en) {
        entry = MakeEntry(en, "Cup", 300);
        item = MakeItem(en, "Cup1", "Cup", {1, 1, 0});
        MakeItem(en, "Cup2", "Cup", {-2, 2, 0});
        collectables = en.CreateObject("Collectables")->AddComponent<game::CollectableManager>();
    };
    Load(2);
    collectables->Init();
    // Done by hand in place of SetUpItems, since the collectables must be initialised first.
    gm->FillItemLists({areas[0], areas[1]});
    gm->AreaSettingsOnStart();
    Seconds(1.1);
    ASSERT_FALSE(gm->canClickItems);
    auto* text = entry->myText.Get();
    EXPECT_EQ(text->text, "0/2");

    Press(item->transform().position());
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(Prefs::GetInt("Cup1#1", 0), 1);
    EXPECT_EQ(gm->itemListAll.size(), 1u);
    EXPECT_EQ(text->text, "0/2") << "the entry counts a second later";

    int frames = 0;
    while (item->object().activeSelf() && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(item->object().activeSelf());
    EXPECT_EQ(gm->_confettiItem->playCount(), 1);
    EXPECT_LT(frames * testing_support::kFrame, 1.0) << "arrived before the entry counts";
    EXPECT_EQ(entry->MyCount, 0);
    // Takes the time since the tap past the one second after which the entry counts. The item has
    // already landed by then, so landing alone does not raise the number.
    Seconds(1.0);
    EXPECT_EQ(entry->MyCount, 1);
    EXPECT_EQ(text->text, "1/2");

    // Closing and opening again makes the checks below read what reached the file, not values
    // still held in memory.
    Prefs::Close();
    Prefs::Open(std::make_unique<engine::SqlitePrefsBackend>(save));
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(Prefs::GetInt("Cup1#1", 0), 1);
    EXPECT_EQ(Prefs::GetInt("CupTargetTotal_w", 0), 2);
    Prefs::Close();
    // Puts a memory store back before the folder is deleted, so that nothing later works on the
    // removed file.
    Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

TEST_F(HiddenItem, PopUpShowsThePictureTheNameAndTheNextCountOfItsKind) {
    more = [](engine::Engine& en) { en.CreateObject("MapCamera")->AddComponent<game::PanZoom>(); };
    LoadOne();
    ASSERT_TRUE(item->_panZoom);
    // Cleared first, so that finding it true at the end proves that PopUp set it.
    item->_panZoom->crossCheck = false;
    // The pop-up template: child 0 holds the picture in its first child, 1 the name, 2 the count.
    auto* popup = e.CreateTemplate("PopUp");
    auto* frame = e.CreateObject("Frame", popup);
    e.CreateObject("Picture", frame)->AddComponent<engine::SpriteRenderer>();
    e.CreateObject("Name", popup)->AddComponent<engine::Text>();
    e.CreateObject("Count", popup)->AddComponent<engine::Text>();
    item->_popUpItems = popup;
    item->objectName = "Tea cup";
    item->_sprite = "cup-picture";
    // PopUp is called directly, without a tap, so MyCount stays 2 and the text shows one more. The
    // scene holds a single Cup, which makes the expected text "3/1".
    entry->MyCount = 2;

    item->PopUp();
    auto* made = item->popUpInstantiate.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(gm->_popUpItem.Get(), made);
    EXPECT_EQ(made->name(), "popUpInstantiate");
    EXPECT_EQ(made->transform().position(), item->_firstPos);
    float s = game::Scaler::Instance->popUpOptimalScale;
    EXPECT_EQ(made->transform().localScale(), (Vec3{s, s, s}));
    EXPECT_EQ(made->GetChild(0)->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sprite, "cup-picture");
    EXPECT_EQ(made->GetChild(1)->GetComponent<engine::Text>()->text, "Tea cup");
    EXPECT_EQ(made->GetChild(2)->GetComponent<engine::Text>()->text,
              "3/" + std::to_string(entry->TotalCount()));
    EXPECT_EQ(popup->GetChild(1)->GetComponent<engine::Text>()->text, "") << "the template stays as it was";
    EXPECT_TRUE(item->_panZoom->crossCheck) << "map taps ignore the press that made the pop-up";
}

} // namespace
