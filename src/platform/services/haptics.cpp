/*
 * Takes each haptic request through the record, then the plugged-in device, then the listener. All
 * three are function-local statics built at first use, so start-up code elsewhere can plug in a
 * device without depending on the order in which globals are initialised.
 */
#include "platform/services/haptics.h"

#include "platform/core/listener.h"
#include "platform/services/haptics_device.h"

namespace sb {

namespace {

std::vector<HapticRequest>& Record() {
    static std::vector<HapticRequest> record;
    return record;
}

HapticDevice& Device() {
    static HapticDevice device = nullptr;
    return device;
}

Listener<const HapticRequest&>& HapticListener() {
    static Listener<const HapticRequest&> listener;
    return listener;
}

}  // namespace

std::string_view HapticImpactName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return "light";
        case HapticImpact::Medium: return "medium";
        case HapticImpact::Heavy: return "heavy";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "light";
}

void RequestHaptic(HapticImpact impact, HapticSettings settings) {
    const HapticRequest request{impact, settings};
    auto& record = Record();
    // A long session keeps only the latest requests; dropping the older half at once keeps the cost
    // of a request flat.
    if (record.size() >= kHapticRecordLimit) record.erase(record.begin(), record.begin() + kHapticRecordLimit / 2);
    // A full record of 1024 has just been cut to 512, so this makes 513. Recording comes first, so
    // a listener that reads the record finds this request in it.
    record.push_back(request);
    if (HapticDevice device = Device()) device(request);
    HapticListener().Tell(request);
}

const std::vector<HapticRequest>& HapticRecord() { return Record(); }

void ClearHapticRecord() { Record().clear(); }

void SetHapticDevice(HapticDevice device) { Device() = device; }

void SetHapticListener(std::function<void(const HapticRequest&)> listener) {
    HapticListener().Set(std::move(listener));
}

}  // namespace sb
