// What scenery pieces put back when a map is loaded again (a used piece, a collected item),
// the half-second restore's moment measured frame by frame, and the one reveal a visit allows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/UI/House2ItemSave.h"
#include "platform/engine/Prefs.h"
#include "scenery/CityInteractives/Banana.h"
#include "scenery/CityInteractives/Cow.h"
#include "scenery/CityInteractives/Stereos.h"
#include "scenery/CityInteractives/StopSign.h"
#include "scenery/FarmInteractives/DogAndPigs.h"
#include "scenery/FindCase/Case1Items/Curtain.h"
#include "scenery/FindCase/Case2Items/Woods.h"
#include "scenery/FindCase/Case3ItemsCan/Bear.h"
#include "scenery/FindCase/Case3ItemsCan/Musicbox.h"
#include "tests/scenery/SceneryFixture.h"
#include "tests/support/Timing.h"

namespace {

using engine::Object;
using engine::Prefs;
using testing_support::FirstHeldAt;
using testing_support::kFineFrame;
using testing_support::SecondsUntil;

class RestoreTest : public scenery_testing::SceneryTest {
public:
    // For the case tables.
    using SceneryTest::indicator;
    using SceneryTest::indicatorStartsOff;
    using SceneryTest::itemObject;
    using SceneryTest::PieceAnimator;
    using SceneryTest::pieceObject;
    using EngineTest::e;

    template <class T>
    void Use(std::function<void(T&, RestoreTest&)> set = nullptr) {
        addPiece = [this, set](Object* o) -> engine::Behaviour* {
            auto* t = o->AddComponent<T>();
            if (set) set(*t, *this);
            return t;
        };
    }
    void Tap() { dynamic_cast<engine::PointerDownHandler*>(piece)->OnPointerDown(nullptr); }
    Object* Part(int i) { return pieceObject->GetChild(i); }
};

// ---------------- the half-second restore of a collected item ----------------

struct LaterCase {
    const char* name;
    std::function<void(RestoreTest&)> use;
    std::function<bool(RestoreTest&)> restored;
};

void PrintTo(const LaterCase& c, std::ostream* os) { *os << c.name; }

class HalfSecondRestore : public RestoreTest, public testing::WithParamInterface<LaterCase> {};

// Restored on the first frame half a second of play after the piece's first frame.
TEST_P(HalfSecondRestore, ACollectedItemsPieceTakesItsEndStateHalfASecondIn) {
    GetParam().use(*this);
    CollectItem();
    Load();
    EXPECT_TRUE(FirstHeldAt(SecondsUntil(e, [&] { return GetParam().restored(*this); }), 0.5 + kFineFrame));
}

const LaterCase kLater[] = {
    {"Cow", [](RestoreTest& t) { t.Use<game::Cow>(); },
     [](RestoreTest& t) { return !t.PieceAnimator().enabled() && !t.itemObject->activeSelf(); }},
    {"Bear",
     [](RestoreTest& t) {
         t.indicatorStartsOff = true;
         t.Use<game::Bear>([](game::Bear& b, RestoreTest& r) { b.crackedBear = r.indicator; });
     },
     [](RestoreTest& t) { return t.indicator->activeSelf() && !t.pieceObject->activeSelf(); }},
    {"Curtain",
     [](RestoreTest& t) {
         t.Use<game::Curtain>([](game::Curtain& c, RestoreTest& r) {
             c._item = r.itemObject;
             c._close = r.Part(0);
             c._windowLeft = r.Part(1);
             c._windowRight = r.Part(2);
             r.Part(1)->SetActive(false);
             r.Part(2)->SetActive(false);
         });
     },
     [](RestoreTest& t) {
         return !t.Part(0)->activeSelf() && t.Part(1)->activeSelf() && t.Part(2)->activeSelf() &&
                !t.pieceObject->GetComponent<engine::TapArea>()->enabled && !t.itemObject->activeSelf();
     }},
    {"Woods",
     [](RestoreTest& t) {
         t.Use<game::Woods>([](game::Woods& w, RestoreTest& r) {
             w._item = r.itemObject;
             r.Part(3)->SetActive(false);
             w._fireParticle = r.Part(3)->AddComponent<engine::ParticleEffect>();
         });
     },
     [](RestoreTest& t) { return t.Part(3)->activeSelf() && !t.PieceAnimator().enabled() && !t.itemObject->activeSelf(); }},
};

INSTANTIATE_TEST_SUITE_P(Scenery, HalfSecondRestore, testing::ValuesIn(kLater),
                         [](const testing::TestParamInfo<LaterCase>& info) { return std::string(info.param.name); });

// ---------------- restores at the start ----------------

// A collected banana opens at load only when its counter says it was used.
TEST_F(RestoreTest, ACollectedBananaOpensAtLoadOnlyWithItsCounter) {
    for (int counter : {0, 1}) {
        SCOPED_TRACE("counter " + std::to_string(counter));
        Prefs::DeleteAll();
        CollectItem();
        Prefs::SetInt(pieceName, counter);
        Use<game::Banana>();
        Load();
        EXPECT_EQ(Part(0)->activeSelf(), counter == 0) << "the closed banana";
        EXPECT_EQ(indicator->activeSelf(), counter == 0);
    }
}

// The dog lies down again and the tap it took counts, so a tap reveals nothing more.
TEST_F(RestoreTest, ACollectedDogAndPigsLiesDownAndTakesNoFurtherReveal) {
    CollectItem();
    Prefs::SetInt(pieceName, 1);
    Use<game::DogAndPigs>();
    Load();
    Seconds(0.1);
    EXPECT_FALSE(Part(0)->activeSelf());
    EXPECT_TRUE(Part(1)->activeSelf());
    Tap();
    EXPECT_EQ(FoundSounds(), 0);
    EXPECT_FALSE(itemObject->GetComponent<engine::SpriteRenderer>()->enabled);
}

TEST_F(RestoreTest, ACollectedStereosStopsItsItemsAnimatorAndPlays) {
    CollectItem();
    Use<game::Stereos>();
    dress = [this] { PieceAnimator().controller = Controller({{"Stereos", engine::AnimatorParameterType::Bool}}); };
    Load();
    Seconds(0.1);
    EXPECT_FALSE(ItemAnimator().enabled());
    EXPECT_TRUE(PieceAnimator().GetBool("Stereos"));
    EXPECT_FALSE(indicator->activeSelf());
}

// The bird in the woods takes no tap until the fire's clip lets it out.
TEST_F(RestoreTest, WoodsMakeTheirBirdUntappableAsTheyAreCreated) {
    dress = [this] { itemObject->GetComponent<engine::TapArea>()->enabled = true; };
    Use<game::Woods>([](game::Woods& w, RestoreTest& r) { w._item = r.itemObject; });
    Load();
    EXPECT_FALSE(ItemTappable());
}

// The music box's item jumps out to its own depth: its house marker follows it there.
TEST_F(RestoreTest, AMusicboxItemsMarkerTakesTheItemsDepth) {
    Use<game::Musicbox>([](game::Musicbox& m, RestoreTest& r) {
        m.musicNotes = r.Part(0);
        m._item = r.itemObject;
    });
    Load();
    auto* room = e.CreateObject("Room");
    room->transform().SetPosition({0, 0, 5});
    auto* marker = e.CreateObject("Marker", room)->AddComponent<game::House2ItemSave>();
    item->myHouseItem = marker;
    itemObject->transform().SetPosition({1, 1, 2});
    Tap();
    Seconds(0.4);
    EXPECT_TRUE(ItemTappable());
    EXPECT_EQ(marker->transform().position(), itemObject->transform().position());
}

// Used before, its item not found: the item lies where it fell, shown and tappable.
TEST_F(RestoreTest, AUsedStopSignShowsItsFallenItemAtLoad) {
    Prefs::SetInt(pieceName, 1);
    Use<game::StopSign>([](game::StopSign& s, RestoreTest& r) {
        auto* landing = r.e.CreateObject("Landing");
        landing->transform().SetPosition({4, -2, 0});
        s._itemMovePos = &landing->transform();
    });
    Load();
    EXPECT_TRUE(itemObject->GetComponent<engine::SpriteRenderer>()->enabled);
    EXPECT_TRUE(ItemTappable());
    EXPECT_EQ(itemObject->transform().position(), (engine::Vec3{4, -2, 0}));
}

// The first tap of a visit reveals; a second one leaves the revealed item where it went.
TEST_F(RestoreTest, ASecondTapOfTheVisitDoesNotRevealAgain) {
    Use<game::DogAndPigs>();
    Load();
    Seconds(0.1);
    Tap();
    itemObject->transform().SetLocalPosition({3, 3, 0});
    Tap();
    EXPECT_EQ(itemObject->transform().localPosition(), (engine::Vec3{3, 3, 0}));
}

} // namespace
