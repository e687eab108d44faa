/*
 * Chooses where the desktop keeps preferences: prefs.json in the user data folder, or memory when
 * UserDataFolder gives no folder, so the caller gets a store either way.
 */
#include "platform/backend/desktop/desktop_storage.h"
#include "platform/backend/desktop/data_folder.h"
#include "platform/prefs/prefs_log.h"
#include "platform/prefs/storage.h"

namespace sb {

std::optional<std::filesystem::path> DesktopPrefsPath() {
    if (auto folder = UserDataFolder()) return *folder / "prefs.json";
    return std::nullopt;
}

std::unique_ptr<PrefsStorage> MakeDesktopStorage() {
    if (auto path = DesktopPrefsPath()) return MakeFileStorage(std::move(*path));
    LogPrefs("neither XDG_DATA_HOME nor HOME is set: preferences are kept in memory for this run only");
    return MakeMemoryStorage();
}

}  // namespace sb
