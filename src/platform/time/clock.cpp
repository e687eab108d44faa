/*
 * Turns each frame's real duration into real and game time, with setters that refuse values the
 * sums could not bear.
 */
#include "platform/time/clock.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace sb {

void Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log("time scale " + std::to_string(scale) + " refused: it must be a finite value of 0 or more");
        return;
    }
    if (scale == timeScale_) return;
    // Stored before the listener runs, so the listener reads the new scale from the clock.
    timeScale_ = scale;
    if (onTimeScale_) onTimeScale_(scale);
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log("fixed step " + std::to_string(seconds) + " refused: it must be a positive number of seconds");
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Clock::BeginFrame(float realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    if (realSeconds > kMaxFrameSeconds) realSeconds = kMaxFrameSeconds;
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    // A stall of 0.25 s at scale 0.5 adds 0.1 s of real time and 0.05 s of game time.
    deltaTime_ = realSeconds * timeScale_;
    realTime_ += realSeconds;
    gameTime_ += deltaTime_;
}

}  // namespace sb
