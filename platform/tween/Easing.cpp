/*
 * Maps a tween's progress to an eased share. Evaluate settles the ends and NaN itself and passes
 * only values strictly between 0 and 1 to the formulas. Out curves mirror In curves, and InOut
 * curves join two half-size pieces at 0.5. Back and Elastic curves leave the 0 to 1 range on the
 * way, so callers must accept such values.
 */
#include "platform/tween/Easing.h"

#include <cmath>

namespace tween {

namespace {

// In float throughout, powers by multiplication: this runs for every tween every frame.
constexpr float kPi = 3.14159265358979323846f;
// Sets how far the Back curves overshoot, about 10% of the range: OutBack peaks near 1.1 at t =
// 0.58.
constexpr float kBack = 1.70158f;
// Each InOut half is scaled down by two, so the larger constant keeps the overshoot near 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at height 1, where t is 1/d, 2/d and 2.5/d. The
// shifts centre the later ones, and the added constants are their low points. For t = 0.5 the
// second applies: t becomes -0.0455, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

template <int N>
float Pow(float t) {
    // Starts from t, so N must be at least 1; N - 1 multiplications follow.
    float r = t;
    for (int i = 1; i < N; ++i) r *= t;
    return r;
}

template <int N>
float InPower(float t) { return Pow<N>(t); }
template <int N>
float OutPower(float t) { return 1 - Pow<N>(1 - t); }
template <int N>
float InOutPower(float t) {
    // The factor 2^(N-1) brings the first half to 0.5 at the middle, where the second takes over.
    // For N = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? static_cast<float>(1 << (N - 1)) * Pow<N>(t) : 1 - Pow<N>(-2 * t + 2) / 2;
}

// Called for 0 < t < 1 only.
float Eval(Easing e, float t) {
    switch (e) {
    case Easing::Linear: return t;
    case Easing::InSine: return 1 - std::cos(t * kPi / 2);
    case Easing::OutSine: return std::sin(t * kPi / 2);
    case Easing::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Easing::InQuad: return InPower<2>(t);
    case Easing::OutQuad: return OutPower<2>(t);
    case Easing::InOutQuad: return InOutPower<2>(t);
    case Easing::InCubic: return InPower<3>(t);
    case Easing::OutCubic: return OutPower<3>(t);
    case Easing::InOutCubic: return InOutPower<3>(t);
    case Easing::InQuart: return InPower<4>(t);
    case Easing::OutQuart: return OutPower<4>(t);
    case Easing::InOutQuart: return InOutPower<4>(t);
    case Easing::InQuint: return InPower<5>(t);
    case Easing::OutQuint: return OutPower<5>(t);
    case Easing::InOutQuint: return InOutPower<5>(t);
    // The exponentials only approach their ends: at t = 0 this would give 2^-10, about 0.001, so
    // the exact 0 and 1 come from Evaluate.
    case Easing::InExpo: return std::exp2(10 * t - 10);
    case Easing::OutExpo: return 1 - std::exp2(-10 * t);
    case Easing::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    // The roots in the circular curves need t within 0 to 1; beyond it the radicand could turn
    // negative and give NaN.
    case Easing::InCirc: return 1 - std::sqrt(1 - t * t);
    case Easing::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Easing::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Easing::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Easing::OutBack: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Easing::InOutBack: {
        constexpr float c = kBackInOut;
        return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
    }
    // One swing lasts 0.3 of the tween. The phase makes the sine -1 at t = 1, so the curve lands
    // on 1.
    case Easing::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Easing::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Easing::InOutElastic: {
        // At t = 0.5 the sine is -1, so both branches give 0.5 and join without a jump.
        float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
        return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : (std::exp2(-20 * t + 10) * s) / 2 + 1;
    }
    // Bouncing in is bouncing out with time and value reversed; the InOut form fits one of each
    // into half the time and height.
    case Easing::InBounce: return 1 - OutBounce(1 - t);
    case Easing::OutBounce: return OutBounce(t);
    case Easing::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // An Easing value without a case moves linearly, so a new enumerator needs a formula above as
    // well as a name in ToString.
    return t;
}

} // namespace

float Evaluate(Easing easing, float t) {
    if (!(t > 0)) return 0; // also NaN
    // Returning exactly 1 lets a finished tween land on its target without rounding error from the
    // formulas.
    if (t >= 1) return 1;
    return Eval(easing, t);
}

// Returns string literals, so the pointer stays valid and needs no freeing.
const char* ToString(Easing e) {
    switch (e) {
    case Easing::Linear: return "Linear";
    case Easing::InSine: return "InSine";
    case Easing::OutSine: return "OutSine";
    case Easing::InOutSine: return "InOutSine";
    case Easing::InQuad: return "InQuad";
    case Easing::OutQuad: return "OutQuad";
    case Easing::InOutQuad: return "InOutQuad";
    case Easing::InCubic: return "InCubic";
    case Easing::OutCubic: return "OutCubic";
    case Easing::InOutCubic: return "InOutCubic";
    case Easing::InQuart: return "InQuart";
    case Easing::OutQuart: return "OutQuart";
    case Easing::InOutQuart: return "InOutQuart";
    case Easing::InQuint: return "InQuint";
    case Easing::OutQuint: return "OutQuint";
    case Easing::InOutQuint: return "InOutQuint";
    case Easing::InExpo: return "InExpo";
    case Easing::OutExpo: return "OutExpo";
    case Easing::InOutExpo: return "InOutExpo";
    case Easing::InCirc: return "InCirc";
    case Easing::OutCirc: return "OutCirc";
    case Easing::InOutCirc: return "InOutCirc";
    case Easing::InBack: return "InBack";
    case Easing::OutBack: return "OutBack";
    case Easing::InOutBack: return "InOutBack";
    case Easing::InElastic: return "InElastic";
    case Easing::OutElastic: return "OutElastic";
    case Easing::InOutElastic: return "InOutElastic";
    case Easing::InBounce: return "InBounce";
    case Easing::OutBounce: return "OutBounce";
    case Easing::InOutBounce: return "InOutBounce";
    }
    return "?";
}

} // namespace tween
