/*
 * Maps a tween's progress to an eased fraction, and curve names to enum values and back. EaseValue
 * settles the two ends, chooses between param and the curve's default, then computes the curve in
 * one switch; bounce, elastic and flash come from the helpers above it. Several In curves are the
 * Out curve mirrored as 1 - f(1 - t), and several InOut curves join two half-size copies at 0.5.
 * Both name lookups read kNames, so a new curve needs an enum value, a case and a table row.
 * Nothing here keeps state between calls.
 */
#include "platform/tween/ease.h"

#include <cctype>
#include <cmath>

namespace lumo {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Expects t from 0 to 1. The hops meet at 1/d, 2/d and 2.5/d, about 0.364, 0.727 and 0.909, and
// the curve touches 1 at each of these joints.
float OutBounceCurve(float t) {
    // Four parabolic hops, each lower than the last, landing exactly on 1.
    const float n = 7.5625f;
    // n is d squared, so the first parabola reaches exactly 1 at t = 1/d.
    const float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Centres the parabola on the middle of its hop, where it is lowest at 0.75. Half a hop
        // away it adds n * (0.5/d)^2 = 0.25 and is back at 1. The later hops work the same way
        // with smaller dips.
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

// A sine that fades around 1. The quarter-period shift makes the sine -1 at t = 0, so the curve
// starts at 0. At t = 1 the fading factor is still 2^-10, about 0.001, hence the explicit end
// value. period must be above 0, which EaseValue ensures.
float OutElasticCurve(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * kPiF) / period) + 1.0f;
}

// A triangle wave between 0 and 1 that reaches 1 `flashes` times and ends there. shape bends each
// stroke: 0 straight, 1 decelerating (out), -1 accelerating (in), 2 both (in-out).
float FlashCurve(float t, float flashes, int shape) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    int n = static_cast<int>(std::lround(flashes));
    // A count such as 0.4 rounds to 0; at least one stroke is needed to reach the end.
    if (n < 1) n = 1;
    // n flashes take n rises and n - 1 falls. Two flashes make 3 strokes: t = 0.5 gives phase 1.5,
    // halfway down the falling stroke 1.
    int strokes = 2 * n - 1;
    float phase = t * static_cast<float>(strokes);
    int i = static_cast<int>(phase);
    // Rounding can lift phase to strokes just before t = 1, and without this the curve would begin
    // one more fall from the end value.
    if (i >= strokes) return 1.0f;
    float f = phase - static_cast<float>(i);
    // Bends the position within the stroke: 0.5 becomes 0.75 for shape 1, 0.25 for shape -1 and
    // stays 0.5 for shape 2.
    switch (shape) {
        case 1:
            f = 1.0f - (1.0f - f) * (1.0f - f);
            break;
        case -1:
            f = f * f;
            break;
        case 2:
            f = f < 0.5f ? 2.0f * f * f : 1.0f - 2.0f * (1.0f - f) * (1.0f - f);
            break;
        default:
            break;
    }
    // Even strokes rise and odd ones fall. The fall flips the bent value, so each stroke starts
    // where the last one ended.
    return (i % 2 == 0) ? f : 1.0f - f;
}

struct Named {
    Ease ease;
    const char* name;
};
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
};

// A string_view need not end in a zero byte, so both ends are tested. "Out" against "OutQuad"
// stops at i = 3 with 'Q' left in b and does not match.
bool SameName(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

}  // namespace

float EaseValue(Ease ease, float t, float param) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    bool custom = param > 0.0f && std::isfinite(param);
    const float back = custom ? param : 1.70158f;
    const float period = custom ? param : 0.3f;
    // Two flashes: a closing popup blinks once on its way out instead of flickering.
    const float flashes = custom ? param : 2.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPiF / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25
            // / 2 = 0.875. The cubic, quart and quint versions follow the same pattern.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        // Rescaled so the curve meets 0 and 1 exactly instead of leaving a 0.001 step.
        case Ease::InExpo:
            // 1023 is 2^10 - 1, the height of the curve once it is moved down to start at 0.
            return (std::pow(2.0f, 10.0f * t) - 1.0f) / 1023.0f;
        case Ease::OutExpo:
            return 1.0f - (std::pow(2.0f, 10.0f * (1.0f - t)) - 1.0f) / 1023.0f;
        case Ease::InOutExpo:
            // Calls itself one level deep with t stretched to a full curve. At t = 0.5 the second
            // branch starts from 0.5 + 0, where the first one arrives.
            return t < 0.5f ? EaseValue(Ease::InExpo, 2.0f * t) / 2.0f
                            : 0.5f + EaseValue(Ease::OutExpo, 2.0f * t - 1.0f) / 2.0f;
        case Ease::InBack:
            // Negative while t is below back / (back + 1), about 0.63 by default, with its lowest
            // point near -0.1 at t = 0.42.
            return (back + 1.0f) * t * t * t - back * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this the mirror of InBack, overshooting 1 before it
            // settles.
            float u = t - 1.0f;
            return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the overshoot. The larger
            // factor, about 2.595 by default, keeps the dip near 0.1 as in InBack.
            float c = back * 1.525f;
            if (t < 0.5f) return (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
            return (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return 1.0f - OutElasticCurve(1.0f - t, period);
        case Ease::OutElastic:
            return OutElasticCurve(t, period);
        case Ease::InOutElastic:
            return t < 0.5f ? (1.0f - OutElasticCurve(1.0f - 2.0f * t, period)) / 2.0f
                            : 0.5f + OutElasticCurve(2.0f * t - 1.0f, period) / 2.0f;
        case Ease::InBounce:
            return 1.0f - OutBounceCurve(1.0f - t);
        case Ease::OutBounce:
            return OutBounceCurve(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounceCurve(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounceCurve(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return FlashCurve(t, flashes, 0);
        case Ease::InFlash:
            return FlashCurve(t, flashes, -1);
        case Ease::OutFlash:
            return FlashCurve(t, flashes, 1);
        case Ease::InOutFlash:
            return FlashCurve(t, flashes, 2);
    }
    // Reached only by a value outside the enum, such as one cast from an integer, which then
    // behaves as Linear.
    return t;
}

Ease EaseFromName(std::string_view name, Ease fallback) {
    for (const Named& n : kNames)
        if (SameName(name, n.name)) return n.ease;
    return fallback;
}

// Returns string literals, so the pointer stays valid and must not be freed. "Unknown" is not in
// the table and does not read back as a curve.
const char* EaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Unknown";
}

}  // namespace lumo
