#pragma once

#include <cstdint>

namespace sb {

/// The curves a tween's progress goes through. Every ease maps 0 to exactly 0 and 1 to exactly 1.
enum class Ease : uint8_t {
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
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Count
};

/// The ease of a tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The two shape values some eases take. Back: overshoot is how far it swings past the ends.
/// Elastic: overshoot is the amplitude (1 or more) and period the length of one wobble.
/// Flash family: overshoot is the number of flashes and period (-1 to 1) how they fade.
struct EaseShape {
    float overshoot = 0;
    float period = 0;
};

/// The shape an ease uses when none is given.
EaseShape DefaultShape(Ease ease);

/// The eased value of progress t (clamped to [0, 1]).
float Evaluate(Ease ease, float t, EaseShape shape);
inline float Evaluate(Ease ease, float t) { return Evaluate(ease, t, DefaultShape(ease)); }

/// The ease's name as written in code, e.g. "InOutSine"; "?" for a value outside the list.
const char* EaseName(Ease ease);

}  // namespace sb
