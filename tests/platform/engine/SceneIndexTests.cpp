// The scene index answers as the engine's finding does at the time of its walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneIndex.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Base and Derived show that asking for a type also finds the types derived from it; Other shows
// that an unrelated type is left out.
class Base : public Behaviour {};
class Derived : public Base {};
class Other : public Behaviour {};

class SceneIndexTest : public testing_support::EngineTest {
public:
    using EngineTest::e;
    // Roots A (inactive child B) and C, one object kept for the run, types mixed on objects.
    SceneIndexTest() {
        a = e.CreateObject("A");
        a->AddComponent<Derived>();
        a->AddComponent<SpriteRenderer>();
        b = e.CreateObject("B", a);
        b->AddComponent<Base>();
        b->AddComponent<Other>();
        // Base and Other on B are now found only when inactive objects are included. No other
        // object here has an Other, so the active-only answer for Other is empty.
        b->SetActive(false);
        c = e.CreateObject("C");
        c->AddComponent<TrailRenderer>();
        c->AddComponent<Base>();
        c->AddComponent<Derived>();
        kept = e.CreateObject("Kept");
        e.KeepAlive(kept);
        kept->AddComponent<Base>();
        // Created last but placed under A, so in the hierarchy it comes before C. An index that
        // kept creation order would answer differently from the engine.
        e.CreateObject("Late", a)->AddComponent<Derived>();
    }

    // The engine's own walk, made at the time of the call, supplies the expected answer. The lists
    // compare by pointer and position, so a wrong order fails just as a missing component does.
    template <class T>
    void ExpectAsTheEngineFinds(const SceneIndex& index) {
        for (bool inactive : {false, true}) {
            SCOPED_TRACE(inactive ? "inactive included" : "active only");
            EXPECT_EQ(index.All<T>(inactive), e.FindObjectsOfType<T>(inactive));
            EXPECT_EQ(index.First<T>(inactive), e.FindObjectOfType<T>(inactive));
        }
    }
    void ExpectEveryTypeAsTheEngineFinds(const SceneIndex& index) {
        ExpectAsTheEngineFinds<Base>(index);
        ExpectAsTheEngineFinds<Derived>(index);
        ExpectAsTheEngineFinds<Other>(index);
        ExpectAsTheEngineFinds<Renderer>(index);
        ExpectAsTheEngineFinds<SpriteRenderer>(index);
        ExpectAsTheEngineFinds<Behaviour>(index);
        ExpectAsTheEngineFinds<Camera>(index);
    }

    // Public because the lambdas in kHierarchyChanges reach them through a reference to the
    // fixture.
    Object *a, *b, *c, *kept;
};

TEST_F(SceneIndexTest, FindsEveryTypeAndItsDerivedTypesInHierarchyOrder) {
    SceneIndex index(e);
    ExpectEveryTypeAsTheEngineFinds(index);
    // Six is Derived on A, Base on B, Base and Derived on C, Base on Kept and Derived on Late.
    EXPECT_EQ(index.All<Base>(true).size(), 6u);
    EXPECT_EQ(index.objectCount(), 5u);
}

TEST_F(SceneIndexTest, ReadsActivityAtTheQueryAndDropsWhatIsFreed) {
    SceneIndex index(e);
    (void)index.All<Base>(); // the answer by type is kept, the activity is not
    // B and C swap activity with no Refresh in between, so an index that stored activity with its
    // walk would still list C and miss B.
    b->SetActive(true);
    c->SetActive(false);
    ExpectEveryTypeAsTheEngineFinds(index);
    e.Destroy(a->GetComponent<Derived>());
    e.Destroy(c);
    // The frame lets the destroys be carried out. The index is not refreshed, so it must leave out
    // the freed components by itself.
    Frames(1);
    ExpectEveryTypeAsTheEngineFinds(index);
}

TEST_F(SceneIndexTest, SeesWhatWasAddedOrMovedAfterARefresh) {
    SceneIndex index(e);
    e.CreateObject("New")->AddComponent<Other>();
    b->SetParent(nullptr);
    // The walk dates from before New existed, so only the Other on B is known until Refresh.
    EXPECT_EQ(index.All<Other>(true).size(), 1u);
    index.Refresh();
    ExpectEveryTypeAsTheEngineFinds(index);
    EXPECT_EQ(index.All<Other>(true).size(), 2u);
}

// Every change that alters what a walk finds, or its order, makes RefreshIfChanged walk again;
// without one the index keeps its walk.
struct HierarchyChange {
    // Becomes the last part of the gtest test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(SceneIndexTest&)> apply;
};

class HierarchyChanges : public SceneIndexTest, public testing::WithParamInterface<HierarchyChange> {};

TEST_P(HierarchyChanges, RefreshIfChangedSeesThem) {
    SceneIndex index(e);
    const auto walked = index.componentCount();
    index.RefreshIfChanged();
    b->SetActive(true); // activity is read at the query: no walk needed
    index.RefreshIfChanged();
    EXPECT_EQ(index.componentCount(), walked);
    GetParam().apply(*this);
    index.RefreshIfChanged();
    ExpectEveryTypeAsTheEngineFinds(index);
}

// Reparent and Reorder add no component: one moves B from under A to under C, the other puts C
// ahead of A. The number of components stays the same, so watching counts alone would miss them.
const HierarchyChange kHierarchyChanges[] = {
    {"NewObject", [](SceneIndexTest& f) { f.e.CreateObject("New", f.c)->AddComponent<Other>(); }},
    {"NewComponent", [](SceneIndexTest& f) { f.c->AddComponent<Other>(); }},
    {"Copy", [](SceneIndexTest& f) { f.e.Instantiate(*f.a); }},
    {"Reparent", [](SceneIndexTest& f) { f.b->SetParent(f.c); }},
    {"Reorder", [](SceneIndexTest& f) { f.c->SetAsFirstSibling(); }},
    {"KeepAlive", [](SceneIndexTest& f) { f.e.KeepAlive(f.c); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, HierarchyChanges, testing::ValuesIn(kHierarchyChanges),
                         [](const testing::TestParamInfo<HierarchyChange>& i) { return std::string(i.param.name); });

} // namespace
