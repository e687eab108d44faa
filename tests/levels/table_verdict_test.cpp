// The table's verdicts: which rows are as they should be, and what a wrong one says.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "levels/level_table.h"

namespace {

// The number and name are the same for each row because the verdicts here turn on the other two:
// with a thrower a run without taps should fail, without one it should complete.
LevelFacts Facts(bool thrower, bool boss = false) {
    LevelFacts facts;
    facts.number = 4;
    facts.name = "dunes";
    facts.thrower = thrower;
    facts.boss = boss;
    return facts;
}

// The boss is counted in kills as well as in bossKills, so 3 kills with 1 boss means two ordinary
// enemies and the boss.
LevelRow Row(TableRun run, LevelFacts facts, const char* outcome, int kills = 0, int bossKills = 0, long long money = 0,
             const char* note = "") {
    LevelRow row;
    row.run = run;
    row.level = facts;
    row.outcome = outcome;
    row.kills = kills;
    row.bossKills = bossKills;
    row.money = money;
    row.note = note;
    return row;
}

}  // namespace

TEST(TableVerdict, EachRowSaysWhyItIsWrongOrNothing) {
    // The money in these rows follows 5 for an ordinary kill and 100 for the boss. Three kills
    // with one boss earn 2 * 5 + 100 = 110; two kills with one boss earn 5 + 100 = 105, so a row
    // that gained only 10 is wrong. A run without taps is held to the same sum: 5 gained with 0
    // kills is a problem even though its outcome is right.
    const struct {
        const char* what;
        LevelRow row;
        const char* says;  // a piece of the problem; empty: the row is as it should be
    } cases[] = {
        {"the bot completes, money for its kills", Row(TableRun::Bot, Facts(true), "complete", 3, 0, 15), ""},
        {"the bot completes a boss level", Row(TableRun::Bot, Facts(true, true), "complete", 3, 1, 110), ""},
        {"the bot fails", Row(TableRun::Bot, Facts(true), "failed"), "the bot did not complete it: failed"},
        {"the bot is stopped", Row(TableRun::Bot, Facts(true), "running", 0, 0, 0, "stopped after 240 s"),
         "running (stopped after 240 s)"},
        {"the bot never gets there", Row(TableRun::Bot, Facts(true), "not reached"), "not reached"},
        {"the bot meets a refused file", Row(TableRun::Bot, Facts(true), "refused", 0, 0, 0, "no checkpoint"),
         "its file is refused: no checkpoint"},
        {"no taps on a refused file", Row(TableRun::NoTaps, Facts(false), "refused", 0, 0, 0, "no checkpoint"),
         "its file is refused: no checkpoint"},
        {"no taps fail where someone throws", Row(TableRun::NoTaps, Facts(true), "failed"), ""},
        {"no taps complete where someone throws", Row(TableRun::NoTaps, Facts(true), "complete"),
         "should fail, but it ended complete"},
        {"no taps are stopped where someone throws",
         Row(TableRun::NoTaps, Facts(true), "running", 0, 0, 0, "stopped after 120 s"),
         "should fail, but it ended running (stopped after 120 s)"},
        {"no taps complete where nobody throws", Row(TableRun::NoTaps, Facts(false), "complete"), ""},
        {"no taps fail where nobody throws", Row(TableRun::NoTaps, Facts(false), "failed"),
         "should complete it, but it ended failed"},
        {"money short of the kills", Row(TableRun::Bot, Facts(true), "complete", 3, 0, 10),
         "TotalMoney gained 10, but 3 kills (0 of them the boss) earn 15"},
        {"the boss paid as an enemy", Row(TableRun::Bot, Facts(true, true), "complete", 2, 1, 10), "earn 105"},
        {"money without a kill", Row(TableRun::NoTaps, Facts(true), "failed", 0, 0, 5), "0 kills"},
    };
    for (const auto& c : cases) {
        const std::string problem = RowProblem(c.row);
        // An empty piece needs a branch of its own: find("") matches at position 0 of any text, so
        // the search below would accept a row with an unexpected problem.
        if (std::string(c.says).empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.says), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(TableVerdict, TheBotsRunEndsOnePastTheLastLevelWithTheMoneyOfEveryKill) {
    // Three levels: 15 and 5 from enemies, 100 + 10 on the boss level.
    const std::vector<LevelRow> rows = {Row(TableRun::Bot, Facts(true), "complete", 3, 0, 15),
                                        Row(TableRun::Bot, Facts(true), "complete", 1, 0, 5),
                                        Row(TableRun::Bot, Facts(true, true), "complete", 3, 1, 110)};
    // The rows add up to 7 kills, one of them the boss: 6 * 5 + 100 = 130. LevelKey should end one
    // past the three levels, at 4. Each end differs from {4, 130} in the key, the money or both.
    const struct {
        const char* what;
        BotRunEnd end;
        // One piece for each problem expected, in the order they are reported, the key before the
        // money; an empty list means the end is right.
        std::vector<std::string> says;
    } cases[] = {
        {"as it should be", {4, 130}, {}},
        {"LevelKey short", {3, 130}, {"LevelKey ends at 3, not 4"}},
        {"LevelKey past", {5, 130}, {"LevelKey ends at 5, not 4"}},
        {"TotalMoney off", {4, 125}, {"TotalMoney ends at 125, but the run's 7 kills (1 of them bosses) earn 130"}},
        {"both", {1, 0}, {"LevelKey ends at 1", "TotalMoney ends at 0"}},
    };
    for (const auto& c : cases) {
        // The 3 is the number of levels in the run, from which the expected key of 4 follows.
        const std::vector<std::string> problems = BotRunProblems(rows, c.end, 3);
        // Has to be an ASSERT: the loop indexes says by the position in problems, so with
        // differing sizes it could read past the end.
        ASSERT_EQ(problems.size(), c.says.size()) << c.what;
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.says[i]), std::string::npos) << c.what << ": " << problems[i];
    }
}

TEST(TableVerdict, OneWrongRowOrRunProblemFailsTheTableAndIsPrinted) {
    const std::vector<LevelRow> good = {Row(TableRun::Bot, Facts(true), "complete", 1, 0, 5),
                                        Row(TableRun::NoTaps, Facts(true), "failed")};
    std::ostringstream out;
    // The last argument holds the problems of the run as a whole; with none, and both rows right,
    // the table passes.
    EXPECT_TRUE(PrintTable(out, good, {}));
    EXPECT_EQ(out.str().find("WRONG"), std::string::npos) << out.str();

    std::vector<LevelRow> bad = good;
    // Only the outcome changes, with kills and money still 0, so the row is wrong for a single
    // reason: the level has a thrower, yet the run without taps completes.
    bad[1].outcome = "complete";
    std::ostringstream badOut;
    EXPECT_FALSE(PrintTable(badOut, bad, {}));
    EXPECT_NE(badOut.str().find("no taps"), std::string::npos);
    EXPECT_NE(badOut.str().find("WRONG: someone throws here"), std::string::npos) << badOut.str();

    // Both rows are right here, so the failure comes from the run problem alone. Its text is
    // handed in ready made, and the table only has to print it behind its own prefix.
    std::ostringstream runOut;
    EXPECT_FALSE(PrintTable(runOut, good, {"LevelKey ends at 3, not 16"}));
    EXPECT_NE(runOut.str().find("WRONG: the bot's run: LevelKey ends at 3"), std::string::npos) << runOut.str();
}
