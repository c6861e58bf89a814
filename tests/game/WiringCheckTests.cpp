// The wiring check: every reference field a scene leaves empty is reported, except those its
// type declares optional.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Helpers/OptionalReference.h"
#include "core/UI/HomeButton.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/HouseClick.h"
#include "core/UI/PurchasePanel.h"
#include "core/UI/TapAndCollectItems.h"
#include "game/ContentCheckWiring.h"
#include "game/GameTypes.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryManager.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Problems.h"

namespace {

using testing_support::Joined;

class WiringCheckTest : public testing_support::EngineTest {
protected:
    // The types must be registered before a check can look up their fields.
    WiringCheckTest() { game::RegisterGameTypes(); }
    // Registers under the same number each time, so a second call in one test swaps in the new
    // builder. That number is the "scene 4" of the expected messages. The builder runs before this
    // returns, which lets tests capture locals by reference and use them straight after.
    void Load(std::function<void(engine::Engine&)> build) {
        e.RegisterScene(4, std::move(build));
        e.LoadSceneNow(4);
    }
};

TEST_F(WiringCheckTest, AnUnsetReferenceIsOneProblemNamingSceneObjectComponentAndField) {
    game::HomeButton* home = nullptr;
    engine::Object* shop = nullptr;
    Load([&](engine::Engine& en) {
        auto* bar = en.CreateObject("TopBar");
        home = en.CreateObject("HomeButton", bar)->AddComponent<game::HomeButton>();
        shop = en.CreateObject("ShopButton", bar);
    });
    // Compares the whole list, so a second problem, such as one about the bar or the shop button,
    // would fail the test too.
    EXPECT_EQ(game::CheckWiring(e), (std::vector<std::string>{"scene 4: \"TopBar/HomeButton\" HomeButton.shopButton is not set"}));
    // Filling the one field in the same scene must clear the report, which ties the problem to
    // that field and to nothing else in the layout.
    home->shopButton = shop;
    EXPECT_EQ(Joined(game::CheckWiring(e)), "");
}

// An optional field with a condition is required where the condition does not hold.
struct HouseMarkerCase {
    // Names the test and stands for the case in failure messages.
    const char* name;
    // The first two describe the scene, the third the outcome. A report is expected only for a
    // house item without a marker.
    bool houseItem, marker, reported;
};
// The test library finds this by its name and parameter type and prints the case's name in place
// of its raw bytes.
void PrintTo(const HouseMarkerCase& c, std::ostream* os) { *os << c.name; }

class HouseMarkerWiring : public WiringCheckTest, public testing::WithParamInterface<HouseMarkerCase> {};

TEST_P(HouseMarkerWiring, OnlyAHouseItemNeedsItsFoundMarker) {
    const auto& c = GetParam();
    Load([&](engine::Engine& en) {
        auto* o = en.CreateObject("Item");
        auto* item = o->AddComponent<game::TapAndCollectItems>();
        item->isHouseItem = c.houseItem;
        item->_popUpItems = en.CreateTemplate("PopUp");
        // The marker is a child made only on demand; otherwise myHouseItem stays empty, which is
        // the state under test.
        if (c.marker) item->myHouseItem = en.CreateObject("Found", o)->AddComponent<game::House2ItemSave>();
    });
    auto problems = game::CheckWiring(e);
    // Looks for the one field by name, because other empty fields of the item may be reported as
    // well and have no bearing here.
    bool reported = std::any_of(problems.begin(), problems.end(),
                                [](const std::string& p) { return p.find("myHouseItem") != std::string::npos; });
    EXPECT_EQ(reported, c.reported) << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, HouseMarkerWiring,
                         testing::Values(HouseMarkerCase{"MapItemWithout", false, false, false},
                                         HouseMarkerCase{"HouseItemWithout", true, false, true},
                                         HouseMarkerCase{"HouseItemWith", true, true, false}),
                         [](const testing::TestParamInfo<HouseMarkerCase>& info) { return info.param.name; });

// What the conditions ask of the scene: outside a check each answer follows the scene as it is
// now, and a check keeps its answers only while it runs, so no scene is judged by the one before.
struct AnswerCase {
    // Both functions are plain pointers, so a case can hold a template instance, a free function
    // or a lambda without captures, but not a lambda that captures.
    const char* name;
    void (*place)(engine::Object&);
    bool (*answer)();
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class SceneAnswers : public WiringCheckTest, public testing::WithParamInterface<AnswerCase> {
protected:
    // The lambda needs no capture because GetParam is static. The holder is switched off, so the
    // answers have to count inactive objects as well.
    void LoadHolding() {
        Load([](engine::Engine& en) {
            auto* o = en.CreateObject("Holder");
            o->SetActive(false); // no callbacks: only what the scene holds counts
            GetParam().place(*o);
        });
    }
    // Holds one plain object, so every condition must answer no.
    void LoadEmpty() {
        Load([](engine::Engine& en) { en.CreateObject("Nothing"); });
    }
};

// Alternates scenes so that a kept answer would show. The scene goes from holding to empty to
// holding, and the answers must go yes, no, no, yes, yes.
TEST_P(SceneAnswers, FollowTheSceneOutsideACheckAndAfterOne) {
    const auto& c = GetParam();
    LoadHolding();
    EXPECT_TRUE(c.answer());
    LoadEmpty();
    EXPECT_FALSE(c.answer()) << "outside a check, on the next scene";
    {
        // Answers may be kept while this object lives. The braces end it before the next load; if
        // the "no" given here outlived it, the expectation after LoadHolding would fail.
        game::scene_has::CheckScope check;
        EXPECT_FALSE(c.answer());
    }
    LoadHolding();
    EXPECT_TRUE(c.answer()) << "after a check, on the next scene";
    {
        // A new scope on the holding scene must look again and not take over the "no" of the first
        // one.
        game::scene_has::CheckScope check;
        EXPECT_TRUE(c.answer()) << "inside a check, on a scene that holds it";
    }
}

// Drops the component that AddComponent returns, so that each instance fits the place pointer of a
// case.
template <class T>
void Add(engine::Object& o) {
    o.AddComponent<T>();
}

// House takes an argument and so needs a lambda around it; the other conditions are passed as they
// are.
INSTANTIATE_TEST_SUITE_P(
    Conditions, SceneAnswers,
    testing::Values(AnswerCase{"House", Add<game::HouseClick>, [] { return game::scene_has::House(1); }},
                    AnswerCase{"Stories", Add<game::StoryManager>, game::scene_has::Stories},
                    AnswerCase{"StoryCharacters", Add<game::SpecialMissionsClick>, game::scene_has::StoryCharacters},
                    AnswerCase{"Items", Add<game::TapAndCollectItems>, game::scene_has::Items},
                    AnswerCase{"PairItems", Add<game::PairTapAndCollect>, game::scene_has::PairItems},
                    AnswerCase{"Purchases", Add<game::PurchasePanel>, game::scene_has::Purchases}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(OptionalReferences, EachNamesAReferenceFieldOfItsTypeWithAReason) {
    // This test does not use the fixture, so it has to register the types itself.
    game::RegisterGameTypes();
    const auto& registry = engine::TypeRegistry::Instance();
    // With an empty list the loop would check nothing and still pass.
    ASSERT_FALSE(game::OptionalReferences().empty());
    for (const auto& entry : game::OptionalReferences()) {
        const engine::ComponentType* type = registry.FindComponent(entry.type);
        // Must stop the test and not just note the failure, since the pointer is dereferenced
        // next.
        ASSERT_NE(type, nullptr) << entry.field << " is declared on a type that is not registered";
        auto fields = game::ReferenceFields(*type);
        EXPECT_NE(std::find(fields.begin(), fields.end(), entry.field), fields.end())
            << type->name << "." << entry.field << " is not a reference field";
        EXPECT_FALSE(entry.reason.empty()) << type->name << "." << entry.field;
    }
}

TEST(OptionalReferences, ReferenceFieldsAreTheObjectComponentAssetFieldsAndTheirLists) {
    game::RegisterGameTypes();
    // HomeButton is compared as a complete list, so a field wrongly counted as a reference would
    // show. The larger types below are checked only for the fields named.
    const auto& registry = engine::TypeRegistry::Instance();
    // Single references of each kind, lists of them; values, bindings and structs are not.
    EXPECT_EQ(game::ReferenceFields(*registry.FindComponent("HomeButton")), (std::vector<std::string>{"shopButton"}));
    auto items = game::ReferenceFields(*registry.FindComponent("TapAndCollectItems"));
    for (const char* f : {"myHouseItem", "_popUpItems"})
        EXPECT_NE(std::find(items.begin(), items.end(), f), items.end()) << f;
    // Guards against the opposite mistake: were a plain value counted as a reference, scenes could
    // be reported for leaving it unset.
    for (const char* f : {"uniqueID", "isHouseItem", "enabled"})
        EXPECT_EQ(std::find(items.begin(), items.end(), f), items.end()) << f;
    auto levels = game::ReferenceFields(*registry.FindComponent("LevelDataManager"));
    EXPECT_NE(std::find(levels.begin(), levels.end(), "currentLevelAreas"), levels.end());
}

} // namespace
