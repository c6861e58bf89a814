// The placement check: every game component type is held by a shipped scene or listed, with
// its reason, among the few that have no scene object.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/ContentCheckPlacement.h"
#include "game/GameTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Problems.h"

namespace {

using testing_support::HasProblem;
using testing_support::Joined;

TEST(Placement, EveryGameTypeIsHeldByAShippedSceneOrListedWithItsReason) {
    EXPECT_EQ(Joined(game::CheckPlacement(testing_support::ShippedDataDir())), "");
}

// Scenes that hold every game type the table does not list.
std::map<int, std::set<std::string>> SoundScenes() {
    std::set<std::string> held;
    for (const auto& t : game::GameComponentTypes()) held.insert(t);
    for (const auto& row : game::TypesWithoutSceneObject()) held.erase(std::string(row.type));
    return {{1, held}, {2, {"Transform"}}};
}

TEST(Placement, FindsAnUnplacedTypeAndAStaleRow) {
    ASSERT_EQ(Joined(game::CheckPlacement(SoundScenes())), "");
    struct Case {
        const char* what;
        void (*spoil)(std::map<int, std::set<std::string>>&);
        const char* expected;
    };
    const Case cases[] = {
        {"a piece no scene holds", [](auto& s) { s[1].erase("Cow"); }, "^no shipped scene holds a Cow$"},
        {"a listed type a scene holds", [](auto& s) { s[2].insert("TargetMove"); },
         "^the types without a scene object list TargetMove, which scene 2 holds$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scenes = SoundScenes();
        c.spoil(scenes);
        auto problems = game::CheckPlacement(scenes);
        EXPECT_EQ(problems.size(), 1u) << Joined(problems);
        EXPECT_TRUE(HasProblem(problems, c.expected));
    }
}

TEST(Placement, EveryRowHasAReasonAndNamesAGameType) {
    const auto& types = game::GameComponentTypes();
    for (const auto& row : game::TypesWithoutSceneObject()) {
        EXPECT_FALSE(row.reason.empty()) << row.type;
        EXPECT_NE(std::find(types.begin(), types.end(), row.type), types.end()) << row.type;
    }
}

// Types on objects, their children, templates and prefab copies' own components all count.
TEST(Placement, ReadsTheTypesOfObjectsChildrenAndTemplates) {
    auto scene = nlohmann::json::parse(R"({
        "templates": [{"name": "T", "components": [{"type": "Cow"}]}],
        "objects": [{"name": "A", "components": [{"type": "Frog", "fields": {"Snowman": {}}}],
                     "children": [{"name": "B", "components": [{"type": "Lamp"}]},
                                  {"prefab": "T", "name": "C", "fields": {"Bed": {"x": 1}}}]}]})");
    EXPECT_EQ(game::TypesHeldBy(scene), (std::set<std::string>{"Cow", "Frog", "Lamp"}));
}

} // namespace
