// Finding by tag through the engine's index, and finds that stop at the first match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

namespace {

class TagIndex : public EngineTest {
protected:
    Object* Tagged(const std::string& name, const std::string& tag, Object* parent = nullptr) {
        auto* o = e.CreateObject(name, parent);
        o->SetTag(tag);
        return o;
    }
    // Names in place of pointers keep the expected order readable, both in the tests and in the
    // output of a failure.
    std::vector<std::string> Names(const std::vector<Object*>& objects) {
        std::vector<std::string> out;
        for (auto* o : objects) out.push_back(o->name());
        return out;
    }
};

TEST_F(TagIndex, FindsInHierarchyOrderNotInTaggingOrder) {
    auto* late = Tagged("late", "Item");
    auto* first = e.CreateObject("first");
    Tagged("inner", "Item", first);
    // Moves first, and inner with it, ahead of late, although late was tagged earlier. Tagging
    // order would have given late, inner, kept, scene after.
    first->SetAsFirstSibling();
    auto* kept = Tagged("kept", "Item");
    e.KeepAlive(kept);
    Tagged("scene after", "Item");
    EXPECT_EQ(e.FindWithTag("Item")->name(), "inner");
    EXPECT_EQ(Names(e.FindObjectsWithTag("Item")), (std::vector<std::string>{"inner", "late", "scene after", "kept"}))
        << "scene roots, then the objects living for the run";
    // No tag is touched here, yet the move alone must change which object is found first.
    late->SetAsFirstSibling();
    EXPECT_EQ(e.FindWithTag("Item"), late);
}

TEST_F(TagIndex, FollowsRetaggingActivationCopiesAndDestroys) {
    auto* a = Tagged("a", "Item");
    auto* b = Tagged("b", "Item");
    // Retagging has to take the object out from under its old tag as well as put it under the new
    // one.
    a->SetTag("Other");
    EXPECT_EQ(e.FindWithTag("Item"), b);
    EXPECT_EQ(e.FindWithTag("Other"), a);
    b->SetActive(false);
    EXPECT_EQ(e.FindWithTag("Item"), nullptr) << "inactive objects are not found";
    auto* tmpl = e.CreateTemplate("template");
    tmpl->SetTag("Item");
    EXPECT_EQ(e.FindWithTag("Item"), nullptr) << "templates are not in the scene";
    // The copy takes its tag from the template. With b inactive and a retagged, it is the only
    // Item that can be found.
    Object* copy = e.Instantiate(*tmpl);
    EXPECT_EQ(e.FindWithTag("Item"), copy);
    e.Destroy(copy);
    e.Step(kFrame);
    EXPECT_EQ(e.FindWithTag("Item"), nullptr);
    EXPECT_TRUE(e.FindObjectsWithTag("Item").empty());
    // b kept its tag while inactive, so activation alone brings it back, and the destroyed copy
    // must not return with it.
    b->SetActive(true);
    EXPECT_EQ(Names(e.FindObjectsWithTag("Item")), (std::vector<std::string>{"b"}));
}

TEST_F(TagIndex, UntaggedObjectsAreStillFoundByTheirTag) {
    auto* a = e.CreateObject("a");
    Tagged("b", "Item");
    // SetTag was never called on a, so an index filled only by SetTag would miss it.
    EXPECT_EQ(e.FindWithTag("Untagged"), a);
    EXPECT_EQ(Names(e.FindObjectsWithTag("Untagged")), (std::vector<std::string>{"a"}));
}

TEST_F(TagIndex, AnUnloadedSceneLeavesNothingInTheIndex) {
    // The builders run when their scene is loaded. Loading the second scene replaces the first, so
    // "one" must be gone.
    e.RegisterScene(1, [&](Engine&) { Tagged("one", "Item"); });
    e.RegisterScene(2, [&](Engine&) { Tagged("two", "Item"); });
    e.LoadSceneNow(1);
    e.LoadSceneNow(2);
    EXPECT_EQ(Names(e.FindObjectsWithTag("Item")), (std::vector<std::string>{"two"}));
}

TEST_F(TagIndex, FindFirstStopsAtTheFirstMatch) {
    auto* a = e.CreateObject("a");
    e.CreateObject("b", a);
    e.CreateObject("c");
    std::vector<std::string> seen;
    Object* found = e.FindFirst([&](Object& o) {
        // Records each visit: a, then its child b, where the match ends the search before c is
        // reached.
        seen.push_back(o.name());
        return o.name() == "b";
    }, false);
    EXPECT_EQ(found->name(), "b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

} // namespace
