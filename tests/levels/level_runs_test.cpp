// A row as a real run fills it in: level 1 played with only the start tap, and by the bot.

#include <gtest/gtest.h>

#include "levels/level_list.h"
#include "levels/level_runs.h"

TEST(LevelRuns, LevelOneWithoutTapsFailsOnceAndTheBotCompletesItWithTheMoneyOfItsKills) {
    const std::vector<ListedLevel> list = ListLevels(std::nullopt);
    ASSERT_FALSE(list.empty());
    const LevelFacts& first = list.front().facts;
    ASSERT_TRUE(first.thrower) << "level 1 has an enemy";
    const RunLimits limits;

    const LevelRow idle = PlayNoTapRun(first, std::nullopt, limits);
    EXPECT_EQ(idle.run, TableRun::NoTaps);
    EXPECT_EQ(idle.level.number, 1);
    EXPECT_EQ(idle.outcome, "failed") << idle.note;
    EXPECT_EQ(idle.deaths, 1);
    EXPECT_EQ(idle.stars, 0) << "no tap, no blade";
    EXPECT_GT(idle.seconds, 1);
    EXPECT_LT(idle.seconds, limits.noTapSeconds);

    // The bot's run over level 1 alone: the load after it is level 2.
    const BotRun bot = PlayBotRun({first}, std::nullopt, limits);
    ASSERT_EQ(bot.rows.size(), 1u);
    const LevelRow& row = bot.rows.front();
    EXPECT_EQ(row.outcome, "complete") << row.note;
    EXPECT_GT(row.kills, 0);
    EXPECT_GT(row.stars, 0);
    EXPECT_EQ(row.money, 5LL * row.kills);
    EXPECT_EQ(bot.end.levelKey, 2);
    EXPECT_EQ(bot.end.totalMoney, row.money);
}
