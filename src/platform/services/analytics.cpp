/*
 * Holds the one analytics backend of the process and passes each named event through it: into a
 * bounded record in memory, as a JSON line to the current sink, then to the listener. An event
 * without a name stops at a log line and reaches none of them.
 */
#include "platform/services/analytics.h"

#include <cmath>

#include "platform/core/listener.h"
#include "platform/core/log.h"
#include "platform/services/mobile_analytics.h"
#include "platform/services/social_app_events.h"

namespace sb {

namespace {

struct Backend {
    std::unique_ptr<AnalyticsSink> sink = MakeMemoryAnalyticsSink();
    std::vector<AnalyticsEvent> record;
    Listener<const AnalyticsEvent&> listener;
};

Backend& TheBackend() {
    static Backend backend;
    return backend;
}

// Only floats can fail the test; integer and text parameters are passed over.
bool HasNonFiniteNumber(const AnalyticsEvent& event) {
    if (event.value && !std::isfinite(*event.value)) return true;
    for (const auto& [key, value] : event.params)
        if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) return true;
    return false;
}

}  // namespace

// The sink is never null, which is what lets CurrentAnalyticsSink and the writer use it unchecked.
void UseAnalyticsSink(std::unique_ptr<AnalyticsSink> sink) {
    TheBackend().sink = sink ? std::move(sink) : MakeMemoryAnalyticsSink();
}

AnalyticsSink& CurrentAnalyticsSink() { return *TheBackend().sink; }

// This is the live record, not a copy: a later write may move or drop its elements.
const std::vector<AnalyticsEvent>& RecordedAnalytics() { return TheBackend().record; }

void SetAnalyticsListener(std::function<void(const AnalyticsEvent&)> listener) {
    TheBackend().listener.Set(std::move(listener));
}

void ResetAnalytics() {
    SocialAppEvents::Get().Reset();
    MobileAnalytics::SharedClient().Reset();
    // Cleared last, so that anything the resets above might write goes too.
    TheBackend().record.clear();
}

void WriteAnalyticsEvent(AnalyticsEvent event) {
    if (event.name.empty()) {
        Log(std::string("analytics: an event without a name was not sent (") +
            std::string(AnalyticsSdkName(event.sdk)) + " SDK)");
        return;
    }
    if (HasNonFiniteNumber(event))
        Log("analytics: event " + event.name + " carries a number that is not finite; it is written as null");
    Backend& backend = TheBackend();
    const std::string line = AnalyticsEventJson(event);
    // At 1024 events the oldest 512 go, so the record holds 513 after this write.
    if (backend.record.size() >= kAnalyticsRecordLimit)
        backend.record.erase(backend.record.begin(), backend.record.begin() + kAnalyticsRecordLimit / 2);
    backend.record.push_back(event);
    backend.sink->Write(line);
    // The listener gets our own copy: it may write events itself, which can move the record.
    backend.listener.Tell(event);
}

}  // namespace sb
