#pragma once
#include <string_view>

namespace lumo {

// Named easing curves. Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between,
// the Flash family blinks between start and end before settling on the end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// What a tween uses when nobody names an ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress t in [0, 1] (clamped) through the curve. param tunes the curves that take one: the
// overshoot of Back (default 1.70158), the period of Elastic (default 0.3) and the number of
// flashes of the Flash family (default 2: end, start, end); a param of 0 or less, or NaN, means the default.
float EaseValue(Ease ease, float t, float param = 0.0f);

// "OutQuad" -> Ease::OutQuad, case-insensitive; an unknown or empty name gives the fallback.
Ease EaseFromName(std::string_view name, Ease fallback = kDefaultEase);
// The curve's name as EaseFromName reads it.
const char* EaseName(Ease ease);
// Number of curves, for walking every one of them.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

}  // namespace lumo
