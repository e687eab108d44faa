// The boss yard played as the runner plays it: six blades in the last slow motion bring the boss
// down and complete the level; left alone, the boss's throw kills the player.

#include <optional>
#include <vector>

#include "level/level_manager.h"
#include "opponents/boss_controller.h"
#include "scenario/road_fixture.h"

namespace {

constexpr int kBossYard = 5;
// The boss yard's slow motions: the first jump, the jump across the yard, and the run that faces
// the boss.
constexpr int kFacingTheBoss = 3;
// The first tap, and the throw that stops the first jump's threat.
const std::vector<double> kToTheYard = {0.5, 2.1583};

void PlayTheBossYard(RoadRun& run, const std::vector<double>& taps) {
    sb::Prefs().SetInt(LevelManager::LevelKey, kBossYard);
    run.Load(taps);
}

// Real seconds from the load to the start of the slow motion that faces the boss, with only the
// first tap that starts the run.
double SlowMotionFacingTheBoss() {
    RoadRun probe;
    PlayTheBossYard(probe, kToTheYard);
    EXPECT_TRUE(probe.RunUntil([&] { return probe.Raised("OnSlowmoStarted") == kFacingTheBoss; }, kRoadLevelSeconds));
    return static_cast<double>(probe.world.FrameCount()) * sb::HeadlessRunner::kFrameSeconds;
}

BossController* TheBoss(const RoadRun& run) {
    for (BossController* boss : run.world.FindObjectsOfType<BossController>(true)) return boss;
    return nullptr;
}

TEST(BossRun, SixBladesInTheLastSlowMotionBringTheBossDownAndCompleteTheLevel) {
    const double facing = SlowMotionFacingTheBoss();
    RoadRun run;
    std::vector<double> taps = kToTheYard;
    for (int i = 0; i < 6; ++i) taps.push_back(facing + 0.15 + 0.3 * i);  // the budget: six blades
    PlayTheBossYard(run, taps);
    run.RunFor(kRoadLevelSeconds);

    EXPECT_EQ(run.Raised("OnStarThrow"), 7) << "the first jump's one, and six at the boss";
    EXPECT_EQ(run.Raised("OnBossHit"), 6);
    // The boss's fall, and the HUD's count of the path's last checkpoint.
    EXPECT_EQ(run.Raised("OnLevelComplete"), 2);
    EXPECT_EQ(run.Raised("OnLevelFailed"), 0);
    std::optional<size_t> lastHit, complete;
    int bossKills = 0;
    for (size_t i = 0; i < run.raised.size(); ++i) {
        const RoadRun::Raise& r = run.raised[i];
        if (r.name == "OnBossHit") {
            lastHit = i;
            EXPECT_EQ(std::get<float>(r.payload), 0.18f);
        }
        if (r.name == "OnLevelComplete" && !complete) complete = i;
        if (r.name == "OnEnemyKill" && std::get<int>(r.payload) == 100) ++bossKills;
    }
    EXPECT_EQ(bossKills, 1);
    ASSERT_TRUE(lastHit && complete);
    EXPECT_GT(*complete, *lastHit) << "the fall completes the level";
    const BossController* boss = TheBoss(run);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isDead);
}

TEST(BossRun, LeftAloneTheBossThrowsAndKillsThePlayer) {
    const double facing = SlowMotionFacingTheBoss();
    RoadRun run;
    PlayTheBossYard(run, kToTheYard);
    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnSlowmoStarted") == kFacingTheBoss; }, kRoadLevelSeconds));
    EXPECT_EQ(run.Raised("OnLevelFailed"), 0);
    run.RunFor(kRoadLevelSeconds - facing);
    EXPECT_TRUE(run.Player().IsDead());
    EXPECT_EQ(run.Raised("OnLevelFailed"), 1);
    EXPECT_EQ(run.Raised("OnBossHit"), 0);
    // The HUD counts the yard's two checkpoints, the last at the path's end, before the boss's blade
    // lands: that completes the level, and the death after it opens no screen.
    EXPECT_EQ(run.Raised("OnLevelComplete"), 1);
}

}  // namespace
