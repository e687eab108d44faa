#include "platform/services/haptics_device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sb {

int HapticVibrationMilliseconds(HapticImpact impact) {
    // Short enough to read as a tap on the hand rather than a buzz; heavier is longer because
    // navigator.vibrate has no strength.
    switch (impact) {
        case HapticImpact::Light: return 10;
        case HapticImpact::Medium: return 20;
        case HapticImpact::Heavy: return 40;
    }
    return 10;
}

#ifdef __EMSCRIPTEN__

namespace {

// The browser's vibration is the only haptic a page can reach, so it plays whatever the fallback
// setting says. Browsers without it get nothing. A refused vibration must not stop the rumble, and
// nothing in here may throw into the caller.
EM_JS(void, sb_haptic_vibrate, (int milliseconds, double strength, int rumble, int controller), {
    if (typeof navigator === "undefined" || !navigator) return;
    try {
        if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
    } catch (e) {
    }
    try {
        if (!rumble || typeof navigator.getGamepads !== "function") return;
        var pads = navigator.getGamepads() || [];
        for (var i = 0; i < pads.length; ++i) {
            var pad = pads[i];
            if (!pad || (controller >= 0 && pad.index !== controller)) continue;
            var actuator = pad.vibrationActuator;
            if (!actuator || typeof actuator.playEffect !== "function") continue;
            var played = actuator.playEffect("dual-rumble", {
                duration : milliseconds,
                strongMagnitude : strength,
                weakMagnitude : strength
            });
            if (played && typeof played.catch === "function") played.catch(function() {});
        }
    } catch (e) {
    }
});

double RumbleStrength(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return 0.3;
        case HapticImpact::Medium: return 0.6;
        case HapticImpact::Heavy: return 1.0;
    }
    return 0.3;
}

}  // namespace

void PlayHapticOnDevice(const HapticRequest& request) {
    sb_haptic_vibrate(HapticVibrationMilliseconds(request.impact), RumbleStrength(request.impact),
                      request.settings.rumbleController ? 1 : 0, request.settings.controllerId);
}

#else

// A desktop window has no haptic hardware to speak of; the request is only recorded.
void PlayHapticOnDevice(const HapticRequest&) {}

#endif

}  // namespace sb
