/*
 * Turns the desktop command line into DesktopOptions, and those options back into words for the
 * headless runner. ReadCommandOptions splits the arguments into flags and values using the two
 * tables below, then ParseDesktopOptions hands most values to a reader that checks them. The first
 * refusal ends the parse.
 */
#include "platform/backend/desktop/desktop_options.h"
#include "platform/backend/shared/command_line.h"
#include "platform/backend/shared/tap_file.h"

namespace sb {

const char* const kDesktopUsage =
    "usage: stillblade [--level N] [--prefs FILE] [--taps FILE] [--size WxH] [--scene NAME] [--seconds S]\n"
    "                  [--levels DIR] [--bot [--bot-miss P]]\n"
    "  --level N      the stored level number to start with (1 or more)\n"
    "  --prefs FILE   start from, and save to, this preference file (default: prefs.json in the data folder)\n"
    "  --taps FILE    a scripted run: taps one a line, a real time in seconds or 'frame N', beside the mouse\n"
    "  --size WxH     the window's size (default 540x960)\n"
    "  --scene NAME   the scene to play: road (default), demo\n"
    "  --seconds S    quit after S seconds (default: when the window is closed or Escape pressed)\n"
    "  --bot          watch the bot play, level after level, with the same taps a player makes\n"
    "  --bot-miss P   with --bot: let a share P (0 to 1) of its throws and dashes go by\n"
    "  --levels DIR   read the level files (NN-name.json) from DIR instead of the built-in ones\n"
    "The mouse is the finger and the space bar a tap. Without a display the headless runner plays.\n";

namespace {

// A new option needs an entry here, a branch in ParseDesktopOptions and a line in the usage text,
// and one in HeadlessArguments if the headless run should obey it too.
constexpr const char* kOptions[] = {"--scene", "--level",   "--taps",   "--prefs",
                                    "--size",  "--seconds", "--levels", "--bot-miss"};
// --bot is listed apart from the options above because its presence is all that counts; its branch
// reads no value.
constexpr const char* kSwitches[] = {"--bot"};

}  // namespace

// Each reader is given the caller's error to fill, so nullopt is passed on without adding text.
// Flags that are not given leave the defaults of DesktopOptions in place.
std::optional<DesktopOptions> ParseDesktopOptions(const std::vector<std::string>& args, std::string& error) {
    const auto given = ReadCommandOptions(args, kOptions, error, kSwitches);
    if (!given) return std::nullopt;
    DesktopOptions options;
    for (const auto& [flag, value] : *given) {
        if (flag == "--bot") {
            options.bot = true;
        } else if (flag == "--bot-miss") {
            const auto miss = ReadBotMissOption(value, error);
            if (!miss) return std::nullopt;
            options.botMiss = *miss;
        } else if (flag == "--scene") {
            // The name is taken as it stands; no check of it is made here.
            options.scene = value;
        } else if (flag == "--level") {
            const auto level = ReadLevelOption(value, error);
            if (!level) return std::nullopt;
            options.level = *level;
        } else if (flag == "--taps") {
            options.taps = ReadTapFile(value, error);
            if (!options.taps) return std::nullopt;
            // The path is kept beside the parsed taps because HeadlessArguments has to pass the
            // file on by name.
            options.tapsFile = value;
        } else if (flag == "--prefs") {
            auto prefs = ReadPrefsOption(value, error);
            if (!prefs) return std::nullopt;
            options.prefs = std::move(*prefs);
        } else if (flag == "--size") {
            const auto size = ReadSizeOption(value, error);
            if (!size) return std::nullopt;
            options.size = *size;
        } else if (flag == "--levels") {
            auto levels = ReadLevelsOption(value, error);
            if (!levels) return std::nullopt;
            options.levels = std::move(*levels);
        } else {
            // This branch takes whatever flag is left, which is only --seconds while every other
            // entry of the tables has its own branch above. A new flag without one would be read
            // as a number of seconds.
            const auto seconds = ReadSecondsOption(value, error);
            if (!seconds) return std::nullopt;
            options.seconds = *seconds;
        }
    }
    // Tested after the loop so that the order of the two flags does not matter. The comma
    // expression sets error and then returns nullopt.
    if (options.botMiss && !options.bot) return error = "--bot-miss is for the bot: give --bot too", std::nullopt;
    return options;
}

// Writes the options as flag and value pairs, leaving out those that were not given. The window
// size is not passed on. Numbers go through std::to_string, which writes a floating-point value
// with six decimals: a miss share of 0.25 becomes 0.250000, and anything finer than a millionth is
// rounded away.
std::vector<std::string> HeadlessArguments(const DesktopOptions& options) {
    std::vector<std::string> words{"--scene", options.scene};
    const auto add = [&](const char* flag, const std::string& value) {
        words.push_back(flag);
        words.push_back(value);
    };
    if (options.level) add("--level", std::to_string(*options.level));
    if (options.tapsFile) add("--taps", *options.tapsFile);
    if (options.prefs) add("--prefs", *options.prefs);
    if (options.seconds) add("--seconds", std::to_string(*options.seconds));
    if (options.bot) words.push_back("--bot");
    if (options.botMiss) add("--bot-miss", std::to_string(*options.botMiss));
    if (options.levels) add("--levels", *options.levels);
    return words;
}

}  // namespace sb
