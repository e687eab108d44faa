#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sb {

/// The three strengths of a haptic pulse.
enum class HapticImpact { Light, Medium, Heavy };

/// "light", "medium" or "heavy".
std::string_view HapticImpactName(HapticImpact impact);

/// How a haptic request is to be played.
struct HapticSettings {
    /// Play a plain vibration where the device has no haptic engine. The browser build vibrates
    /// either way: a page's vibration is the only haptic it can reach, so it stands for the engine.
    bool fallBackToVibration = false;
    /// Also rumble a connected game controller.
    bool rumbleController = true;
    /// Which controller to rumble; -1 is every connected one.
    int controllerId = -1;
};

struct HapticRequest {
    HapticImpact impact = HapticImpact::Light;
    HapticSettings settings;
};

/// Asks for one haptic pulse. Every request is recorded, played on the platform's haptic device
/// (SetHapticDevice: in the browser a short vibration and a controller rumble, where the browser
/// offers them; nothing elsewhere) and told to the listener.
void RequestHaptic(HapticImpact impact, HapticSettings settings = {});

/// The requests made so far, oldest first. It holds at most kHapticRecordLimit: when full, the
/// older half goes.
const std::vector<HapticRequest>& HapticRecord();
void ClearHapticRecord();
inline constexpr size_t kHapticRecordLimit = 1024;

/// One listener hears every request as it is made (the headless runner prints them). An empty
/// function removes it.
void SetHapticListener(std::function<void(const HapticRequest&)> listener);

}  // namespace sb
