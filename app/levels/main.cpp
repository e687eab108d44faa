// stillblade-levels: the table of the bot's run and the runs without taps, the check of the level
// files, and the maps and screenshots of the levels.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_check.h"
#include "levels/level_list.h"
#include "levels/level_maps.h"
#include "levels/level_runs.h"
#include "levels/level_shots.h"
#include "levels/level_table.h"

namespace {

constexpr const char* kUsage =
    "usage: stillblade-levels [--levels DIR] [--check | [--maps DIR] [--shots DIR]]\n"
    "  (nothing)      the bot plays every level in a row from a fresh store, then each level is played\n"
    "                 with only the tap that starts it; prints the table and exits 1 unless every row\n"
    "                 is as it should be\n"
    "  --check        reads every level file and prints each problem; exits 1 when one is refused\n"
    "  --maps DIR     writes a top-down map of each level, DIR/level-01.png ...\n"
    "  --shots DIR    the bot plays each level alone; a screenshot of its first slow motion,\n"
    "                 DIR/level-01-shot.png ...; exits 1 when one is missing\n"
    "  --levels DIR   the level files of DIR instead of the built-in ones\n";

// A folder left unset means the option was not given; for `levels` that selects the built-in
// files.
struct Options {
    std::optional<std::string> levels;
    bool check = false;
    std::optional<std::string> maps, shots;
};

// The options, or nothing with `error` saying what is wrong (empty for --help).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the current one as a folder and moves `i` onto it, so the loop
        // does not read it as an option too. A missing or empty folder sets `error` and gives
        // false.
        const auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a folder";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Leaves `error` empty, which is how main tells a request for help from a mistake.
        // Arguments are read in order, so a mistake before --help is reported instead.
        if (arg == "-h" || arg == "--help") return std::nullopt;
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--maps" || arg == "--shots") {
            if (!value(arg == "--maps" ? options.maps : options.shots)) return std::nullopt;
        } else if (arg == "--levels") {
            if (!value(options.levels)) return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order in which the options were given makes no difference.
    if (options.check && (options.maps || options.shots)) {
        error = "--check goes alone (or with --levels)";
        return std::nullopt;
    }
    return options;
}

// Keeps the list's order, which is the order the bot plays in. The runs and screenshots need only
// these facts, while the maps take the whole list.
std::vector<LevelFacts> FactsOf(const std::vector<ListedLevel>& list) {
    std::vector<LevelFacts> facts;
    for (const ListedLevel& level : list) facts.push_back(level.facts);
    return facts;
}

// Turns the table's verdict into the exit code: 0 when everything is as it should be, otherwise 1.
int PrintRuns(const std::vector<LevelRow>& rows, const std::vector<std::string>& runProblems) {
    return PrintTable(std::cout, rows, runProblems) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    // Help prints the usage on stdout and exits 0; a bad command line prints it on stderr after
    // the reason and exits 2, which keeps it apart from the 1 of a failed run.
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "stillblade-levels: %s\n", error.c_str());
        std::fputs(kUsage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    if (options->check) return CheckLevels(options->levels, std::cout);

    const std::vector<ListedLevel> list = ListLevels(options->levels);
    const std::vector<LevelFacts> levels = FactsOf(list);
    if (options->maps || options->shots) {
        // Remembers whether the maps worked, so that the screenshots are still tried after a
        // failure and the exit code counts both.
        bool good = true;
        if (options->maps) good = WriteLevelMaps(list, *options->maps, std::cerr);
        if (!options->shots) return good ? 0 : 1;
        LevelShots shots(*options->shots);
        // Must succeed before TakeAll, which draws into the target made here.
        if (!shots.Open(error)) {
            std::fprintf(stderr, "stillblade-levels: --shots: %s\n", error.c_str());
            return 1;
        }
        const std::vector<std::string> missing = shots.TakeAll(levels, options->levels, std::cout);
        for (const std::string& line : missing) std::cerr << "stillblade-levels: --shots: " << line << "\n";
        return good && missing.empty() ? 0 : 1;
    }

    // The defaults apply: 240 s and 10 failures a level for the bot, 120 s for a run without taps.
    const RunLimits limits;
    std::cout << "levels: " << levels.size() << " (" << (options->levels ? *options->levels : "built in") << ")\n"
              << "bot: the bot from a fresh store through every level in a row; no taps: each level alone from a\n"
              << "fresh store, with only the tap that starts the run\n"
              << "seconds: real, from the level's first load to its result; stars used: blades thrown; deaths:\n"
              << "failed attempts; money: what the store's TotalMoney gained\n";
    BotRun run = PlayBotRun(levels, options->levels, limits);
    // A copy, because the table also gets the rows without taps, while BotRunProblems must add up
    // the bot's rows alone. Each run without taps has its own fresh store, so its kills never
    // reach the bot's TotalMoney.
    std::vector<LevelRow> rows = run.rows;
    for (const LevelFacts& level : levels) rows.push_back(PlayNoTapRun(level, options->levels, limits));
    return PrintRuns(rows, BotRunProblems(run.rows, run.end, static_cast<int>(levels.size())));
}
