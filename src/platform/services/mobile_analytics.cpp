#include "platform/services/mobile_analytics.h"

#include <string>

#include "platform/services/analytics.h"

namespace sb {

MobileAnalytics& MobileAnalytics::SharedClient() {
    static MobileAnalytics client;
    return client;
}

void MobileAnalytics::ReportEvent(std::string_view name, const AnalyticsParams& params) {
    buffer_.push_back({AnalyticsSdk::Mobile, std::string(name), std::nullopt, std::nullopt, params});
    if (buffer_.size() >= kBufferLimit) SendBufferedEvents();
}

void MobileAnalytics::SendBufferedEvents() {
    // A listener may report again while we write; those wait for the next send.
    std::vector<AnalyticsEvent> sending;
    sending.swap(buffer_);
    for (auto& event : sending) WriteAnalyticsEvent(std::move(event));
}

}  // namespace sb
