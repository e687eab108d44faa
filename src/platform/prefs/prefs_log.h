#pragma once

#include <string_view>

namespace sb {

/// One log line from the preference store, prefixed "prefs: " and made valid UTF-8
/// (paths and keys can hold any bytes; the headless runner re-emits log lines as JSON).
void LogPrefs(std::string_view message);

}  // namespace sb
