#pragma once

#include <string_view>
#include <vector>

#include "platform/services/analytics_event.h"

namespace sb {

/// The mobile analytics SDK's client as the game sees it. Reported events wait in a buffer and are
/// written (sdk "mobile") when SendBufferedEvents runs. Our backend sends nothing anywhere.
class MobileAnalytics {
public:
    /// The process-wide client, always active; its buffer outlives scene loads.
    static MobileAnalytics& SharedClient();

    /// Buffers one event. A full buffer (kBufferLimit events) is sent at once, so events are not
    /// held without bound when nobody asks for a send.
    void ReportEvent(std::string_view name, const AnalyticsParams& params = {});
    /// Writes the buffered events, oldest first, and empties the buffer.
    void SendBufferedEvents();

    size_t BufferedCount() const { return buffer_.size(); }
    static constexpr size_t kBufferLimit = 64;

    /// Drops the buffer unsent, as a fresh process has it.
    void Reset() { buffer_.clear(); }

private:
    std::vector<AnalyticsEvent> buffer_;
};

}  // namespace sb
