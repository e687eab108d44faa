/*
 * Joins prefix and message first, so the UTF-8 repair covers the whole logged line.
 */
#include "platform/prefs/prefs_log.h"

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/utf8.h"

namespace sb {

void LogPrefs(std::string_view message) { Log(ToValidUtf8(std::string("prefs: ").append(message))); }

}  // namespace sb
