#pragma once

#include <memory>

#include "platform/services/analytics_sink.h"

namespace sb {

/// Each line goes to the browser's console.
std::unique_ptr<AnalyticsSink> MakeConsoleAnalyticsSink();

}  // namespace sb
