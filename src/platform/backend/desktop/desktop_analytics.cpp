/*
 * Chooses where analytics events go: a file when UserDataFolder finds a place for it, otherwise a
 * sink in memory, so callers need no separate case.
 */
#include "platform/backend/desktop/desktop_analytics.h"

#include "platform/backend/desktop/data_folder.h"
#include "platform/core/log.h"

namespace sb {

std::unique_ptr<AnalyticsSink> MakeDesktopAnalyticsSink() {
    if (auto folder = UserDataFolder()) return MakeFileAnalyticsSink(*folder / "analytics.jsonl");
    Log("analytics: neither XDG_DATA_HOME nor HOME is set; events are kept in memory only for this run");
    return MakeMemoryAnalyticsSink();
}

}  // namespace sb
