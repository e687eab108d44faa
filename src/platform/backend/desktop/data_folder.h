#pragma once

#include <filesystem>
#include <optional>

namespace sb {

/// The folder where the desktop build keeps what it writes for the player (preferences, the
/// analytics log): $XDG_DATA_HOME/stillblade, else ~/.local/share/stillblade. Nothing when neither
/// is set. The folder is not created here.
std::optional<std::filesystem::path> UserDataFolder();

}  // namespace sb
