#pragma once

#include <ostream>
#include <string>
#include <vector>

/// What the table needs to know of a level from its file.
struct LevelFacts {
    /// The 1-based number the store's "LevelKey" gives it.
    int number = 0;
    std::string name;
    bool night = false;
    bool boss = false;
    /// It places an enemy or a boss: someone throws at a runner who does nothing.
    bool thrower = false;
    /// Why its file is refused (the game does not play it); empty for a level that plays.
    std::vector<std::string> problems;
};

/// Which run a row comes from: the bot's through every level in a row, or one level played with
/// only the tap that starts it.
enum class TableRun { Bot, NoTaps };

/// One level of one run, as the table shows it.
struct LevelRow {
    TableRun run = TableRun::Bot;
    LevelFacts level;
    /// "complete", "failed", "running" (stopped by a limit, said in `note`), "not reached" (the
    /// bot's run stopped before it) or "refused" (its file is).
    std::string outcome = "not reached";
    /// Real seconds from the level's first load to its result (to the stop, without one).
    double seconds = 0;
    /// Enemies felled (the boss among them), over every attempt.
    int kills = 0;
    int bossKills = 0;
    /// What the store's "TotalMoney" gained meanwhile.
    long long money = 0;
    /// Blades thrown (OnStarThrow).
    int stars = 0;
    /// Failed attempts: each one is followed by a retry, unless it ends the row.
    int deaths = 0;
    /// Why a run stopped here, or the file's first problem.
    std::string note;
};

/// The store as the bot's run leaves it.
struct BotRunEnd {
    int levelKey = 0;
    long long totalMoney = 0;
};

/// A felled enemy earns 5, the boss 100.
inline constexpr long long kEnemyMoney = 5;
inline constexpr long long kBossMoney = 100;

/// Why the row is not as it should be, or empty when it is: no file is refused; the bot completes every level; a run
/// without taps fails a level where someone throws and completes one where nobody does; in every
/// row the money is what the kills earn.
std::string RowProblem(const LevelRow& row);

/// Why the bot's run as a whole is not as it should be: "LevelKey" ends one past the last level,
/// and "TotalMoney" holds what every kill of the run earned. Empty when it is.
std::vector<std::string> BotRunProblems(const std::vector<LevelRow>& botRows, const BotRunEnd& end, int levelCount);

/// Prints the rows as a table, each with its verdict ("ok" or what is wrong), then the run's own
/// problems. True when every row and the run are as they should be.
bool PrintTable(std::ostream& out, const std::vector<LevelRow>& rows, const std::vector<std::string>& runProblems);
