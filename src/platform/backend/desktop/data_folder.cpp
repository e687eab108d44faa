#include "platform/backend/desktop/data_folder.h"

#include <cstdlib>

namespace sb {

namespace {
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::optional<std::filesystem::path> UserDataFolder() {
    // The XDG rules say to ignore a relative XDG_DATA_HOME.
    if (const char* data = NonEmptyEnv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "stillblade";
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / "stillblade";
    return std::nullopt;
}

}  // namespace sb
