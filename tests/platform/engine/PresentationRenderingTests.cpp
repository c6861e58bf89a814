/*
 * Checks what the engine's presentation code reports after stepped frames: visibility callbacks,
 * trail points, particle playback and sorting keys. For visibility, the helper Frame() empties a
 * shared journal, steps once and returns what the Watcher behaviours wrote, so a test compares the
 * events of exactly one frame. State carries over between the steps of a test, so their order
 * matters. The texture sheet test needs no engine, and the sorting test steps no frame; both read
 * computed results directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Particles.h"
#include "platform/engine/PresentationSystem.h"
#include "platform/engine/Sorting.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

using Journal = std::vector<std::string>;

// Writes its label and the event into a journal it does not own, so the journal has to outlive the
// frames in which callbacks come.
class Watcher : public Behaviour {
public:
    Watcher(Journal* j, std::string label) : j_(j), label_(std::move(label)) {}
    void OnBecameVisible() override { j_->push_back(label_ + ":visible"); }
    void OnBecameInvisible() override { j_->push_back(label_ + ":invisible"); }
    Journal* j_;
    std::string label_;
};

// The camera sees x in [-2.8125, 2.8125] and y in [-5, 5].
class VisibilityTest : public EngineTest {
protected:
    VisibilityTest() { cam = MakeCamera(5); }
    SpriteRenderer* Sprite(const std::string& name, Vec3 at) {
        auto* o = e.CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = "Face";
        o->AddComponent<Watcher>(&j, name);
        return r;
    }
    // The callbacks of one frame.
    Journal Frame() {
        j.clear();
        e.Step(kFrame);
        return j;
    }
    Journal j;
    Camera* cam = nullptr;
};

// The table is one continuous sequence: every act starts from what the one before left behind, so
// moving or dropping a row changes what later rows expect. At x = 10 the sprite lies past the
// right edge at 2.8125; at 3.2 its centre is still outside, but its left edge is not, and that
// counts as visible.
TEST_F(VisibilityTest, CallbacksComeWhenTheBoundsEnterOrLeaveTheViewOrTheRendererIsSwitched) {
    auto* r = Sprite("man", {0, 0, 0});
    Object& o = r->object();
    const Journal vis{"man:visible"}, invis{"man:invisible"}, none{};
    EXPECT_EQ(Frame(), vis);
    EXPECT_EQ(Frame(), none) << "only changes are told";

    struct Step {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    std::vector<Step> steps = {
        {"moves far right", [&] { o.transform().SetPosition({10, 0, 0}); }, invis},
        {"an edge peeks in", [&] { o.transform().SetPosition({3.2f, 0, 0}); }, vis},
        {"renderer off", [&] { r->enabled = false; }, invis},
        {"renderer on", [&] { r->enabled = true; }, vis},
        {"sprite cleared", [&] { r->sprite.clear(); }, invis},
        {"sprite back", [&] { r->sprite = "Face"; }, vis},
        {"camera turns away", [&] { cam->transform().SetPosition({30, 0, -10}); }, invis},
        {"camera back", [&] { cam->transform().SetPosition({0, 0, -10}); }, vis},
        {"out and back in one frame",
         [&] {
             o.transform().SetPosition({10, 0, 0});
             o.transform().SetPosition({0, 0, 0});
         },
         none},
        {"object off: its behaviours hear nothing", [&] { o.SetActive(false); }, none},
        {"object on again", [&] { o.SetActive(true); }, vis},
    };
    // The last two rows belong together: switching the object off gives no invisible event, yet
    // switching it on gives a visible one, so the inactive time ends the seen state silently.
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(Frame(), s.expected) << s.what;
    }
}

// Callbacks go to the enabled behaviours on the renderer's own object, in the order they were
// added here. A disabled one and one on a child object are passed over.
TEST_F(VisibilityTest, EveryEnabledBehaviourOfTheRenderersObjectIsTold) {
    auto* r = Sprite("girl", {0, 0, 0});
    auto* quiet = r->object().AddComponent<Watcher>(&j, "quiet");
    r->object().AddComponent<Watcher>(&j, "second");
    quiet->SetEnabled(false);
    auto* child = e.CreateObject("child", &r->object());
    child->AddComponent<Watcher>(&j, "child");
    EXPECT_EQ(Frame(), (Journal{"girl:visible", "second:visible"}));

    // The watchers stay on the object when the renderer goes, so they are still there to hear that
    // it is gone.
    Destroy(r);
    EXPECT_EQ(Frame(), Journal{}) << "the renderer goes at the end of the frame";
    EXPECT_EQ(Frame(), (Journal{"girl:invisible", "second:invisible"})) << "a removed renderer is no longer seen";
}

TEST_F(VisibilityTest, WithoutAMainCameraNothingIsVisible) {
    auto* r = Sprite("man", {0, 0, 0});
    EXPECT_EQ(Frame(), Journal{"man:visible"});
    EXPECT_TRUE(PresentationSystem::For(e).WasVisible(*r));
    cam->object().SetActive(false);
    EXPECT_EQ(Frame(), Journal{"man:invisible"});
    EXPECT_FALSE(PresentationSystem::For(e).WasVisible(*r));
}

// ---------------- trails ----------------

TEST_F(VisibilityTest, ATrailFollowsItsObjectWhileEmittingAndForgetsOldPoints) {
    auto* o = e.CreateObject("trail");
    auto* t = o->AddComponent<TrailRenderer>();
    t->time = 0.1f;
    // Four frames, half a unit apart, leave points at x = 0, 0.5, 1 and 1.5, the oldest in front
    // and the newest at the back. The 0.1 second lifetime has to cover these frames, or the front
    // point would have expired.
    for (int i = 0; i < 4; ++i) {
        o->transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        e.Step(kFrame);
    }
    ASSERT_EQ(t->positionCount(), 4);
    EXPECT_EQ(t->points().back().position, (Vec3{1.5f, 0, 0}));
    EXPECT_EQ(t->points().front().position, (Vec3{0, 0, 0}));

    o->transform().SetPosition({1.52f, 0, 0}); // closer than minVertexDistance
    e.Step(kFrame);
    EXPECT_EQ(t->positionCount(), 4);

    t->emitting = false;
    o->transform().SetPosition({5, 0, 0});
    e.Step(kFrame);
    EXPECT_EQ(t->points().back().position, (Vec3{1.5f, 0, 0})) << "not emitting: no new points";
    Seconds(0.2);
    EXPECT_EQ(t->positionCount(), 0) << "points older than the trail's time are gone";

    t->emitting = true;
    e.Step(kFrame);
    EXPECT_EQ(t->positionCount(), 1);
    t->Clear();
    EXPECT_EQ(t->positionCount(), 0);
}

TEST_F(VisibilityTest, ATrailSamplesOnlyWhileItsObjectIsActiveAndCopiesSampleOnTheirOwn) {
    auto* tpl = e.CreateTemplate("trail template");
    tpl->AddComponent<TrailRenderer>()->time = 0.1f;
    Object* o = e.Instantiate(*tpl);
    auto* t = o->GetComponent<TrailRenderer>();
    e.Step(kFrame);
    EXPECT_EQ(tpl->GetComponent<TrailRenderer>()->positionCount(), 0) << "a template is never active";
    ASSERT_EQ(t->positionCount(), 1) << "the copy samples";

    o->SetActive(false);
    o->transform().SetPosition({3, 0, 0});
    Seconds(0.5);
    EXPECT_EQ(t->positionCount(), 1) << "inactive: neither sampled nor aged";
    // After reactivation the count is one and not two: the point at the old place is gone, and the
    // one sampled at x = 3 remains.
    o->SetActive(true);
    e.Step(kFrame);
    ASSERT_EQ(t->positionCount(), 1);
    EXPECT_EQ(t->points().back().position, (Vec3{3, 0, 0}));
}

// ---------------- particles ----------------

TEST_F(VisibilityTest, AParticleEffectPlaysOnActivationForItsDuration) {
    auto* o = e.CreateObject("confetti");
    // Switched off before the effects are added, so that quiet can be configured before the
    // activation that would otherwise start it.
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleEffect>();
    auto* quiet = o->AddComponent<ParticleEffect>();
    quiet->playOnActivation = false;
    EXPECT_FALSE(p->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    // The default duration ends between the two checks, at 0.9 and 1.1 seconds after activation.
    Seconds(0.9);
    EXPECT_TRUE(p->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(p->isPlaying()) << "done after its duration";

    p->loop = true;
    p->Play(false);
    Seconds(3);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(quiet->isPlaying()) << "without children only the effect itself plays";
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    o->SetActive(false);
    p->Play();
    EXPECT_FALSE(p->isPlaying()) << "an effect on an inactive object does not play";
}

// Play() without an argument reaches effects on child objects but skips an inactive child, and
// Stop() reaches children too. With playOnActivation off, whatever plays here was started by the
// Play call.
TEST_F(VisibilityTest, PlayingAnEffectPlaysItsActiveChildEffects) {
    auto* root = e.CreateObject("pop");
    auto* p = root->AddComponent<ParticleEffect>();
    p->playOnActivation = false;
    std::vector<ParticleEffect*> kids;
    for (int i = 0; i < 3; ++i) {
        auto* c = e.CreateObject("part" + std::to_string(i), root);
        kids.push_back(c->AddComponent<ParticleEffect>());
        kids.back()->playOnActivation = false;
    }
    kids[2]->object().SetActive(false);
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(kids[0]->isPlaying());
    EXPECT_TRUE(kids[1]->isPlaying());
    EXPECT_FALSE(kids[2]->isPlaying());
    p->Stop();
    EXPECT_FALSE(kids[0]->isPlaying());
}

// The start frame is scaled by the number of tiles, cut to a whole index and held to the last
// tile. On a 4 × 2 sheet 0.99 gives 7.92 and so tile 7, while 1.0 and 1.5 would give 8 and 12 and
// are both held at 7.
TEST(ParticleTextureSheet, TheStartFrameIsAFractionOfTheWholeSheet) {
    struct Case {
        int x, y;
        float frame;
        int tile;
    } cases[] = {{4, 2, 3.0f / 8, 3}, {4, 2, 0, 0}, {4, 2, 0.99f, 7}, {4, 2, 1.0f, 7}, {4, 2, 1.5f, 7},
                 {3, 1, 2.0f / 3, 2}, {1, 1, 0.5f, 0}};
    for (const auto& c : cases) {
        ParticleEffect::TextureSheet s;
        s.tilesX = c.x;
        s.tilesY = c.y;
        s.startFrame = c.frame;
        EXPECT_EQ(s.startTile(), c.tile) << c.x << "x" << c.y << " at " << c.frame;
    }
    // A balloon of colour 3 on a 4 × 2 sheet: start frame 3 / 8.
    ParticleEffect::TextureSheet s{true, 4, 2, 0};
    float step = 3.0f / static_cast<float>(s.tileCount());
    EXPECT_FLOAT_EQ(step, 0.375f);
}

// ---------------- sorting groups ----------------

TEST_F(VisibilityTest, ASortingGroupDecidesWhereItsRenderersDraw) {
    // A layer's place in this list becomes the first part of the sorting key: Default is 0, Items
    // 1 and StoryCanvas 2. The second part is the order within the layer.
    e.SetSortingLayers({"Default", "Items", "StoryCanvas"});
    auto* person = e.CreateObject("person");
    auto* group = person->AddComponent<SortingGroup>();
    group->sortingLayerName = "Items";
    group->sortingOrder = 500;
    auto* body = e.CreateObject("body", person);
    auto* r = body->AddComponent<SpriteRenderer>();
    r->sortingLayerName = "StoryCanvas";
    r->sortingOrder = 3;
    EXPECT_EQ(SortingKeyOf(*r), (SortingKey{1, 500}));
    EXPECT_EQ(SortingGroup::Of(*r), group);

    // A group on the renderer's own object counts as the nearest. It names no layer, so its key
    // starts with 0, the default one.
    auto* inner = body->AddComponent<SortingGroup>();
    inner->sortingOrder = 7;
    EXPECT_EQ(SortingKeyOf(*r), (SortingKey{0, 7})) << "the nearest group wins";
    inner->enabled = false;
    group->enabled = false;
    EXPECT_EQ(SortingKeyOf(*r), (SortingKey{2, 3})) << "without an enabled group the renderer's own";
}

} // namespace
