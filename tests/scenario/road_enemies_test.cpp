// Level 1 played as the runner plays it, from its taps file: taps in the first jump's slow motion
// throw, and the enemies they reach die with their lines (the kill worth 5, the light haptic, the
// hit sound); with no taps but the first an enemy blade kills the player and the level fails once.

#include <string>
#include <vector>

#include "level/game_run.h"
#include "platform/backend/shared/tap_file.h"
#include "scenario/road_lines.h"

namespace {

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

std::vector<std::string> LevelOneLines(const sb::TapScript& taps) {
    ResetGameRun();
    sb::GlobalRandom().Seed(1);
    sb::Prefs().SetInt(LevelManager::LevelKey, 1);
    std::vector<std::string> lines = SplitLines(RoadRunnerOutput(taps));
    ResetGameRun();
    return lines;
}

}  // namespace

TEST(RoadEnemies, TapsInTheFirstSlowMotionKillEnemiesAndNoTapsLetAnEnemyBladeKillThePlayer) {
    std::string error;
    const auto throwing =
        sb::ReadTapFile(std::string(STILLBLADE_SOURCE_DIR) + "/tests/scenario/golden_taps/level1.taps", error);
    ASSERT_TRUE(throwing) << error;

    const std::vector<std::string> thrown = LevelOneLines(*throwing);
    const int kills = CountLines(thrown, "\"name\":\"OnEnemyKill\"");
    EXPECT_GE(kills, 2) << "the jump's blades reach the ambush";
    EXPECT_EQ(CountLines(thrown, "\"name\":\"OnEnemyKill\",\"payload\":5"), kills) << "every kill is worth 5";
    // Each kill comes with its light haptic and hit sound on the same frame; so does each throw's haptic.
    for (size_t i = 0; i < thrown.size(); ++i) {
        if (thrown[i].find("\"name\":\"OnEnemyKill\"") == std::string::npos) continue;
        const std::string frame = thrown[i].substr(0, thrown[i].find(','));
        int haptic = 0, hit = 0;
        for (const std::string& line : thrown) {
            if (line.rfind(frame + ",", 0) != 0) continue;
            haptic += line.find("\"kind\":\"haptic\",\"impact\":\"light\"") != std::string::npos;
            hit += line.find("\"source\":\"hit\"") != std::string::npos;
        }
        EXPECT_GE(haptic, 1) << thrown[i];
        EXPECT_EQ(hit, 1) << thrown[i];
    }
    EXPECT_GE(CountLines(thrown, "\"name\":\"OnStarThrow\""), kills);

    const std::vector<std::string> still = LevelOneLines(sb::TapScript::AtSeconds({0.5}));
    EXPECT_EQ(CountLines(still, "\"name\":\"OnEnemyKill\""), 0);
    EXPECT_EQ(CountLines(still, "\"name\":\"OnStarThrow\""), 0);
    EXPECT_GE(CountLines(still, "\"source\":\"throwBlade\""), 1) << "an enemy threw";
    EXPECT_EQ(CountLines(still, "\"name\":\"OnLevelFailed\""), 1);
    EXPECT_EQ(CountLines(still, "\"kind\":\"haptic\",\"impact\":\"medium\""), 2)
        << "the player's death, and the level-failed screen";
    EXPECT_EQ(CountLines(still, "\"outcome\":\"failed\""), 1);
}
