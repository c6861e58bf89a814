/*
 * Runs one set of reveal rules over a table of scenery pieces, where each row states how the piece
 * counts its use, whether an open house stops its tap, and when its sound and item respond. The
 * test constructor passes the row to the fixture, Load() builds the scene, and a short run of
 * frames lets it start before the tap. Results are read from the sound log, the preference counter
 * and the item's tap area. Tests that don't apply to a row skip it or leave out the check.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Prefs.h"
#include "scenery/CityInteractives/Balloon.h"
#include "scenery/CityInteractives/Banana.h"
#include "scenery/CityInteractives/CountryInteractives.h"
#include "scenery/CityInteractives/Cow.h"
#include "scenery/CityInteractives/Frog.h"
#include "scenery/CityInteractives/GarbageUfo.h"
#include "scenery/CityInteractives/Ice.h"
#include "scenery/CityInteractives/Musicians.h"
#include "scenery/CityInteractives/QuennBee.h"
#include "scenery/CityInteractives/Snowman.h"
#include "scenery/CityInteractives/Stereos.h"
#include "scenery/CityInteractives/StopSign.h"
#include "scenery/FarmInteractives/BigFishSmallFish.h"
#include "scenery/FarmInteractives/Bird.h"
#include "scenery/FarmInteractives/Borehole.h"
#include "scenery/FarmInteractives/BremenTownMusicians.h"
#include "scenery/FarmInteractives/DogAndPigs.h"
#include "scenery/FarmInteractives/FarmInteractivesScarecrow.h"
#include "scenery/FarmInteractives/FisherMan.h"
#include "scenery/FarmInteractives/GoldenEgg.h"
#include "scenery/FarmInteractives/LadyAlien.h"
#include "scenery/FarmInteractives/Sunflower.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using engine::Object;
using engine::Prefs;
using Key = game::reveal::CounterKey;

// AtTap means the item is tappable as soon as Tap() returns. Later only drops that check; the test
// doesn't assert that the item is still untappable.
enum class Tappable { AtTap, Later };

struct PieceCase {
    const char* name;
    engine::Behaviour* (*add)(Object*);
    // Where the use count is stored: under the object's tag, under its name, or nowhere.
    Key counter;
    // True when a tap has no effect on the counter or the item while a house is open.
    bool houseGate;
    // True when the found sound plays even though the house gate then stops the tap. It is read
    // only for rows with houseGate set.
    bool soundBeforeGates;
    int soundsOnReveal;
    Tappable itemTappable;
    bool restoresUsedAtLoad; // counter set, item not collected: tappable again as the scene loads
    // Only the item gate: taps reveal, with the sound, until the item is collected.
    bool revealsUntilCollected = false;
    // Used in an earlier run with the item not collected: the next tap reveals with the sound.
    bool soundAgainAfterReload = false;
};

// Must stay in the same namespace as PieceCase for GoogleTest to pick it up when printing a failed
// row.
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

template <class T>
engine::Behaviour* Add(Object* o) {
    return o->AddComponent<T>();
}

// Rows that stop early take false for the last two fields. GarbageUfo sets both, while Snowman has
// to spell out the first false to reach the second.
const PieceCase kPieces[] = {
    {"Balloon", &Add<game::Balloon>, Key::Tag, true, false, 1, Tappable::AtTap, true},
    {"Banana", &Add<game::Banana>, Key::Name, false, false, 1, Tappable::AtTap, true},
    {"Cow", &Add<game::Cow>, Key::None, false, false, 1, Tappable::AtTap, false},
    {"Frog", &Add<game::Frog>, Key::Tag, false, true, 1, Tappable::AtTap, false},
    {"GarbageUfo", &Add<game::GarbageUfo>, Key::Name, false, false, 1, Tappable::AtTap, false, true, true},
    {"Ice", &Add<game::Ice>, Key::Name, false, false, 1, Tappable::AtTap, true},
    {"Musicians", &Add<game::Musicians>, Key::None, false, false, 0, Tappable::Later, false},
    {"QuennBee", &Add<game::QuennBee>, Key::Name, false, true, 1, Tappable::AtTap, false},
    {"Snowman", &Add<game::Snowman>, Key::Name, false, false, 1, Tappable::AtTap, false, false, true},
    {"Stereos", &Add<game::Stereos>, Key::Tag, false, true, 1, Tappable::AtTap, false},
    {"StopSign", &Add<game::StopSign>, Key::Name, false, false, 1, Tappable::AtTap, true},
    {"CountryInteractives", &Add<game::CountryInteractives>, Key::None, false, false, 1, Tappable::Later, false,
     true},
    {"BigFishSmallFish", &Add<game::BigFishSmallFish>, Key::None, true, false, 1, Tappable::AtTap, false},
    {"Bird", &Add<game::Bird>, Key::Name, true, true, 1, Tappable::Later, false},
    {"Borehole", &Add<game::Borehole>, Key::Name, true, true, 1, Tappable::AtTap, false},
    {"BremenTownMusicians", &Add<game::BremenTownMusicians>, Key::Name, true, true, 1, Tappable::Later, false},
    {"DogAndPigs", &Add<game::DogAndPigs>, Key::Name, true, true, 1, Tappable::AtTap, false},
    {"FarmInteractivesScarecrow", &Add<game::FarmInteractivesScarecrow>, Key::Name, true, false, 1, Tappable::AtTap,
     true},
    {"FisherMan", &Add<game::FisherMan>, Key::Name, true, true, 1, Tappable::Later, false},
    {"GoldenEgg", &Add<game::GoldenEgg>, Key::Name, true, true, 1, Tappable::Later, false},
    {"LadyAlien", &Add<game::LadyAlien>, Key::None, true, false, 1, Tappable::Later, false, true},
    {"Sunflower", &Add<game::Sunflower>, Key::Name, true, false, 1, Tappable::AtTap, true},
};

class RevealTest : public scenery_testing::SceneryTest, public testing::WithParamInterface<PieceCase> {
protected:
    RevealTest() {
        addPiece = GetParam().add;
        // Set before Load(), since Build() names the object from it; the Cow row gives "CowPiece",
        // which is also the key of a counter kept by name.
        pieceName = GetParam().name + std::string("Piece");
    }
    // The cast relies on each row's type deriving from SceneryReveal; a piece of another kind
    // can't go in this table.
    game::SceneryReveal& Piece() { return *static_cast<game::SceneryReveal*>(piece); }
    // "PieceTag" is the tag Build() gives the piece. For Key::None this still returns the name, so
    // the house test reads an unset key there and gets the default 0.
    std::string CounterKey() const { return GetParam().counter == Key::Tag ? "PieceTag" : pieceName; }
    int Counter() const { return Prefs::GetInt(CounterKey(), 0); }
    // 0.1 s is about six frames at the default step of 1/60 s.
    void StartScene() { Seconds(0.1); }
};

TEST_P(RevealTest, FirstTapRevealsWithTheFoundSoundAndRaisesTheCounter) {
    Load();
    StartScene();
    Piece().Tap();
    EXPECT_EQ(FoundSounds(), GetParam().soundsOnReveal);
    if (GetParam().itemTappable == Tappable::AtTap) {
        EXPECT_TRUE(ItemTappable());
    }
    if (GetParam().counter != Key::None) {
        EXPECT_EQ(Counter(), 1);
    }
}

TEST_P(RevealTest, ASecondTapRevealsOnlyWhereTheItemGateAloneGuards) {
    Load();
    StartScene();
    Piece().Tap();
    // Drops the first tap's sound, so the count below belongs to the second tap alone.
    engine::AudioListener::ClearPlayLog();
    Piece().Tap();
    EXPECT_EQ(FoundSounds(), GetParam().revealsUntilCollected ? 1 : 0);
}

TEST_P(RevealTest, WithAHouseOpenTheHouseGateStopsTheTap) {
    if (!GetParam().houseGate) GTEST_SKIP() << "no house gate";
    Load();
    StartScene();
    // The piece finds this controller through GameManager::Instance, which Build() points at gm.
    gm->house1Active = true;
    Piece().Tap();
    EXPECT_EQ(FoundSounds(), GetParam().soundBeforeGates ? 1 : 0);
    EXPECT_EQ(Counter(), 0);
    EXPECT_FALSE(ItemTappable());
    gm->house1Active = false;
    Piece().Tap();
    // The log isn't cleared between the taps, so this is a running total: Bird sounds on both
    // taps, 1 and then 2, while Balloon is silent at first, 0 and then 1.
    EXPECT_EQ(FoundSounds(), GetParam().soundBeforeGates ? 2 : 1);
}

TEST_P(RevealTest, AUsedPieceWhoseItemWasNotCollectedRestoresAsItsStepsSay) {
    if (GetParam().counter == Key::None) GTEST_SKIP() << "no counter";
    Prefs::SetInt(CounterKey(), 1);
    Load();
    // Checked before any frame is stepped, so only a restore done during the load counts.
    EXPECT_EQ(ItemTappable(), GetParam().restoresUsedAtLoad);
    StartScene();
    Piece().Tap();
    // With the counter already at 1 most rows stay silent; GarbageUfo and Snowman sound once more.
    EXPECT_EQ(FoundSounds(), GetParam().soundAgainAfterReload ? 1 : 0);
}

TEST_P(RevealTest, ACollectedItemHidesTheIndicatorWithinHalfASecondOfTheStart) {
    CollectItem();
    if (GetParam().counter != Key::None) Prefs::SetInt(CounterKey(), 1);
    Load();
    // 0.7 s leaves 0.2 s beyond the half second for the scene to start.
    Seconds(0.7);
    std::string n = GetParam().name;
    // The early return also leaves out the sound check for these two pieces.
    if (n == "Musicians" || n == "CountryInteractives") return; // they hide markers of their own
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(FoundSounds(), 0);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Scenery, RevealTest, testing::ValuesIn(kPieces),
                         [](const testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

} // namespace
