#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/platform.h"
#include "platform/backend/shared/tap_script.h"

namespace sb {

/// A screenshot asked for with --shot: the frame (as the lines count them; 0 is the scene as loaded,
/// before any frame) drawn offscreen and written to a PNG file.
struct FrameShot {
    uint64_t frame = 0;
    std::string file;
};

/// The headless runner's command line, read and checked before anything plays.
struct RunnerOptions {
    std::string scene = "road";
    std::optional<int> level;       // the stored level number to start with
    std::optional<TapScript> taps;  // from --taps FILE, already read
    /// From --press NAME@TIME, in the order given; they join the taps (the file's or the default ones).
    std::vector<TapScript::Tap> presses;
    uint32_t seed = 1;
    std::optional<std::string> prefs;
    double seconds = 10;
    /// In the order given; a run with none makes no GL context.
    std::vector<FrameShot> shots;
    /// The screen the game sees, and the screenshots' size.
    SurfaceSize size{540, 960};
    /// --bot: the bot plays; --bot-miss: the share of its throws and dashes it lets go.
    bool bot = false;
    std::optional<double> botMiss;
    /// From --levels DIR: the folder the level files are read from instead of the built-in ones.
    std::optional<std::string> levels;
};

/// The runner's usage text, one option a line.
extern const char* const kRunnerUsage;

/// The options in `args` (the words after the program's name; "--flag value" or "--flag=value").
/// Nothing with `error` empty when help was asked for; nothing with `error` saying what is wrong
/// (naming the option or the file) when the command line cannot be played.
std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace sb
