// The same scene, taps and seed give the same run: the headless runner's event lines of two runs
// agree line by line, for each level of the road through its zones and a few tap scripts (throws
// in the night road's slide, a dash in the boss yard's dash jump).

#include <string>
#include <vector>

#include "level/game_run.h"
#include "scenario/road_lines.h"

namespace {

std::vector<std::string> EventLinesOf(int level, uint32_t seed, const std::vector<double>& taps) {
    ResetGameRun();
    sb::GlobalRandom().Seed(seed);
    sb::Prefs().SetInt(LevelManager::LevelKey, level);
    const std::string lines = RoadRunnerOutput(sb::TapScript::AtSeconds(taps));
    ResetGameRun();
    return SplitLines(lines);
}

}  // namespace

TEST(RoadDeterminism, TwoRunsWithTheSameTapsAndSeedGiveTheSameEventLines) {
    const struct {
        int level;
        uint32_t seed;
        std::vector<double> taps;
        // A line that only this script's taps bring about.
        const char* shows;
    } cases[] = {
        {1, 1, WinningTaps(1), "\"OnEnemyKill\""},
        {2, 7, WinningTaps(2), "\"OnStarThrow\""},
        {3, 42, WinningTaps(3), "\"OnStarThrow\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
        const std::vector<std::string> first = EventLinesOf(c.level, c.seed, c.taps);
        const std::vector<std::string> second = EventLinesOf(c.level, c.seed, c.taps);
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "line " << i + 1;
        int parts = 0, takeOffs = 0, shown = 0;
        for (const std::string& line : first) {
            parts += line.find("\"OnLevelPartComplete\"") != std::string::npos;
            takeOffs += line.find("\"OnPlayerJump\"") != std::string::npos;
            shown += line.find(c.shows) != std::string::npos;
        }
        EXPECT_EQ(parts, 2) << "the run reached both checkpoints, so there was something to compare";
        EXPECT_GE(takeOffs, 1) << "and jumped on the way";
        EXPECT_GE(shown, 1) << "the taps threw or dashed as the script means them to: " << c.shows;
    }
}
