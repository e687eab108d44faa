#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/platform.h"
#include "platform/backend/shared/tap_script.h"

namespace sb {

/// The desktop program's command line, read and checked before a window opens.
struct DesktopOptions {
    std::string scene = "road";
    std::optional<int> level;       // the stored level number to start with
    std::optional<TapScript> taps;  // from --taps FILE, already read; played beside the mouse
    std::optional<std::string> tapsFile;
    std::optional<std::string> prefs;   // instead of the file in the data folder
    SurfaceSize size{540, 960};         // the window, portrait
    std::optional<double> seconds;      // quit after this much real time (scripted runs)
    std::optional<std::string> levels;  // the folder of level files, instead of the built-in ones
    bool bot = false;                   // the bot plays in the window
    std::optional<double> botMiss;      // the share of its throws and dashes it lets go
};

/// The desktop program's usage text, one option a line.
extern const char* const kDesktopUsage;

/// The options in `args` (the words after the program's name; "--flag value" or "--flag=value").
/// Nothing with `error` empty when help was asked for; nothing with `error` naming the option or
/// the file when the command line cannot be played.
std::optional<DesktopOptions> ParseDesktopOptions(const std::vector<std::string>& args, std::string& error);

/// The headless runner's words for the same run, for a machine with no display. The window's size
/// stays behind: a run without a window has nothing to show at it.
std::vector<std::string> HeadlessArguments(const DesktopOptions& options);

}  // namespace sb
