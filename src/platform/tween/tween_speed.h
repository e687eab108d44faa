#pragma once

#include <functional>

namespace sb {

// The tween layer's own speed factor. It multiplies every tween and delayed call of the layer, the
// real-time ones included, and nothing else (not timed calls, routines, physics or animation). It
// belongs to the process: it survives scene loads and new worlds until the game sets it again.

/// The factor; 1 at start.
float TweenSpeed();
/// 0 freezes every tween; negative or non-finite factors are refused with a log line.
void SetTweenSpeed(float factor);
/// Told of every change of the factor (the headless runner prints them). Empty removes it.
void SetTweenSpeedListener(std::function<void(float)> listener);

}  // namespace sb
