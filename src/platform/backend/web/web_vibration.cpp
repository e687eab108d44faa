#include <emscripten.h>

#include "platform/backend/platform.h"
#include "platform/services/haptics_device.h"

namespace sb {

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

}  // namespace

void PlatformVibrate(const HapticRequest& request) {
    sb_haptic_vibrate(HapticVibrationMilliseconds(request.impact), HapticRumbleStrength(request.impact),
                      request.settings.rumbleController ? 1 : 0, request.settings.controllerId);
}

}  // namespace sb
