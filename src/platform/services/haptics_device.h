#pragma once

#include "platform/services/haptics.h"

namespace sb {

/// Plays a request on this build's hardware: the browser's vibration and gamepad rumble on the
/// web, nothing on the desktop.
void PlayHapticOnDevice(const HapticRequest& request);

/// How long the browser vibrates for each strength, in milliseconds.
int HapticVibrationMilliseconds(HapticImpact impact);

}  // namespace sb
