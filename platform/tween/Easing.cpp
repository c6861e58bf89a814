#include "platform/tween/Easing.h"

#include <cmath>

namespace tween {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double InPower(double t, int n) { return std::pow(t, n); }
double OutPower(double t, int n) { return 1 - std::pow(1 - t, n); }
double InOutPower(double t, int n) {
    return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

double Eval(Easing e, double t) {
    switch (e) {
    case Easing::Linear: return t;
    case Easing::InSine: return 1 - std::cos(t * kPi / 2);
    case Easing::OutSine: return std::sin(t * kPi / 2);
    case Easing::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Easing::InQuad: return InPower(t, 2);
    case Easing::OutQuad: return OutPower(t, 2);
    case Easing::InOutQuad: return InOutPower(t, 2);
    case Easing::InCubic: return InPower(t, 3);
    case Easing::OutCubic: return OutPower(t, 3);
    case Easing::InOutCubic: return InOutPower(t, 3);
    case Easing::InQuart: return InPower(t, 4);
    case Easing::OutQuart: return OutPower(t, 4);
    case Easing::InOutQuart: return InOutPower(t, 4);
    case Easing::InQuint: return InPower(t, 5);
    case Easing::OutQuint: return OutPower(t, 5);
    case Easing::InOutQuint: return InOutPower(t, 5);
    case Easing::InExpo: return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
    case Easing::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Easing::InOutExpo:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Easing::InCirc: return 1 - std::sqrt(1 - t * t);
    case Easing::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Easing::InOutCirc:
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                       : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Easing::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Easing::OutBack: {
        double u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Easing::InOutBack: {
        constexpr double c = kBackInOut;
        return t < 0.5 ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                       : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
    }
    case Easing::InElastic:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
    case Easing::OutElastic:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
    case Easing::InOutElastic: {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
        return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2 : (std::pow(2, -20 * t + 10) * s) / 2 + 1;
    }
    case Easing::InBounce: return 1 - OutBounce(1 - t);
    case Easing::OutBounce: return OutBounce(t);
    case Easing::InOutBounce:
        return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

} // namespace

float Evaluate(Easing easing, float t) {
    if (!(t > 0)) return 0; // also NaN
    if (t >= 1) return 1;
    return static_cast<float>(Eval(easing, t));
}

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
