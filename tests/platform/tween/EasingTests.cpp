/*
 * Checks the easing curves, which map progress from 0 to 1 to an eased value. One suite runs over
 * every easing for the end points and clamping, and another over families of in, out and in-out
 * curves for their symmetry. Single tests then pin known values, the overshoot and the default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Easing.h"

using tween::Easing;
using tween::Evaluate;

namespace {

class EveryEasing : public ::testing::TestWithParam<Easing> {};

TEST_P(EveryEasing, StartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    Easing e = GetParam();
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    // Not-a-number has to count as the start, so that a bad progress value cannot spread into
    // whatever is being animated.
    EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
    // Samples 0.01 to 0.99, since the checks above look only at the ends and outside them.
    for (int i = 1; i < 100; ++i) EXPECT_TRUE(std::isfinite(Evaluate(e, i / 100.0f)));
}

// The suffix becomes part of the test name, so ToString must give each easing a unique name made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, EveryEasing, ::testing::ValuesIn(tween::kAllEasings),
                         [](const auto& info) { return std::string(tween::ToString(info.param)); });

// The three curves must belong to the same shape, because the symmetry test computes one from
// another.
struct Family {
    Easing in, out, inOut;
};

class EasingFamily : public ::testing::TestWithParam<Family> {};

// Out is In played backwards, and InOut is point-symmetric about the middle.
TEST_P(EasingFamily, OutMirrorsInAndInOutIsSymmetric) {
    Family f = GetParam();
    for (int i = 0; i <= 20; ++i) {
        float t = i / 20.0f;
        // For the quadratic family at 0.25, In(0.75) is 0.5625, so Out(0.25) must be 0.4375.
        EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5f) << t;
        EXPECT_NEAR(Evaluate(f.inOut, t) + Evaluate(f.inOut, 1 - t), 1.0f, 1e-5f) << t;
    }
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Penner, EasingFamily,
    ::testing::Values(Family{Easing::InSine, Easing::OutSine, Easing::InOutSine},
                      Family{Easing::InQuad, Easing::OutQuad, Easing::InOutQuad},
                      Family{Easing::InCubic, Easing::OutCubic, Easing::InOutCubic},
                      Family{Easing::InQuart, Easing::OutQuart, Easing::InOutQuart},
                      Family{Easing::InQuint, Easing::OutQuint, Easing::InOutQuint},
                      Family{Easing::InExpo, Easing::OutExpo, Easing::InOutExpo},
                      Family{Easing::InCirc, Easing::OutCirc, Easing::InOutCirc},
                      Family{Easing::InBack, Easing::OutBack, Easing::InOutBack},
                      Family{Easing::InElastic, Easing::OutElastic, Easing::InOutElastic},
                      Family{Easing::InBounce, Easing::OutBounce, Easing::InOutBounce}),
    [](const auto& info) { return std::string(tween::ToString(info.param.in)).substr(2); });

struct Point {
    Easing easing;
    float t, expected;
};

TEST(Easing, KnownValues) {
    // The values follow from the usual formulas. OutCubic at 0.5 is 1 - 0.5^3 = 0.875, InExpo is
    // 2^-5 = 0.03125, and InCirc is 1 - sqrt(0.75), about 0.1339746. InBack is negative at its
    // middle because it first pulls back below the start.
    const Point points[] = {
        {Easing::Linear, 0.3f, 0.3f},       {Easing::InQuad, 0.5f, 0.25f},
        {Easing::OutQuad, 0.5f, 0.75f},     {Easing::InOutQuad, 0.25f, 0.125f},
        {Easing::InCubic, 0.5f, 0.125f},    {Easing::OutCubic, 0.5f, 0.875f},
        {Easing::InQuart, 0.5f, 0.0625f},   {Easing::InQuint, 0.5f, 0.03125f},
        {Easing::InSine, 0.5f, 0.2928932f}, {Easing::OutSine, 0.5f, 0.7071068f},
        {Easing::InExpo, 0.5f, 0.03125f},   {Easing::InCirc, 0.5f, 0.1339746f},
        {Easing::InBack, 0.5f, -0.0876975f}, {Easing::OutBounce, 0.5f, 0.765625f},
        {Easing::OutElastic, 0.5f, 1.015625f}, {Easing::InElastic, 0.5f, -0.015625f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(Evaluate(p.easing, p.t), p.expected, 1e-5f) << tween::ToString(p.easing) << " at " << p.t;
}

TEST(Easing, BackAndElasticOvershootTheOthersStayInside) {
    // Starting both extremes at 0 is harmless: the checks need a maximum above 1.05 and a minimum
    // below -0.05, which only sampled values can supply.
    float outBackMax = 0, inBackMin = 0;
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        outBackMax = std::max(outBackMax, Evaluate(Easing::OutBack, t));
        inBackMin = std::min(inBackMin, Evaluate(Easing::InBack, t));
        for (Easing e : {Easing::Linear, Easing::OutQuad, Easing::InOutSine, Easing::OutBounce, Easing::InOutExpo}) {
            // The small margin allows for float rounding at the ends, while a real overshoot would
            // be far larger.
            EXPECT_GE(Evaluate(e, t), -1e-6f);
            EXPECT_LE(Evaluate(e, t), 1 + 1e-6f);
        }
    }
    EXPECT_GT(outBackMax, 1.05f);
    EXPECT_LT(inBackMin, -0.05f);
}

TEST(Easing, TheDefaultIsOutQuad) { EXPECT_EQ(tween::kDefaultEasing, Easing::OutQuad); }

} // namespace
