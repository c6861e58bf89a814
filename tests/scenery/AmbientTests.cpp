/*
 * Checks the ambient scenery scripts in small scenes built by code: each test loads one, lets
 * engine time run and reads back what changed. The builder runs before Load returns, so the
 * pointers it fills can be used straight away. Sound taps and name-driven animators are run from
 * tables, one test per row, while the other tests set up their own objects. Sounds are judged by
 * the audio play log, motion by whether a tween is live on the object, and closing by active
 * flags.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "scenery/AnimationRelatedScripts/BalloonMove.h"
#include "scenery/AnimationRelatedScripts/CarAnim.h"
#include "scenery/AnimationRelatedScripts/CasesClose.h"
#include "scenery/AnimationRelatedScripts/CloseHouse1.h"
#include "scenery/AnimationRelatedScripts/CloseSelfCompass.h"
#include "scenery/AnimationRelatedScripts/DoPathExample.h"
#include "scenery/AnimationRelatedScripts/BabyDragonFXEvent.h"
#include "scenery/AnimationRelatedScripts/FeedbackSound.h"
#include "scenery/AnimationRelatedScripts/LunaparkAnim.h"
#include "scenery/AnimationRelatedScripts/NonCollectableItemsAnim.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/Timing.h"

namespace {

using engine::Object;
using engine::Vec3;
using Type = game::FeedbackSound::ObjectType;

class AmbientTest : public startup_testing::GameTest {
protected:
    // The builder stays stored in the fixture and usually captures the test's locals by reference,
    // so scene 1 may be loaded again only while those locals exist.
    void Load(std::function<void()> build) {
        builders[1] = std::move(build);
        e.LoadSceneNow(1);
    }
    // Counts over the whole log, so results are running totals: a second sound shows as 2, and a
    // silent tap leaves the number as it was.
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::AudioListener::playLog()) n += p.clip == clip;
        return n;
    }
};

// ---------------- tap-for-sound ----------------

struct SoundCase {
    Type type;
    int clip;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << "clip" << c.clip; }

class FeedbackSoundTest : public AmbientTest, public testing::WithParamInterface<SoundCase> {};

// Taps fall at 0, 1 and 5.2 seconds. The middle one goes through ObjectClicked, which must obey
// the same window as OnPointerDown. It must not restart the window either: counted from second 1
// it would last until 6, and the tap at 5.2 would be silent.
TEST_P(FeedbackSoundTest, ATapSoundsOnceInFiveSecondsFromItsLastSound) {
    game::FeedbackSound* sound = nullptr;
    Load([&] {
        MakeSoundManager();
        sound = e.CreateObject("Animal")->AddComponent<game::FeedbackSound>();
        sound->objectType = GetParam().type;
    });
    std::string clip = "clip" + std::to_string(GetParam().clip);
    sound->OnPointerDown(nullptr);
    Seconds(1);
    sound->ObjectClicked();
    EXPECT_EQ(Plays(clip), 1);
    Seconds(4.2);
    sound->OnPointerDown(nullptr);
    EXPECT_EQ(Plays(clip), 2);
}

// Pairs each type with the number in its clip's name. The numbers also form the test names, such
// as Clip10, so no two rows may share one.
const SoundCase kSounds[] = {
    {Type::CAR, 10}, {Type::SHEEP, 11}, {Type::CHICKEN, 12}, {Type::PIG, 13}, {Type::DONKEY, 14}, {Type::HORSE, 15},
    {Type::UFO, 16}, {Type::COW, 17},   {Type::CAT, 18},     {Type::TRAIN, 19}, {Type::DOG, 20},   {Type::MUSICIANS, 21},
};

INSTANTIATE_TEST_SUITE_P(Ambient, FeedbackSoundTest, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundCase>& info) { return "Clip" + std::to_string(info.param.clip); });

// The window is five seconds of play from the sound: a tap a frame before its end is silent,
// the first frame after it takes a tap again.
TEST_F(AmbientTest, TheSoundWindowClosesFiveSecondsAfterTheSound) {
    game::FeedbackSound* sound = nullptr;
    Load([&] {
        MakeSoundManager();
        // No objectType is set, so this relies on the default being the type that plays clip10;
        // another default would fail the final count.
        sound = e.CreateObject("Car")->AddComponent<game::FeedbackSound>();
    });
    sound->OnPointerDown(nullptr);
    // Measures the moment the window closes instead of sampling it once, so closing too early
    // fails as well as closing too late.
    EXPECT_TRUE(testing_support::FirstHeldAt(testing_support::SecondsUntil(e, [&] { return !sound->soundPlaying(); }), 5));
    sound->OnPointerDown(nullptr);
    EXPECT_EQ(Plays("clip10"), 2);
}

TEST_F(AmbientTest, ATypeOutsideTheTablePlaysNothingButStillOpensItsWindow) {
    game::FeedbackSound* sound = nullptr;
    Load([&] {
        MakeSoundManager();
        sound = e.CreateObject("Odd")->AddComponent<game::FeedbackSound>();
        // The cast makes a value with no clip of its own. The window has to open all the same,
        // which is why soundPlaying can be true while the log is empty.
        sound->objectType = static_cast<Type>(12);
    });
    sound->OnPointerDown(nullptr);
    EXPECT_TRUE(engine::AudioListener::playLog().empty());
    EXPECT_TRUE(sound->soundPlaying());
    Seconds(5.2);
    EXPECT_FALSE(sound->soundPlaying());
}

// ---------------- the baby dragon's effects ----------------

TEST_F(AmbientTest, TheBabyDragonsFireAndSmokeComeWithTheirEventAndAllGoWithTheNext) {
    game::BabyDragonFXEvent* fx = nullptr;
    std::vector<Object*> parts;
    Load([&] {
        fx = e.CreateObject("BabyDragon")->AddComponent<game::BabyDragonFXEvent>();
        // Goes through the addresses of the three fields, so one loop can create each effect and
        // store it in its place.
        for (auto* field : {&fx->_fireField, &fx->_smoke, &fx->_fireExtinguisher}) {
            auto* o = e.CreateObject("Effect");
            // Each part starts switched off, so finding it active later can only be the work of
            // the two calls below.
            o->SetActive(false);
            *field = o->AddComponent<engine::ParticleEffect>();
            parts.push_back(o);
        }
    });
    fx->BabyDragonFireFieldAndSmokeActiveEvent();
    fx->FireExtinguisher();
    for (auto* o : parts) EXPECT_TRUE(o->activeSelf());
    fx->BabyDragonFireFieldAndSmokeInactiveEvent();
    for (auto* o : parts) EXPECT_FALSE(o->activeSelf());
}

// ---------------- animation by name ----------------

struct NameCase {
    const char* label;
    const char* objectName;
    // A plain function pointer, so rows with different component types fit in one table; Add<T>
    // supplies a matching function for each type.
    engine::Behaviour* (*add)(Object*);
    const char* parameter;
    int expected;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

template <class T>
engine::Behaviour* Add(Object* o) {
    return o->AddComponent<T>();
}

class NamedAnimatorTest : public AmbientTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NamedAnimatorTest, TheObjectsNamePicksTheParameterValue) {
    engine::AnimatorController controller;
    controller.parameters.push_back({GetParam().parameter, engine::AnimatorParameterType::Int});
    controller.states.emplace_back().name = "Idle";
    engine::Animator* animator = nullptr;
    Load([&] {
        auto* o = e.CreateObject(GetParam().objectName);
        animator = o->AddComponent<engine::Animator>();
        animator->controller = &controller;
        // The cast is unchecked, so every component in the table must derive from NamedAnimator.
        // The 7 is a marker set before the first frame: a name the component doesn't know leaves
        // it alone, and 7 is what reaches the animator.
        static_cast<game::NamedAnimator*>(GetParam().add(o))->_animatorNumber = 7;
    });
    Frames(2);
    EXPECT_EQ(animator->GetInteger(GetParam().parameter), GetParam().expected);
}

// An expected 7 means the name matched nothing. ManWaveGreen gives 8 but manwavegreen gives 7, so
// the comparison depends on letter case.
const NameCase kNamed[] = {
    {"CarRed", "CarRed", &Add<game::CarAnim>, "Int", 1},
    {"BusWhite", "BusWhite", &Add<game::CarAnim>, "Int", 2},
    {"CarOutsideTheTable", "CarBlue", &Add<game::CarAnim>, "Int", 7},
    {"LunaparkFlag", "Flag", &Add<game::LunaparkAnim>, "Lunapark", 2},
    {"ManWaveGreen", "ManWaveGreen", &Add<game::NonCollectableItemsAnim>, "Items", 8},
    {"NameTestIsExact", "manwavegreen", &Add<game::NonCollectableItemsAnim>, "Items", 7},
};

INSTANTIATE_TEST_SUITE_P(Ambient, NamedAnimatorTest, testing::ValuesIn(kNamed),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// ---------------- path mover ----------------

TEST_F(AmbientTest, ThePathMoverCopiesAtMostTwelveWayPointsAndLoops) {
    game::DoPathExample* mover = nullptr;
    Load([&] {
        mover = e.CreateObject("Plane")->AddComponent<game::DoPathExample>();
        for (int i = 0; i < 14; ++i) {
            auto* p = e.CreateObject("Point" + std::to_string(i));
            p->transform().SetPosition({static_cast<float>(i + 1), 0, 0});
            // The points are added after the component exists, and the path is checked with no
            // frame run after Load. The copy must therefore happen after these pushes and before
            // Load returns.
            mover->_pathTransforms.push_back(&p->transform());
        }
    });
    // Point i lies at x = i + 1, so index 11 holds x = 12, the last of the twelve places; the
    // points at 13 and 14 are left out.
    EXPECT_EQ(mover->_path[11], (Vec3{12, 0, 0}));
    Seconds(25);
    EXPECT_TRUE(tween::IsTweening(mover->object()));
}

TEST_F(AmbientTest, WithFewerWayPointsTheRestStayAtTheOrigin) {
    game::DoPathExample* mover = nullptr;
    Load([&] {
        mover = e.CreateObject("Plane")->AddComponent<game::DoPathExample>();
        auto* p = e.CreateObject("Point");
        p->transform().SetPosition({3, 4, 0});
        mover->_pathTransforms.push_back(&p->transform());
    });
    EXPECT_EQ(mover->_path[0], (Vec3{3, 4, 0}));
    EXPECT_EQ(mover->_path[1], (Vec3{0, 0, 0}));
}

// ---------------- floating balloons ----------------

class BalloonMoveTest : public AmbientTest {
protected:
    // Builds the pop effect the balloon finds by tag, then the balloon itself. The effect needs
    // six children because the coloured particles sit on the one at index 5. Two frames then run,
    // so that the balloon has started before a test touches it.
    void LoadBalloon() {
        Load([&] {
            auto* pop = e.CreateObject("Pop");
            pop->SetTag("BalloonPopEffect");
            pop->AddComponent<engine::ParticleEffect>();
            for (int i = 0; i < 6; ++i) e.CreateObject("Part" + std::to_string(i), pop);
            colour = pop->GetChild(5)->AddComponent<engine::ParticleEffect>();
            colour->textureSheet.tilesX = 4;
            colour->textureSheet.tilesY = 2;
            auto* o = e.CreateObject("Balloon");
            o->transform().SetPosition({1, 1, 0});
            o->AddComponent<engine::SpriteRenderer>()->sprite = "Red";
            o->AddComponent<engine::TapArea>();
            balloon = o->AddComponent<game::BalloonMove>();
            balloon->_textureColorIndex = 3;
            // The raw pointer can't tell whether the balloon still exists; this reference turns
            // false once it is destroyed.
            ref.Reset(balloon);
        });
        Frames(2);
    }
    // The scene's own effect is counted too, so 1 means no copy is present and 2 means one pop is
    // showing.
    int Pops() {
        int n = 0;
        for (auto* o : e.FindObjectsWithTag("BalloonPopEffect")) n += o->name() == "Pop";
        return n;
    }
    engine::ParticleEffect* colour = nullptr;
    game::BalloonMove* balloon = nullptr;
    engine::Ref<game::BalloonMove> ref;
};

TEST_F(BalloonMoveTest, DriftsAWholeNumberOfSecondsBackAndForthUntilTapped) {
    LoadBalloon();
    EXPECT_GE(balloon->driftSeconds, 1);
    EXPECT_LE(balloon->driftSeconds, 8);
    EXPECT_EQ(balloon->driftSeconds, static_cast<int>(balloon->driftSeconds));
    // Longer than the slowest trip there and back, 2 × 8 = 16 seconds, so a tween still live must
    // be repeating.
    Seconds(20);
    EXPECT_TRUE(tween::IsTweening(balloon->object()));
}

TEST_F(BalloonMoveTest, PopsOnceInItsColourAndIsDestroyedOnce) {
    LoadBalloon();
    balloon->OnPointerDown(nullptr);
    EXPECT_FALSE(balloon->GetComponent<engine::TapArea>()->enabled);
    // Colour index 3 on a sheet of 4 × 2 = 8 tiles gives 3 / 8 = 0.375.
    EXPECT_FLOAT_EQ(colour->textureSheet.startFrame, 0.375f);
    EXPECT_EQ(Pops(), 2);
    EXPECT_EQ(balloon->GetComponent<engine::SpriteRenderer>()->sprite, "");
    EXPECT_FALSE(tween::IsTweening(balloon->object()));
    // Called directly, this gets past the disabled tap area, so the balloon itself has to refuse a
    // second pop.
    balloon->OnPointerDown(nullptr);
    EXPECT_EQ(Pops(), 2);
    EXPECT_FLOAT_EQ(colour->textureSheet.startFrame, 0.375f);
    Seconds(1);
    // The copy goes first, within a second, while the balloon lives on with an empty sprite until
    // some time before 3.2 seconds.
    EXPECT_EQ(Pops(), 1);
    EXPECT_TRUE(ref);
    Seconds(2.2);
    EXPECT_FALSE(ref);
}

TEST_F(BalloonMoveTest, ItsWaitsEndWithoutEffectWhenTheBalloonIsGone) {
    LoadBalloon();
    balloon->OnPointerDown(nullptr);
    // Destroyed while both waits are still pending. The copy must be removed even so, and 3.5
    // seconds outlasts both waits.
    e.Destroy(&balloon->object());
    Seconds(3.5);
    EXPECT_EQ(Pops(), 1);
}

// ---------------- self-closing ----------------

TEST_F(AmbientTest, SelfClosingObjectsCloseAtTheirTime) {
    Object *cases = nullptr, *house = nullptr, *compass = nullptr;
    engine::Animator* frozen = nullptr;
    Load([&] {
        cases = e.CreateObject("Cases");
        frozen = cases->AddComponent<engine::Animator>();
        cases->AddComponent<game::CasesClose>();
        house = e.CreateObject("House1");
        house->AddComponent<game::CloseHouse1>();
        compass = e.CreateObject("Compass");
        compass->AddComponent<game::CloseSelfCompass>();
    });
    Frames(2);
    EXPECT_FALSE(compass->activeSelf());
    EXPECT_FALSE(frozen->enabled());
    Seconds(1.1);
    EXPECT_FALSE(cases->activeSelf());
    // The animator is held off only while the object is open; it must be enabled again by the time
    // the object has closed.
    EXPECT_TRUE(frozen->enabled());
    // The house is checked on both sides of its moment: still open after about 1.1 seconds, closed
    // by about 1.6.
    EXPECT_TRUE(house->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(house->activeSelf());
}

} // namespace
