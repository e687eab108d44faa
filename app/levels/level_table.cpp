/*
 * Judges the finished rows of the runs and prints them. RowProblem looks at one row alone,
 * BotRunProblems at what the bot's run left in the store, and PrintTable asks RowProblem for each
 * verdict while it takes the run's problems ready-made. Nothing here plays or changes a row, and
 * an empty result means no problem was found.
 */
#include "levels/level_table.h"

#include <cstdio>

namespace {

// The kills already include the bosses, so those are taken out before the ordinary price applies:
// 7 kills with 1 boss earn 5 * 6 + 100 = 130.
long long EarnedBy(int kills, int bossKills) { return kEnemyMoney * (kills - bossKills) + kBossMoney * bossKills; }

std::string Ended(const LevelRow& row) {
    std::string text = row.outcome;
    if (!row.note.empty()) text.append(" (").append(row.note).append(")");
    return text;
}

const char* RunName(TableRun run) { return run == TableRun::Bot ? "bot" : "no taps"; }

}  // namespace

std::string RowProblem(const LevelRow& row) {
    // Asked first, since a refused row would otherwise be reported as a run that ended wrongly.
    if (row.outcome == "refused") return "its file is refused: " + row.note;
    if (row.run == TableRun::Bot && row.outcome != "complete") return "the bot did not complete it: " + Ended(row);
    if (row.run == TableRun::NoTaps) {
        if (row.level.thrower && row.outcome != "failed")
            return "someone throws here, so a run without taps should fail, but it ended " + Ended(row);
        if (!row.level.thrower && row.outcome != "complete")
            return "nobody throws here, so a run without taps should complete it, but it ended " + Ended(row);
    }
    // The money is compared only when the outcome is right, so a row reports one problem at most.
    const long long earned = EarnedBy(row.kills, row.bossKills);
    if (row.money != earned)
        return "TotalMoney gained " + std::to_string(row.money) + ", but " + std::to_string(row.kills) + " kills (" +
               std::to_string(row.bossKills) + " of them the boss) earn " + std::to_string(earned);
    return "";
}

std::vector<std::string> BotRunProblems(const std::vector<LevelRow>& botRows, const BotRunEnd& end, int levelCount) {
    std::vector<std::string> problems;
    // Numbers start at 1 and the key moves on after each level: 20 completed levels leave 21.
    if (end.levelKey != levelCount + 1)
        problems.push_back("LevelKey ends at " + std::to_string(end.levelKey) + ", not " +
                           std::to_string(levelCount + 1) + " (one past the last of " + std::to_string(levelCount) +
                           " levels)");
    // Adds up what the kills should earn, not the rows' own money, so the store's total is checked
    // independently of them.
    long long earned = 0;
    int kills = 0, bossKills = 0;
    for (const LevelRow& row : botRows) {
        earned += EarnedBy(row.kills, row.bossKills);
        kills += row.kills;
        bossKills += row.bossKills;
    }
    if (end.totalMoney != earned)
        problems.push_back("TotalMoney ends at " + std::to_string(end.totalMoney) + ", but the run's " +
                           std::to_string(kills) + " kills (" + std::to_string(bossKills) + " of them bosses) earn " +
                           std::to_string(earned));
    return problems;
}

bool PrintTable(std::ostream& out, const std::vector<LevelRow>& rows, const std::vector<std::string>& runProblems) {
    char line[512];
    std::snprintf(line, sizeof line, "%-8s %5s  %-16s %-5s  %-11s %7s %5s %6s %10s %6s  %s\n", "run", "level", "name",
                  "look", "outcome", "seconds", "kills", "money", "stars used", "deaths", "verdict");
    out << line;
    bool good = true;
    for (const LevelRow& row : rows) {
        const std::string problem = RowProblem(row);
        // Keeps going after a bad row, so the table is always printed whole.
        good = good && problem.empty();
        std::snprintf(line, sizeof line, "%-8s %5d  %-16s %-5s  %-11s %7.2f %5d %6lld %10d %6d  ", RunName(row.run),
                      row.level.number, row.level.name.c_str(), row.level.night ? "night" : "day", row.outcome.c_str(),
                      row.seconds, row.kills, row.money, row.stars, row.deaths);
        // The verdict goes straight to the stream, so its length is not bound by the buffer.
        out << line << (problem.empty() ? "ok" : "WRONG: " + problem) << "\n";
    }
    for (const std::string& problem : runProblems) out << "WRONG: the bot's run: " << problem << "\n";
    return good && runProblems.empty();
}
