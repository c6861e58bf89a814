/*
 * Tests the tappable furniture inside houses, which hides a collectable item until it is tapped. A
 * shared fixture builds a piece, its children and the item; each case picks the piece's name and
 * component, optionally adds to the room through dress, then taps and advances time. One generic
 * component is checked against a table of names, and the rest are checked one by one. Loading
 * again within a test rebuilds the scene while stored preferences remain, which is how persistence
 * is tested.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/UI/House2ItemSave.h"
#include "platform/engine/Prefs.h"
#include "scenery/FindCase/Case1Items/Bed.h"
#include "scenery/FindCase/Case1Items/Lamp.h"
#include "scenery/FindCase/Case2Items/Barrel.h"
#include "scenery/FindCase/Case2Items/FlourSack.h"
#include "scenery/FindCase/Case2Items/Flowers.h"
#include "scenery/FindCase/Case2Items/Watch.h"
#include "scenery/FindCase/Case3ItemsCan/ArcadeHandle.h"
#include "scenery/FindCase/Case3ItemsCan/BarrelCase3.h"
#include "scenery/FindCase/Case3ItemsCan/CashRegister.h"
#include "scenery/FindCase/Case3ItemsCan/DeerHead.h"
#include "scenery/FindCase/Case3ItemsCan/Lambs.h"
#include "scenery/FindCase/Case3ItemsCan/Musicbox.h"
#include "scenery/FindCase/Case3ItemsCan/TV.h"
#include "scenery/FindCase/Case3ItemsCan/WalllLight.h"
#include "scenery/FindCase/Case4Items/Refrigerator.h"
#include "scenery/FindCase/HouseInteractives.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using engine::Object;
using engine::Prefs;
using engine::Vec3;

class InteriorTest : public scenery_testing::SceneryTest {
protected:
    // Stores a builder that adds a T and applies set to it, then loads the scene. The builder
    // keeps its own copy of set, and set runs during the load, so it can reach pieceObject and its
    // children. The cast back is sound because the builder returned a T.
    template <class T>
    T* LoadWith(std::function<void(T&)> set = nullptr) {
        addPiece = [set](Object* o) -> engine::Behaviour* {
            auto* t = o->AddComponent<T>();
            if (set) set(*t);
            return t;
        };
        Load();
        return static_cast<T*>(piece);
    }
    // Calls the handler directly, past the TapArea, so a refused tap is refused by the piece
    // itself. The piece must implement PointerDownHandler.
    void Tap() { dynamic_cast<engine::PointerDownHandler*>(piece)->OnPointerDown(nullptr); }
    // The item's house marker, in a room set apart in depth.
    game::House2ItemSave* WithMarker() {
        // Call this from dress, when the item of the new scene exists. With the room at depth 5, a
        // marker whose local z is 0 lies at world z 5, so OnItem can tell a local reset from a
        // copied world position.
        auto* room = e.CreateObject("Room");
        room->transform().SetPosition({0, 0, 5});
        auto* m = e.CreateObject("Marker", room)->AddComponent<game::House2ItemSave>();
        item->myHouseItem = m;
        return m;
    }
    // Compares x and y in world space but z within the room, since the marker takes over the
    // item's place and not its depth.
    static bool OnItem(const game::House2ItemSave& m, const Object& item) {
        return m.transform().position().x == item.transform().position().x &&
               m.transform().position().y == item.transform().position().y && m.transform().localPosition().z == 0;
    }
};

// ---------------- the generic piece's name table ----------------

enum class Moves { Hop, Grows, Marker, VentJump, RegisterSlide, Nothing };

struct NameCase {
    const char* name;
    Moves move;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class HouseNameTest : public InteriorTest, public testing::WithParamInterface<NameCase> {};

TEST_P(HouseNameTest, TheExactNamePicksTheMove) {
    pieceName = GetParam().name;
    game::House2ItemSave* marker = nullptr;
    dress = [&] {
        marker = WithMarker();
        // The depth of -2 differs from the marker's, so an untouched item can be recognised in the
        // Nothing case.
        itemObject->transform().SetPosition({1, 1, -2});
    };
    int wired = 0;
    auto* piece = LoadWith<game::HouseInteractives>();
    // Sound, event and tap area are checked before the switch because they hold for every name,
    // even one without a move.
    piece->interactiveOnMouseDown.AddListener([&] { ++wired; });
    Vec3 markerAt = marker->transform().position();
    Vec3 partAt = pieceObject->GetChild(1)->transform().localPosition();
    Tap();
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(FoundSounds(), 1);
    EXPECT_FALSE(pieceObject->GetComponent<engine::TapArea>()->enabled);
    switch (GetParam().move) {
    case Moves::Hop:
        // A hop is caught in the air at 0.1 seconds and has landed by 0.3.
        Seconds(0.1);
        EXPECT_GT(itemObject->transform().position().y, 1);
        Seconds(0.2);
        EXPECT_NEAR(itemObject->transform().position().y, 1, 1e-4);
        break;
    case Moves::Grows:
        Seconds(0.2);
        EXPECT_GT(itemObject->transform().localScale().x, 1.05f);
        Seconds(0.4);
        EXPECT_NEAR(itemObject->transform().localScale().x, 1, 1e-4);
        break;
    case Moves::Marker: EXPECT_TRUE(OnItem(*marker, *itemObject)); break;
    case Moves::VentJump:
        // The item must stay untappable during the jump. It becomes tappable after landing, and
        // the marker follows it to the new place.
        Seconds(0.5);
        EXPECT_FALSE(ItemTappable());
        Seconds(0.6);
        EXPECT_EQ(itemObject->transform().localPosition(), (Vec3{7.68f, -5.72f, 0}));
        EXPECT_TRUE(ItemTappable());
        EXPECT_TRUE(OnItem(*marker, *itemObject));
        break;
    case Moves::RegisterSlide:
        Seconds(1.1);
        EXPECT_EQ(pieceObject->GetChild(1)->transform().localPosition(), (Vec3{-0.21f, 0.013f, 0}));
        EXPECT_TRUE(ItemTappable());
        break;
    case Moves::Nothing:
        // Waits as long as the longest moves above, so a wrongly matched name would have shown
        // itself by now.
        Seconds(1.1);
        EXPECT_EQ(itemObject->transform().position(), (Vec3{1, 1, -2}));
        EXPECT_EQ(marker->transform().position(), markerAt);
        EXPECT_EQ(pieceObject->GetChild(1)->transform().localPosition(), partAt);
        EXPECT_FALSE(ItemTappable());
        break;
    }
}

TEST_P(HouseNameTest, AFoundItemInvokesTheStartEventAndRefusesTaps) {
    pieceName = GetParam().name;
    // Collected before the load, so the piece already finds its item gone when it starts.
    CollectItem();
    int started = 0, tapped = 0;
    dress = [&] { WithMarker(); };
    auto* piece = LoadWith<game::HouseInteractives>();
    // Added after the load and still called once, so the start event is raised in the first frames
    // and not during the load.
    piece->interactiveStart.AddListener([&] { ++started; });
    piece->interactiveOnMouseDown.AddListener([&] { ++tapped; });
    Frames(2);
    EXPECT_EQ(started, 1);
    Tap();
    EXPECT_EQ(tapped, 0);
    EXPECT_EQ(FoundSounds(), 0);
}

// Cashregister and CashRegister differ in one letter's case, and the second must do nothing.
const NameCase kNames[] = {
    {"Drawer", Moves::Hop},         {"Wardrobe", Moves::Hop},          {"Desk", Moves::Hop},
    {"Bed", Moves::Grows},          {"Paint", Moves::Marker},          {"Lamp", Moves::Marker},
    {"Watch", Moves::Marker},       {"Ventilation", Moves::VentJump},  {"Cashregister", Moves::RegisterSlide},
    {"CashRegister", Moves::Nothing}, {"Sofa", Moves::Nothing},
};

INSTANTIATE_TEST_SUITE_P(Interior, HouseNameTest, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// ---------------- furniture ----------------

TEST_F(InteriorTest, ARefrigeratorOnlyShakesItsScale) {
    LoadWith<game::Refrigerator>();
    Tap();
    Seconds(0.05);
    EXPECT_TRUE(tween::IsTweening(pieceObject));
    // The shake is over by 0.15 seconds and has to restore the scale exactly, not nearly.
    Seconds(0.1);
    EXPECT_EQ(pieceObject->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(ItemTappable());
}

TEST_F(InteriorTest, ALampSwitchedOnStaysOnAcrossReloadsWithItsItemTappableAndMarked) {
    pieceName = "Lamp";
    auto* lamp = LoadWith<game::Lamp>();
    Tap();
    EXPECT_EQ(Prefs::GetInt("Lamp"), 1);
    EXPECT_TRUE(itemObject->GetComponent<engine::SpriteRenderer>()->enabled);
    EXPECT_FALSE(ItemTappable()) << "the clip's event enables the collider";
    // Called by hand in place of the animation clip's event. Until then the item is visible but
    // cannot be tapped.
    lamp->EnableCollider();
    EXPECT_TRUE(ItemTappable());
    Tap();
    EXPECT_EQ(Prefs::GetInt("Lamp"), 1);

    game::House2ItemSave* marker = nullptr;
    // The cat and its spot belong to the scene being built, so the builder that wires them is set
    // from inside dress. This relies on dress running before addPiece.
    dress = [&] {
        marker = WithMarker();
        auto* cat = e.CreateObject("Cat");
        auto* spot = e.CreateObject("CatSpot");
        spot->transform().SetPosition({2, 0, 0});
        addPiece = [cat, spot](Object* o) -> engine::Behaviour* {
            auto* l = o->AddComponent<game::Lamp>();
            l->_cat = cat;
            l->_catMovePos = &spot->transform();
            return l;
        };
    };
    Load();
    // The load replaced the scene, so the earlier lamp pointer must not be used from here on.
    auto* again = static_cast<game::Lamp*>(piece);
    EXPECT_FALSE(again->_lampOff->activeSelf());
    EXPECT_TRUE(again->_lampOn->activeSelf());
    EXPECT_EQ(again->_cat->transform().position(), (Vec3{2, 0, 0}));
    // No clip event is sent this time: a lamp restored as lit enables the item's collider by
    // itself.
    EXPECT_TRUE(ItemTappable());
    EXPECT_TRUE(OnItem(*marker, *itemObject));
}

TEST_F(InteriorTest, AWatchCountsEveryTapButOpensOnlyAtZero) {
    pieceName = "Watch";
    auto* watch = LoadWith<game::Watch>();
    Tap();
    Tap();
    Tap();
    // Each tap adds to the stored count, although the item is already open.
    EXPECT_EQ(Prefs::GetInt("Watch"), 3);
    EXPECT_TRUE(ItemTappable());
    EXPECT_EQ(watch->_spriteRenderer->sprite, "");
}

TEST_F(InteriorTest, FlowersOpenOnceThenShakeAndAfterAReloadHaveNoLeavesAndNoTaps) {
    pieceName = "Flowers";
    // Both loads use this setter. It reads pieceObject when it runs, so it finds the leaves of the
    // scene then being built.
    auto withLeaves = [this](game::Flowers& f) {
        f._leftLeaf = pieceObject->GetChild(0);
        f._rightLeaf = pieceObject->GetChild(1);
    };
    LoadWith<game::Flowers>(withLeaves);
    EXPECT_TRUE(pieceObject->GetChild(0)->activeSelf());
    Tap();
    Tap();
    EXPECT_TRUE(tween::IsTweening(pieceObject));
    // Two taps store 2, and the next load takes a count above zero as opened: leaves hidden, taps
    // off.
    EXPECT_EQ(Prefs::GetInt("Flowers"), 2);
    LoadWith<game::Flowers>(withLeaves);
    EXPECT_FALSE(pieceObject->GetChild(0)->activeSelf());
    EXPECT_FALSE(pieceObject->GetChild(1)->activeSelf());
    EXPECT_FALSE(pieceObject->GetComponent<engine::TapArea>()->enabled);
}

TEST_F(InteriorTest, ABedReactsOncePerVisit) {
    LoadWith<game::Bed>([this](game::Bed& b) { b._bedSheet = pieceObject->GetChild(0); });
    Tap();
    EXPECT_FALSE(pieceObject->GetChild(0)->activeSelf());
    // Lets the first reaction finish, so a tween on the item after the next tap could come only
    // from that tap.
    Seconds(0.6);
    Tap();
    Seconds(0.1);
    EXPECT_FALSE(tween::IsTweening(itemObject));
}

TEST_F(InteriorTest, AFlourSackAlternatesItsRat) {
    LoadWith<game::FlourSack>([this](game::FlourSack& f) { f._rat = pieceObject->GetChild(0); });
    Object* rat = pieceObject->GetChild(0);
    // The rat starts visible, so the first tap hides it and the second brings it back with a
    // tween.
    Tap();
    EXPECT_FALSE(rat->activeSelf());
    Tap();
    EXPECT_TRUE(rat->activeSelf());
    EXPECT_TRUE(tween::IsTweening(rat));
}

TEST_F(InteriorTest, ABarrelWithoutPiecesVanishesAndItsItemBecomesTappable) {
    // No broken pieces are wired, so the barrel has to cope without them and still free its item.
    LoadWith<game::Barrel>([this](game::Barrel& b) {
        b._itemCollider = itemObject->GetComponent<engine::TapArea>();
        b._tapAndCollectItems = item;
    });
    Tap();
    EXPECT_FALSE(pieceObject->activeSelf());
    EXPECT_TRUE(ItemTappable());
}

// ---------------- case three ----------------

struct ToggleCase {
    const char* name;
    // Captureless lambdas convert to plain function pointers, so each row can wire its own field
    // and read its own flag.
    engine::Behaviour* (*add)(Object*, Object* shown);
    bool (*on)(engine::Behaviour*);
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

const ToggleCase kToggles[] = {
    {"Lambs",
     [](Object* o, Object* shown) -> engine::Behaviour* {
         auto* l = o->AddComponent<game::Lambs>();
         l->lambLight = shown;
         return l;
     },
     [](engine::Behaviour* b) { return static_cast<game::Lambs*>(b)->isLightOn; }},
    {"TV",
     [](Object* o, Object* shown) -> engine::Behaviour* {
         auto* t = o->AddComponent<game::TV>();
         t->tvScreen = shown;
         return t;
     },
     [](engine::Behaviour* b) { return static_cast<game::TV*>(b)->isTVOn; }},
};

class ToggleTest : public InteriorTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, EveryTapFlipsTheSwitchAndWhatItShows) {
    // Sets addPiece itself because the component type is known only to the table row, not at
    // compile time.
    addPiece = [this](Object* o) { return GetParam().add(o, o->GetChild(0)); };
    Load();
    Object* shown = pieceObject->GetChild(0);
    Tap();
    EXPECT_TRUE(GetParam().on(piece));
    EXPECT_TRUE(shown->activeSelf());
    Tap();
    EXPECT_FALSE(GetParam().on(piece));
    EXPECT_FALSE(shown->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Interior, ToggleTest, testing::ValuesIn(kToggles),
                         [](const testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST_F(InteriorTest, WallLampsLightOneByOneRevealThenGoOutAndRevealAgain) {
    pieceName = "WallLight";
    auto* light = LoadWith<game::WalllLight>([this](game::WalllLight& w) {
        for (int i = 0; i < 3; ++i) w.lambLight.push_back(pieceObject->GetChild(i));
        // The lamps must start dark, or the one-by-one lighting could not be seen.
        for (int i = 0; i < 3; ++i) pieceObject->GetChild(i)->SetActive(false);
    });
    Tap();
    EXPECT_TRUE(pieceObject->GetChild(0)->activeSelf());
    EXPECT_FALSE(pieceObject->GetChild(1)->activeSelf());
    // After 0.15 seconds two of the three lamps burn. The switch counts as on only when the last
    // is lit, and the reveal sound comes with it.
    Seconds(0.15);
    EXPECT_TRUE(pieceObject->GetChild(1)->activeSelf());
    EXPECT_FALSE(pieceObject->GetChild(2)->activeSelf());
    EXPECT_FALSE(light->isLightOn);
    Seconds(0.2);
    EXPECT_TRUE(light->isLightOn);
    EXPECT_EQ(FoundSounds(), 1);
    EXPECT_EQ(Prefs::GetInt("WallLight"), 1);
    Seconds(0.6);
    EXPECT_EQ(itemObject->transform().localPosition(), (Vec3{-0.68f, -2.93f, 0}));
    Tap();
    // Going dark brings no new sound, so the count stays at 1; lighting the lamps again raises it
    // to 2.
    Seconds(0.4);
    EXPECT_FALSE(light->isLightOn);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pieceObject->GetChild(i)->activeSelf());
    EXPECT_EQ(FoundSounds(), 1);
    Tap();
    Seconds(0.4);
    EXPECT_EQ(FoundSounds(), 2);
}

TEST_F(InteriorTest, WallLampsWithoutLampsRevealAtOnce) {
    // With an empty lamp list there is nothing to wait for, so the switch flips within the tap
    // itself.
    auto* light = LoadWith<game::WalllLight>();
    Tap();
    EXPECT_TRUE(light->isLightOn);
    EXPECT_EQ(FoundSounds(), 1);
    Tap();
    EXPECT_FALSE(light->isLightOn);
    EXPECT_EQ(FoundSounds(), 1);
}

TEST_F(InteriorTest, AnArcadeHandleFlipsTheScreenPerPullAndRevealsOnlyWhenItGoesOn) {
    pieceName = "Arcade";
    auto* arcade = LoadWith<game::ArcadeHandle>([this](game::ArcadeHandle& a) {
        a.parent = pieceObject->GetChild(0);
        a.arcadeScreen = pieceObject->GetChild(1);
        a.arcadeScreen->SetActive(false);
    });
    Tap();
    // The screen changes after the pull has played out, and the item opens a little later still.
    Seconds(1.1);
    EXPECT_TRUE(arcade->isScreenOn);
    EXPECT_EQ(FoundSounds(), 1);
    Seconds(0.3);
    EXPECT_TRUE(ItemTappable());
    Tap();
    Seconds(1.1);
    EXPECT_FALSE(arcade->isScreenOn);
    EXPECT_FALSE(pieceObject->GetChild(1)->activeSelf());
    EXPECT_EQ(FoundSounds(), 1);
    // Both pulls are stored, though only the one that lit the screen made a sound.
    EXPECT_EQ(Prefs::GetInt("Arcade"), 2);
}

TEST_F(InteriorTest, AMusicboxRevealsAgainAtEachSwitchOnWhileItsItemIsUncollected) {
    auto* box = LoadWith<game::Musicbox>([this](game::Musicbox& m) { m.musicNotes = pieceObject->GetChild(0); });
    // Four taps go on, off, on, off, which gives two reveals and ends switched off. After the item
    // is collected, a fifth tap still turns the music on but reveals nothing.
    for (int i = 0; i < 4; ++i) Tap();
    EXPECT_FALSE(box->isMusicOn);
    EXPECT_EQ(FoundSounds(), 2);
    CollectItem();
    Tap();
    EXPECT_TRUE(box->isMusicOn);
    EXPECT_EQ(FoundSounds(), 2);
}

TEST_F(InteriorTest, ACashRegisterSoundsOnItsFirstTapEverAndSlidesOnEveryTap) {
    pieceName = "Register";
    LoadWith<game::CashRegister>();
    Tap();
    Seconds(1.1);
    EXPECT_TRUE(ItemTappable());
    EXPECT_EQ(FoundSounds(), 1);
    LoadWith<game::CashRegister>();
    Tap();
    EXPECT_TRUE(tween::IsTweening(pieceObject->GetChild(1)));
    // The count carries on across the reload, so 1 is still the sound of the first tap; the second
    // register slides in silence.
    EXPECT_EQ(FoundSounds(), 1);
}

TEST_F(InteriorTest, ACrackedBarrelStaysCrackedAfterAReload) {
    pieceName = "Barrel3";
    auto cracked = [this](game::BarrelCase3& b) { b.crackedBarrel = indicator; };
    // Must be set before the load, so that the cracked barrel can appear only through a tap or a
    // stored state.
    indicatorStartsOff = true;
    LoadWith<game::BarrelCase3>(cracked);
    Tap();
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_FALSE(pieceObject->activeSelf());
    LoadWith<game::BarrelCase3>(cracked);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_FALSE(pieceObject->GetComponent<engine::SpriteRenderer>()->enabled);
    Tap();
    // A restored barrel ignores taps, so the stored count stays at 1.
    EXPECT_EQ(Prefs::GetInt("Barrel3"), 1);
}

TEST_F(InteriorTest, ADeerHeadEndsEveryShakeStraight) {
    LoadWith<game::DeerHead>();
    Tap();
    Seconds(0.05);
    // Taps in the middle of a shake. Were the tilted angle taken as the rest position, the head
    // would end up crooked instead of at exactly zero.
    Tap();
    Seconds(0.3);
    EXPECT_EQ(pieceObject->transform().eulerAngles(), (Vec3{0, 0, 0}));
}

} // namespace
