/*
 * Turns the headless runner's command line into a RunnerOptions. ReadCommandOptions first splits
 * the words into flag and value pairs using the two tables of flags, then a loop converts each
 * value and stops at the first bad one. Checks that involve two flags wait until the loop is done.
 * A failure returns nothing, with the reason left in the error string for the caller to show.
 */
#include "platform/backend/headless/runner_options.h"

#include "platform/backend/shared/command_line.h"
#include "platform/backend/shared/tap_file.h"

namespace sb {

// The text is written by hand, apart from the tables and the parser: a new flag needs a line here,
// an entry in kOptions or kSwitches, and a branch in ParseRunnerOptions.
const char* const kRunnerUsage =
    "usage: stillblade-headless [--scene NAME] [--level N] [--taps FILE] [--press NAME@TIME]... [--seed N]\n"
    "                           [--prefs FILE] [--seconds S] [--shot FRAME:FILE.png]... [--size WxH]\n"
    "                           [--levels DIR] [--bot [--bot-miss P]]\n"
    "  --scene NAME   the scene to play: road (default), demo\n"
    "  --level N      the stored level number to start with (1 or more)\n"
    "  --taps FILE    scripted taps, one a line: a real time in seconds, or 'frame N'; a line\n"
    "                 'TIME press NAME' (or 'frame N press NAME') presses a button as --press does\n"
    "  --press NAME@TIME\n"
    "                 tap the middle of the active button on the active object named NAME, at TIME:\n"
    "                 a real time in seconds (NextLevelButton@2.5) or a frame (NextLevelButton@frame150);\n"
    "                 repeatable, beside the taps. Each press prints a \"press\" line, with \"found\":false\n"
    "                 (and nothing tapped) when no such button is there on that frame\n"
    "  --seed N       seed of the random source (default 1)\n"
    "  --prefs FILE   start from, and save to, this preference file (default: in memory)\n"
    "  --seconds S    stop after S seconds of real time (default 10)\n"
    "  --shot FRAME:FILE.png\n"
    "                 draw frame FRAME offscreen and write it to FILE.png (repeatable; 0 is the scene as loaded)\n"
    "  --size WxH     the screen's size in pixels, and the screenshots' (default 540x960)\n"
    "  --bot          the bot plays: it starts the run, throws at enemies and the boss (never with a\n"
    "                 hostage on the line), dashes in dash jumps, and presses the next-level and retry\n"
    "                 buttons, level after level, through the same taps a player makes; the road's\n"
    "                 default start tap is left to it\n"
    "  --bot-miss P   with --bot: let a share P (0 to 1) of its throws and dashes go by, drawn from --seed\n"
    "  --levels DIR   read the level files (NN-name.json) from DIR instead of the built-in ones\n"
    "The last line is the result: the outcome of the level played when the run stopped (each scene load,\n"
    "a retry or the next level, starts a new attempt, \"running\" until it ends), the stored level,\n"
    "and the kills and the money they earned over the whole run.\n";

namespace {

// Flags that take a value. One added here without its own branch in ParseRunnerOptions would fall
// through to the last else and be read as a size.
constexpr const char* kOptions[] = {"--scene",   "--level", "--taps", "--press",  "--seed",    "--prefs",
                                    "--seconds", "--shot",  "--size", "--levels", "--bot-miss"};
// Flags that stand alone, handed to ReadCommandOptions separately so that it does not look for a
// value after them.
constexpr const char* kSwitches[] = {"--bot"};

// "400:night.png": a frame number, a colon, a file name ending in .png.
std::optional<FrameShot> Shot(const std::string& text) {
    // The first colon splits the text, so the file name may hold further colons.
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto frame = WholeNumber(text.substr(0, colon));
    std::string file = text.substr(colon + 1);
    // The length must exceed 4, so a bare .png with no name before it is refused.
    const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
    // Frame 0 is accepted, as it stands for the scene as loaded. The sign is checked before the
    // cast below, which would turn a negative number into a huge frame.
    if (!frame || *frame < 0 || *frame > 100000000 || !png) return std::nullopt;
    return FrameShot{static_cast<uint64_t>(*frame), std::move(file)};
}

}  // namespace

std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args, std::string& error) {
    // When this gives nothing, the error is passed on just as the reader left it.
    const auto given = ReadCommandOptions(args, kOptions, error, kSwitches);
    if (!given) return std::nullopt;
    RunnerOptions options;
    for (const auto& [flag, value] : *given) {
        // The single-value flags assign their field, while --press and --shot append to a list,
        // which is what makes those two repeatable.
        if (flag == "--bot") {
            options.bot = true;
        } else if (flag == "--bot-miss") {
            const auto miss = ReadBotMissOption(value, error);
            if (!miss) return std::nullopt;
            options.botMiss = *miss;
        } else if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--level") {
            const auto level = ReadLevelOption(value, error);
            if (!level) return std::nullopt;
            options.level = *level;
        } else if (flag == "--taps") {
            options.taps = ReadTapFile(value, error);
            if (!options.taps) return std::nullopt;
        } else if (flag == "--press") {
            auto press = ParsePress(value, error);
            // ParsePress leaves its reason in error, and the flag's name is put in front of it.
            // The comma runs the assignment first and then returns nullopt; the same form is used
            // for the other messages built here.
            if (!press) return error = "--press: " + error, std::nullopt;
            options.presses.push_back(std::move(*press));
        } else if (flag == "--seed") {
            const auto n = WholeNumber(value);
            // The bounds are those of a uint32_t and are checked on the wider number, because the
            // cast below would wrap: 4294967296 would silently become seed 0.
            if (!n || *n < 0 || *n > 0xffffffffLL)
                return error = "--seed must be a whole number from 0 to 4294967295", std::nullopt;
            options.seed = static_cast<uint32_t>(*n);
        } else if (flag == "--prefs") {
            auto prefs = ReadPrefsOption(value, error);
            if (!prefs) return std::nullopt;
            options.prefs = std::move(*prefs);
        } else if (flag == "--seconds") {
            const auto seconds = ReadSecondsOption(value, error);
            if (!seconds) return std::nullopt;
            options.seconds = *seconds;
        } else if (flag == "--shot") {
            auto shot = Shot(value);
            if (!shot)
                return error = "--shot must be FRAME:FILE.png (a frame number from 0), not '" + value + "'",
                       std::nullopt;
            options.shots.push_back(std::move(*shot));
        } else if (flag == "--levels") {
            auto levels = ReadLevelsOption(value, error);
            if (!levels) return std::nullopt;
            options.levels = std::move(*levels);
        } else {
            // This last branch is --size, the one flag in the two tables not tested by name above.
            const auto size = ReadSizeOption(value, error);
            if (!size) return std::nullopt;
            options.size = *size;
        }
    }
    // Checked after the loop so that the order of the flags does not matter: --bot-miss 0.2 --bot
    // is accepted just like --bot --bot-miss 0.2.
    if (options.botMiss && !options.bot) return error = "--bot-miss is for the bot: give --bot too", std::nullopt;
    return options;
}

}  // namespace sb
