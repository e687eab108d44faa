/*
 * Maps a tween's progress to its eased value, with one formula for each curve. Evaluate settles
 * both ends first, so the formulas and helpers see only values strictly between 0 and 1 and need
 * not be exact at the ends. It uses the shape as given: defaults for Back, Elastic and Flash come
 * from DefaultShape, which the two-argument overload applies, although Elastic replaces unusable
 * values by itself.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"

namespace sb {

namespace {

// With this value InBack dips to about -0.1, near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;  // the two halves share one longer wobble

float Pow2(float x) { return Exp2(x); }

// Four parabolas of equal steepness that meet at 1. As n is d squared, the first arrives there at
// t = 1/d, about 0.364.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Centres t on this arc. Its edges lie 0.5/d away, where n * t * t is 0.25, so it climbs
        // from 0.75 to 1 on both sides.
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

// Elastic in, for amplitude a and period p: a decaying sine that ends by snapping to 1.
float InElastic(float t, float a, float p) {
    // Asin(1 / a) exists only for a of 1 or more; this also keeps an overshoot of 0 from dividing
    // by zero.
    if (a < 1) a = 1;
    // The phase shift that makes the sine -1/a at t = 1, so that the whole product comes to 1. For
    // a = 1 and p = 0.3 it is 0.075.
    const float s = p / (2 * kPi) * Asin(1 / a);
    return -(a * Pow2(10 * (t - 1)) * Sin((t - 1 - s) * (2 * kPi) / p));
}

float OutElastic(float t, float a, float p) {
    if (a < 1) a = 1;
    const float s = p / (2 * kPi) * Asin(1 / a);
    // The same shift makes this 0 at t = 0. Toward t = 1 the wobble shrinks to a/1024, and
    // Evaluate supplies the exact end.
    return a * Pow2(-10 * t) * Sin((t - s) * (2 * kPi) / p) + 1;
}

// Flashes: the value follows a base curve (t, t², 1-(1-t)², or both halves) and blinks over to the
// end value `count` times on the way; period > 0 makes the blinks fade toward the end, period < 0
// makes them grow, 0 keeps them full. No flashes leave the bare base curve.
float Flashes(float base, float t, EaseShape shape) {
    const float count = std::round(shape.overshoot);
    // Written as a negation so that a NaN count also falls back to the base curve.
    if (!(count >= 1)) return base;
    const float period = Clamp(shape.period, -1.0f, 1.0f);
    // Period 1 gives 1 - t, fading to nothing; period -1 gives t, growing from nothing.
    const float decay = period >= 0 ? 1 - period * t : 1 + period * (1 - t);
    // With count 2 and no fading, the value touches 1 at t = 0.25 and t = 0.75.
    return base + (1 - base) * std::fabs(Sin(count * kPi * t)) * decay;
}

float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2; }

}  // namespace

EaseShape DefaultShape(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: return {kBackOvershoot, 0};
        case Ease::InElastic:
        case Ease::OutElastic: return {1, kElasticPeriod};
        case Ease::InOutElastic: return {1, kElasticInOutPeriod};
        // The Flash family lands here too: zero flashes, so without a shape of its own it follows
        // the bare base curve.
        default: return {};
    }
}

float Evaluate(Ease ease, float t, EaseShape shape) {
    // The ends are exact for every curve, so a tween lands on its end value to the bit.
    if (!(t > 0)) return 0;
    // NaN has already left through the test above, which is false for it before the negation.
    if (t >= 1) return 1;
    // Out curves are In curves run backwards: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - Cos(t * kPi / 2);
        case Ease::OutSine: return Sin(t * kPi / 2);
        case Ease::InOutSine: return -(Cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - u * u;
        case Ease::InOutQuad: return InOutQuad(t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - u * u * u;
        // The factor 4 is 2 cubed, halved: each half runs at double speed and half height, and
        // both give 0.5 in the middle.
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - u * u * u * u * u;
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
        case Ease::InExpo: return Pow2(10 * t - 10);
        case Ease::OutExpo: return 1 - Pow2(-10 * t);
        case Ease::InOutExpo: return t < 0.5f ? Pow2(20 * t - 10) / 2 : (2 - Pow2(10 - 20 * t)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - u * u);
        case Ease::InOutCirc: return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - 4 * u * u) + 1) / 2;
        // A period of 0 or less takes the default, as the formula divides by it.
        case Ease::InElastic: return InElastic(t, shape.overshoot, shape.period > 0 ? shape.period : kElasticPeriod);
        case Ease::OutElastic: return OutElastic(t, shape.overshoot, shape.period > 0 ? shape.period : kElasticPeriod);
        case Ease::InOutElastic: {
            const float p = shape.period > 0 ? shape.period : kElasticInOutPeriod;
            return t < 0.5f ? InElastic(2 * t, shape.overshoot, p) / 2
                            : (OutElastic(2 * t - 1, shape.overshoot, p) + 1) / 2;
        }
        case Ease::InBack: {
            const float s = shape.overshoot;
            return (s + 1) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            const float s = shape.overshoot;
            return 1 - ((s + 1) * u * u * u - s * u * u);
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the larger factor keeps the swing at about 0.1
            // for the default overshoot.
            const float s = shape.overshoot * 1.525f;
            const float a = 2 * t;
            if (a < 1) return a * a * ((s + 1) * a - s) / 2;
            // b runs from -1 to 0 over the second half; at -1 the formula gives 0.5, where the
            // first half ended.
            const float b = a - 2;
            return (b * b * ((s + 1) * b + s) + 2) / 2;
        }
        // Flipped in both time and value, so the small bounces come first.
        case Ease::InBounce: return 1 - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash: return Flashes(t, t, shape);
        case Ease::InFlash: return Flashes(t * t, t, shape);
        case Ease::OutFlash: return Flashes(1 - u * u, t, shape);
        case Ease::InOutFlash: return Flashes(InOutQuad(t), t, shape);
        case Ease::Count: break;
    }
    // Count and values outside the enum behave as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match its declaration; the assertion below
    // checks only the number of names.
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
    };
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(Ease::Count));
    const auto i = static_cast<size_t>(ease);
    return i < static_cast<size_t>(Ease::Count) ? names[i] : "?";
}

}  // namespace sb
