// The scene index answers as the engine's finding does at the time of its walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneIndex.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

class Base : public Behaviour {};
class Derived : public Base {};
class Other : public Behaviour {};

class SceneIndexTest : public testing_support::EngineTest {
public:
    // Roots A (inactive child B) and C, one object kept for the run, types mixed on objects.
    SceneIndexTest() {
        a = e.CreateObject("A");
        a->AddComponent<Derived>();
        a->AddComponent<SpriteRenderer>();
        b = e.CreateObject("B", a);
        b->AddComponent<Base>();
        b->AddComponent<Other>();
        b->SetActive(false);
        c = e.CreateObject("C");
        c->AddComponent<TrailRenderer>();
        c->AddComponent<Base>();
        c->AddComponent<Derived>();
        kept = e.CreateObject("Kept");
        e.KeepAlive(kept);
        kept->AddComponent<Base>();
        e.CreateObject("Late", a)->AddComponent<Derived>();
    }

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

    Object *a, *b, *c, *kept;
};

TEST_F(SceneIndexTest, FindsEveryTypeAndItsDerivedTypesInHierarchyOrder) {
    SceneIndex index(e);
    ExpectEveryTypeAsTheEngineFinds(index);
    EXPECT_EQ(index.All<Base>(true).size(), 6u);
    EXPECT_EQ(index.objectCount(), 5u);
}

TEST_F(SceneIndexTest, ReadsActivityAtTheQueryAndDropsWhatIsFreed) {
    SceneIndex index(e);
    (void)index.All<Base>(); // the answer by type is kept, the activity is not
    b->SetActive(true);
    c->SetActive(false);
    ExpectEveryTypeAsTheEngineFinds(index);
    e.Destroy(a->GetComponent<Derived>());
    e.Destroy(c);
    Frames(1);
    ExpectEveryTypeAsTheEngineFinds(index);
}

TEST_F(SceneIndexTest, SeesWhatWasAddedOrMovedAfterARefresh) {
    SceneIndex index(e);
    e.CreateObject("New")->AddComponent<Other>();
    b->SetParent(nullptr);
    EXPECT_EQ(index.All<Other>(true).size(), 1u);
    index.Refresh();
    ExpectEveryTypeAsTheEngineFinds(index);
    EXPECT_EQ(index.All<Other>(true).size(), 2u);
}

} // namespace
