/*
 * Checks, for a table of scenery pieces, the chain from a tap to the piece's own animation and on
 * to the item's animation. Each row feeds the fixture's hooks in the test constructor; Load() then
 * builds the scene, where dress installs matching controllers before the piece is added. The test
 * taps once and steps the engine past the clip's halfway event. Rows without an event end after
 * the first link.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Prefs.h"
#include "scenery/CityInteractives/Cow.h"
#include "scenery/CityInteractives/GarbageUfo.h"
#include "scenery/CityInteractives/Ice.h"
#include "scenery/CityInteractives/Musicians.h"
#include "scenery/CityInteractives/QuennBee.h"
#include "scenery/CityInteractives/Snowman.h"
#include "scenery/CityInteractives/Stereos.h"
#include "scenery/FarmInteractives/Bird.h"
#include "scenery/FarmInteractives/BremenTownMusicians.h"
#include "scenery/FarmInteractives/FisherMan.h"
#include "scenery/FarmInteractives/GoldenEgg.h"
#include "scenery/FarmInteractives/LadyAlien.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using engine::Object;
using engine::Prefs;
using P = engine::AnimatorParameterType;

template <class T>
engine::Behaviour* Add(Object* o) {
    return o->AddComponent<T>();
}

// The tap sets `own` on the piece's animator; the clip it starts calls `event`, which sets
// `itemParameter` on the item's animator.
struct ValueCase {
    const char* name;
    engine::Behaviour* (*add)(Object*);
    const char* own;
    P ownType;
    // Empty for pieces with no event to check; the test then returns right after the tap.
    const char* event;
    const char* itemParameter;
    // True when the tap alone must leave the item untappable, so that the event has to enable it.
    bool tappableOnlyThroughEvent;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of ValueCase;
// failures then show the row's name and not raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

const ValueCase kValues[] = {
    {"Cow", &Add<game::Cow>, "Cow", P::Bool, "Diamond", "Diamond", false},
    {"QuennBee", &Add<game::QuennBee>, "Nest", P::Bool, "QueenBeeFlying", "Bee", false},
    {"Stereos", &Add<game::Stereos>, "Stereos", P::Bool, "Note", "Note", false},
    {"Bird", &Add<game::Bird>, "Action", P::Bool, "BirdMove", "Move", true},
    {"BremenTownMusicians", &Add<game::BremenTownMusicians>, "Action", P::Bool, "NoteMove", "NoteMove", true},
    {"FisherMan", &Add<game::FisherMan>, "Action", P::Bool, "FishMove", "FishMove", true},
    {"GoldenEgg", &Add<game::GoldenEgg>, "EggMove", P::Bool, "EggMove", "Jump", true},
    {"Ice", &Add<game::Ice>, "Ice", P::Bool, "", "", false},
    {"Snowman", &Add<game::Snowman>, "Empty", P::Bool, "", "", false},
    {"Musicians", &Add<game::Musicians>, "Musicians", P::Bool, "", "", false},
    {"GarbageUfo", &Add<game::GarbageUfo>, "GarbageUfo", P::Trigger, "", "", false},
    {"LadyAlien", &Add<game::LadyAlien>, "Action", P::Bool, "", "", false},
};

class PieceValueTest : public scenery_testing::SceneryTest, public testing::WithParamInterface<ValueCase> {
protected:
    PieceValueTest() {
        addPiece = GetParam().add;
        dress = [this] {
            const ValueCase& c = GetParam();
            std::vector<std::pair<std::string, P>> own{{c.own, c.ownType}};
            // Cow gets the parameters Cow and Action, while Bird, whose own parameter is already
            // Action, gets it once.
            if (std::string(c.own) != "Action") own.push_back({"Action", P::Bool});
            PieceAnimator().controller = Controller(own, c.own, c.event);
            if (*c.itemParameter) ItemAnimator().controller = Controller({{c.itemParameter, P::Bool}});
        };
    }
};

TEST_P(PieceValueTest, TheTapStartsTheOwnClipAndItsEventStartsTheItems) {
    const ValueCase& c = GetParam();
    Load();
    Seconds(0.1);
    static_cast<game::SceneryReveal*>(piece)->Tap();
    if (c.ownType == P::Bool) {
        // Either sign will do: the parameter is still set, or the animator has already moved on to
        // Run.
        EXPECT_TRUE(PieceAnimator().GetBool(c.own) || PieceAnimator().IsInState("Run"));
    } else {
        EXPECT_TRUE(PieceAnimator().GetTrigger(c.own) || PieceAnimator().IsInState("Run"));
    }
    if (!*c.event) return;
    if (c.tappableOnlyThroughEvent) {
        EXPECT_FALSE(ItemTappable());
    }
    // 0.3 s falls short of the event at 0.5 s; the further 0.5 s makes 0.8 s and passes it.
    Seconds(0.3);
    EXPECT_FALSE(ItemAnimator().GetBool(c.itemParameter)) << "the event comes halfway through the clip";
    Seconds(0.5);
    EXPECT_TRUE(ItemAnimator().GetBool(c.itemParameter));
    EXPECT_TRUE(ItemTappable());
    EXPECT_TRUE(itemObject->GetComponent<engine::SpriteRenderer>()->enabled);
}

INSTANTIATE_TEST_SUITE_P(Scenery, PieceValueTest, testing::ValuesIn(kValues),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

} // namespace
