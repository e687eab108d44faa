/*
 * Keeps one factor for the whole process and tells a single listener of accepted changes;
 * TweenSystem::Update reads it once, before its loop.
 */
#include "platform/tween/tween_speed.h"

#include <cmath>
#include <string>

#include "platform/core/listener.h"
#include "platform/core/log.h"

namespace sb {

namespace {
float factor = 1;

Listener<float>& SpeedListener() {
    static Listener<float> listener;
    return listener;
}
}  // namespace

float TweenSpeed() { return factor; }

void SetTweenSpeed(float value) {
    if (!std::isfinite(value) || value < 0) {
        Log("tween speed " + std::to_string(value) + " refused: it must be a finite value of 0 or more");
        return;
    }
    if (value == factor) return;
    // Stored before the listener is told, so a listener that calls TweenSpeed() gets the new
    // value.
    factor = value;
    SpeedListener().Tell(value);
}

void SetTweenSpeedListener(std::function<void(float)> listener) { SpeedListener().Set(std::move(listener)); }

}  // namespace sb
