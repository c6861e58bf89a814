// Each kind reaches its end value exactly at its duration and is halfway (Linear) at half time.
#include <functional>
#include <string>

#include "tests/platform/tween/TweenFixture.h"

namespace tween_tests {
namespace {

using tween::Easing;
using tween::Tween;

// One row of the table: how to start the tween, how to read the animated value as plain floats,
// and under which key to look it up. The functions take the fixture as an argument because the
// table is built before any fixture exists.
struct KindCase {
    std::string name;
    std::function<Tween&(TweenTest&)> start; // a 1 s tween
    std::function<std::vector<float>(TweenTest&)> read;
    std::function<const void*(TweenTest&)> target;
    std::vector<float> mid, end;
};

// Asks the tween library for the key instead of taking an address here, so the lookups follow the
// same mapping as the library.
const void* Key(const engine::Component& c) { return Tween::KeyOf(c); }

// The lambdas in the start column spell out their return type because a deduced one would drop the
// reference, and the test has to configure the running tween itself. Middle values follow from the
// fixture's start values: Move goes from (11, 2, 3) to (21, 4, -1), so halfway is (16, 3, 1).
std::vector<KindCase> Kinds() {
    auto world = [](TweenTest& f) { return V(f.t().position()); };
    auto local = [](TweenTest& f) { return V(f.t().localPosition()); };
    auto transform = [](TweenTest& f) { return Key(f.t()); };
    auto rectKey = [](TweenTest& f) { return Key(*f.rect); };
    return {
        {"Move", [](TweenTest& f) -> Tween& { return tween::Move(f.t(), {21, 4, -1}, 1); }, world, transform,
         {16, 3, 1}, {21, 4, -1}},
        {"MoveY", [](TweenTest& f) -> Tween& { return tween::MoveY(f.t(), 6, 1); }, world, transform,
         {11, 4, 3}, {11, 6, 3}},
        {"LocalMove", [](TweenTest& f) -> Tween& { return tween::LocalMove(f.t(), {3, 2, -1}, 1); }, local,
         transform, {2, 2, 1}, {3, 2, -1}},
        {"Scale", [](TweenTest& f) -> Tween& { return tween::Scale(f.t(), Vec3{3, 2, 0}, 1); },
         [](TweenTest& f) { return V(f.t().localScale()); }, transform, {2, 1.5f, 0.5f}, {3, 2, 0}},
        {"ScaleUniform", [](TweenTest& f) -> Tween& { return tween::Scale(f.t(), 2.0f, 1); },
         [](TweenTest& f) { return V(f.t().localScale()); }, transform, {1.5f, 1.5f, 1.5f}, {2, 2, 2}},
        {"Rotate", [](TweenTest& f) -> Tween& { return tween::Rotate(f.t(), {0, 0, 90}, 1); },
         [](TweenTest& f) { return V(f.t().eulerAngles()); }, transform, {0, 0, 45}, {0, 0, 90}},
        {"RotateTheShortWay",
         [](TweenTest& f) -> Tween& {
             // From 300 to 40 degrees the short way is 100 degrees forward through 0, with 350 in
             // the middle. The long way back would pass 170 instead.
             f.t().SetEulerAngles({0, 0, 300});
             return tween::Rotate(f.t(), {0, 0, 40}, 1);
         },
         [](TweenTest& f) { return V(f.t().eulerAngles()); }, transform, {0, 0, 350}, {0, 0, 40}},
        {"LocalRotateUnderATurnedParent",
         [](TweenTest& f) -> Tween& {
             // With the parent turned by 90, local and world angles differ by 90 throughout.
             // Reading both, 15 and 105 at half time, shows that the tween works on the local one.
             f.parent->transform().SetEulerAngles({0, 0, 90});
             return tween::LocalRotate(f.t(), {0, 0, 30}, 1);
         },
         [](TweenTest& f) { return std::vector<float>{f.t().localEulerAngles().z, f.t().eulerAngles().z}; },
         transform, {15, 105}, {30, 120}},
        {"Jump", [](TweenTest& f) -> Tween& { return tween::Jump(f.t(), {15, 2, 3}, 2, 1, 1); }, world, transform,
         {13, 4, 3}, {15, 2, 3}},
        {"LocalJumpTouchesDownBetweenHops",
         [](TweenTest& f) -> Tween& { return tween::LocalJump(f.t(), {5, 2, 3}, 1, 2, 1); }, local, transform,
         {3, 2, 3}, {5, 2, 3}},
        {"Path", [](TweenTest& f) -> Tween& { return tween::Path(f.t(), {{13, 2, 3}, {15, 2, 3}}, 1); }, world,
         transform, {13, 2, 3}, {15, 2, 3}},
        {"AnchorPos", [](TweenTest& f) -> Tween& { return tween::AnchorPos(*f.rect, {100, -50}, 1); },
         [](TweenTest& f) { return V(f.rect->anchoredPosition()); }, rectKey, {50, -25}, {100, -50}},
        {"AnchorPosX",
         [](TweenTest& f) -> Tween& {
             // A start value other than 0 on the other axis shows that the tween leaves that axis
             // alone.
             f.rect->SetAnchoredPosition({0, 7});
             return tween::AnchorPosX(*f.rect, 200, 1);
         },
         [](TweenTest& f) { return V(f.rect->anchoredPosition()); }, rectKey, {100, 7}, {200, 7}},
        {"AnchorPosY",
         [](TweenTest& f) -> Tween& {
             f.rect->SetAnchoredPosition({7, 0});
             return tween::AnchorPosY(*f.rect, -94, 1);
         },
         [](TweenTest& f) { return V(f.rect->anchoredPosition()); }, rectKey, {7, -47}, {7, -94}},
        {"Pivot", [](TweenTest& f) -> Tween& { return tween::Pivot(*f.rect, {0.5f, 1.0f}, 1); },
         [](TweenTest& f) { return V(f.rect->pivot()); }, rectKey, {0.5f, 0.75f}, {0.5f, 1.0f}},
        {"Fade", [](TweenTest& f) -> Tween& { return tween::Fade(*f.sprite, 0, 1); },
         [](TweenTest& f) { return std::vector<float>{f.sprite->color.a}; },
         [](TweenTest& f) { return Key(*f.sprite); }, {0.5f}, {0}},
        {"OrthographicSize",
         [](TweenTest& f) -> Tween& { return tween::OrthographicSize(f.camera(), 2, 1); },
         [](TweenTest& f) { return std::vector<float>{f.camera().orthographicSize}; },
         [](TweenTest& f) { return Key(f.camera()); }, {3.5f}, {2}},
        {"Value",
         [](TweenTest& f) -> Tween& {
             // A plain getter and setter have no component to take a key from, so the tween is
             // given an id, the address of the value.
             return tween::Value([&f] { return f.value; }, [&f](float v) { f.value = v; }, 2, 1).Id(&f.value);
         },
         [](TweenTest& f) { return std::vector<float>{f.value}; },
         [](TweenTest& f) -> const void* { return &f.value; }, {3.5f}, {2}},
    };
}

class TweenKind : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKind, HalfwayAtHalfTimeAndExactlyAtTheEndWhenItsDurationIsOver) {
    const KindCase& c = GetParam();
    int done = 0;
    // Linear easing is set explicitly, as the middle values in the table hold only for an even
    // progress.
    c.start(*this).Ease(Easing::Linear).WhenDone([&] { ++done; });
    const void* key = c.target(*this);
    EXPECT_TRUE(tween::IsTweening(key));

    Steps(5);
    ExpectNear(c.read(*this), c.mid);
    // At 0.9 s the tween must still be running, which together with the next step pins the end to
    // the tenth step.
    Steps(4);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(tween::IsTweening(key));

    Steps(1);
    ExpectNear(c.read(*this), c.end, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween::IsTweening(key));

    // Steps after the end must neither move the value on nor report completion again.
    Steps(5);
    ExpectNear(c.read(*this), c.end, 1e-4f);
    EXPECT_EQ(done, 1);
}

// The case name becomes part of the test name, so it has to be unique and may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(All, TweenKind, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return info.param.name; });

// ---- path ----

TEST_F(TweenTest, PathPassesThroughEveryWayPointInThreeDimensions) {
    const std::vector<Vec3> points{{12, 5, 0}, {14, 0, -4}, {11, -3, 8}};
    tween::Path(t(), points, 2, 20).Ease(Easing::Linear);
    // Starts far above any real distance, so the first sample always replaces it.
    std::vector<float> closest(points.size(), 1e9f);
    // 400 steps of 0.005 s cover the 2 s exactly. The straight lines between the points add up to
    // about 24 units, roughly 0.06 per step, so a path through a point leaves some sample about
    // 0.03 from it, inside the 0.05 allowed.
    for (int i = 0; i < 400; ++i) {
        e.Step(0.005);
        for (std::size_t k = 0; k < points.size(); ++k)
            closest[k] = std::min(closest[k], Vec3::Distance(t().position(), points[k]));
    }
    for (std::size_t k = 0; k < points.size(); ++k) EXPECT_LT(closest[k], 0.05f) << "way-point " << k;
    EXPECT_EQ(t().position(), points.back());
}

TEST_F(TweenTest, PathKeepsAnEvenSpeedAcrossUnevenSegments) {
    // From x 11: a short segment to 12, then a long one to 20.
    tween::Path(t(), {{12, 2, 3}, {20, 2, 3}}, 1, 30).Ease(Easing::Linear);
    Steps(5);
    // The path is 1 + 8 = 9 long, so half the time means 4.5 from the start, 11 + 4.5 = 15.5.
    // Giving each segment the same time would put it at 12 instead.
    EXPECT_NEAR(t().position().x, 15.5f, 0.05f);
}

TEST_F(TweenTest, EndlessRestartPathStartsOverFromItsStart) {
    tween::Path(t(), {{13, 2, 3}, {15, 2, 3}}, 1).Ease(Easing::Linear).Loops(-1, tween::LoopMode::Restart);
    Steps(15);
    EXPECT_NEAR(t().position().x, 13, 1e-3f);
    Steps(100);
    EXPECT_TRUE(tween::IsTweening(&t()));
}

// ---- shakes ----

struct ShakeRun {
    std::vector<Vec3> samples;
    Vec3 end;
};

// Runs a 1 s shake in an engine of its own, so nothing but the seed and the arguments shapes the
// result. The seed is set before the shake is made. Scale samples are offsets from the start scale
// of 2, but the end value is the scale itself; for a rotation both are Euler angles.
ShakeRun RunShake(bool rotation, std::uint32_t seed, Vec3 strength, bool fadeOut) {
    engine::Engine e;
    e.random().seed(seed);
    auto& tr = e.CreateObject("o")->transform();
    tr.SetLocalScale({2, 2, 2});
    if (rotation)
        tween::ShakeRotation(tr, 1, strength, 10, 90, fadeOut).Ease(Easing::Linear);
    else
        tween::ShakeScale(tr, 1, strength, 10, 90, fadeOut).Ease(Easing::Linear);
    ShakeRun run;
    for (int i = 0; i < 100; ++i) {
        e.Step(0.01);
        run.samples.push_back(rotation ? tr.localRotation().ToEuler() : tr.localScale() - Vec3{2, 2, 2});
    }
    run.end = rotation ? tr.localRotation().ToEuler() : tr.localScale();
    return run;
}

// Maps an angle from 0 to 360 onto a swing around zero, so 350 becomes -10 and can be compared
// with a strength.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

TEST(Shake, ScaleShakesWithinItsStrengthAndSettlesOnTheStart) {
    ShakeRun run = RunShake(false, 7, {0.5f, 0.2f, 0}, false);
    float maxX = 0;
    for (const Vec3& s : run.samples) {
        EXPECT_LE(std::fabs(s.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(s.y), 0.2f + 1e-4f);
        EXPECT_EQ(s.z, 0);
        maxX = std::max(maxX, std::fabs(s.x));
    }
    // The limits above would also hold for a shake that never moves, so a minimum swing is
    // required too.
    EXPECT_GT(maxX, 0.2f);
    EXPECT_EQ(run.end, (Vec3{2, 2, 2}));
}

TEST(Shake, RotationSwingsBothWaysAroundTheShakenAxisAndEndsUnturned) {
    ShakeRun run = RunShake(true, 7, {0, 0, 30}, false);
    float lo = 0, hi = 0;
    for (const Vec3& s : run.samples) {
        lo = std::min(lo, Signed(s.z));
        hi = std::max(hi, Signed(s.z));
        EXPECT_LE(std::fabs(Signed(s.z)), 30.01f);
        EXPECT_NEAR(Signed(s.x), 0, 1e-3f);
    }
    // Both directions are checked, since a swing to one side only would still stay within the
    // limit of 30.
    EXPECT_LT(lo, -10);
    EXPECT_GT(hi, 10);
    EXPECT_NEAR(Signed(run.end.z), 0, 1e-3f);
}

TEST(Shake, FadeOutShrinksTheSwingsAndTheSameSeedRepeatsTheShake) {
    ShakeRun faded = RunShake(false, 3, {1, 1, 1}, true);
    float early = 0, late = 0;
    // Compares the largest swing of the first 0.3 s with that of the last 0.2 s. Peaks are used
    // because a single sample may happen to lie near zero in any shake.
    for (int i = 0; i < 30; ++i) early = std::max(early, std::fabs(faded.samples[i].x));
    for (int i = 80; i < 100; ++i) late = std::max(late, std::fabs(faded.samples[i].x));
    EXPECT_LT(late, early * 0.5f);

    ShakeRun again = RunShake(false, 3, {1, 1, 1}, true);
    // Samples are compared exactly, without a tolerance: the same seed has to give the same
    // numbers, not merely a similar shake.
    EXPECT_EQ(again.samples, faded.samples);
    ShakeRun other = RunShake(false, 4, {1, 1, 1}, true);
    EXPECT_NE(other.samples, faded.samples);
}

} // namespace
} // namespace tween_tests
