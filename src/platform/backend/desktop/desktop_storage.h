#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/prefs/storage.h"

namespace sb {

/// The desktop's preference file: prefs.json in the user data folder; nothing when there is none.
std::optional<std::filesystem::path> DesktopPrefsPath();

/// The file at DesktopPrefsPath(), or, with no home folder to put it in, an in-memory store and
/// a log line saying values last this run only.
std::unique_ptr<PrefsStorage> MakeDesktopStorage();

}  // namespace sb
