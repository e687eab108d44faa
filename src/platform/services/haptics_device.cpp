#include "platform/services/haptics_device.h"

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

double HapticRumbleStrength(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return 0.3;
        case HapticImpact::Medium: return 0.6;
        case HapticImpact::Heavy: return 1.0;
    }
    return 0.3;
}

}  // namespace sb
