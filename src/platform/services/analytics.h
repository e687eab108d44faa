#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/analytics_event.h"
#include "platform/services/analytics_sink.h"

namespace sb {

/// Picks where every analytics event's JSON line goes from now on (the app calls it once with
/// MakePlatformAnalyticsSink()); nullptr means memory only, which is also where a process starts.
void UseAnalyticsSink(std::unique_ptr<AnalyticsSink> sink);
AnalyticsSink& CurrentAnalyticsSink();

/// Every event written so far, oldest first, whatever the sink. It holds at most
/// kAnalyticsRecordLimit: when full, the older half goes.
const std::vector<AnalyticsEvent>& RecordedAnalytics();
inline constexpr size_t kAnalyticsRecordLimit = 1024;

/// One listener hears every event as it is written (the headless runner prints them). An empty
/// function removes it.
void SetAnalyticsListener(std::function<void(const AnalyticsEvent&)> listener);

/// Both SDKs as a fresh process has them (the social one not initialised, nothing buffered) and an
/// empty record. The sink and the listener stay.
void ResetAnalytics();

/// Writes one event: the record, the sink, then the listener. The SDKs call it; an event without a
/// name is refused with a log line.
void WriteAnalyticsEvent(AnalyticsEvent event);

}  // namespace sb
