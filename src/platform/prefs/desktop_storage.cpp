/*
 * Picks where a desktop run keeps its preferences: a file under the first usable base folder, or
 * memory when there is none.
 */
#include <cstdlib>

#include "platform/prefs/prefs_log.h"
#include "platform/prefs/storage.h"

namespace sb {

namespace {
// A variable set to an empty string counts as unset, so the caller moves on to its next choice
// instead of building a path from nothing.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::optional<std::filesystem::path> DesktopPrefsPath() {
    // The XDG rules say to ignore a relative XDG_DATA_HOME.
    if (const char* data = NonEmptyEnv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "stillblade" / "prefs.json";
    if (const char* home = NonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "stillblade" / "prefs.json";
    return std::nullopt;
}

std::unique_ptr<PrefsStorage> MakeDesktopStorage() {
    if (auto path = DesktopPrefsPath()) return MakeFileStorage(std::move(*path));
    LogPrefs("neither XDG_DATA_HOME nor HOME is set: preferences are kept in memory for this run only");
    return MakeMemoryStorage();
}

}  // namespace sb
