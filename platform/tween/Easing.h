#pragma once
// Easing curves: map a tween's linear progress (0 to 1) to the eased progress.
#include <array>

namespace tween {

enum class Easing {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The easing of every tween that does not choose one.
inline constexpr Easing kDefaultEasing = Easing::OutQuad;

// Every easing, in declaration order.
inline constexpr std::array<Easing, 31> kAllEasings = {
    Easing::Linear,
    Easing::InSine, Easing::OutSine, Easing::InOutSine,
    Easing::InQuad, Easing::OutQuad, Easing::InOutQuad,
    Easing::InCubic, Easing::OutCubic, Easing::InOutCubic,
    Easing::InQuart, Easing::OutQuart, Easing::InOutQuart,
    Easing::InQuint, Easing::OutQuint, Easing::InOutQuint,
    Easing::InExpo, Easing::OutExpo, Easing::InOutExpo,
    Easing::InCirc, Easing::OutCirc, Easing::InOutCirc,
    Easing::InBack, Easing::OutBack, Easing::InOutBack,
    Easing::InElastic, Easing::OutElastic, Easing::InOutElastic,
    Easing::InBounce, Easing::OutBounce, Easing::InOutBounce,
};

// Eased progress for linear progress `t` (clamped to 0..1). Back and Elastic overshoot
// 0..1 on the way; every curve starts at exactly 0 and ends at exactly 1.
float Evaluate(Easing easing, float t);

const char* ToString(Easing easing);

} // namespace tween
