#pragma once

#include "platform/services/haptics.h"

namespace sb {

/// Plays a request on the hardware of the platform; the platform plugs its own in when it starts
/// (the browser's vibration). Until then, and with nullptr, requests are only recorded and heard.
using HapticDevice = void (*)(const HapticRequest& request);
void SetHapticDevice(HapticDevice device);

/// How long a vibration lasts for each strength, in milliseconds.
int HapticVibrationMilliseconds(HapticImpact impact);
/// How hard a controller rumbles for each strength, from 0 to 1.
double HapticRumbleStrength(HapticImpact impact);

}  // namespace sb
