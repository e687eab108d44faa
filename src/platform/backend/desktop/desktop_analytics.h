#pragma once

#include <memory>

#include "platform/services/analytics_sink.h"

namespace sb {

/// `analytics.jsonl` in the user data folder; memory (with a log line) when there is none.
std::unique_ptr<AnalyticsSink> MakeDesktopAnalyticsSink();

}  // namespace sb
