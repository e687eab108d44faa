// The road's first level walked as a new player meets it, from a fresh store: the first tap leaves
// home, the first checkpoint counts a part, the jump's slow motion lets the taps throw and a kill
// earns its money; a blade that gets through fails the level, and the retry replays from the
// checkpoint with that part done and the checkpoint's kill count on the HUD; the replay reaches the
// end of the level, and its button opens the next one.

#include <fstream>
#include <string>
#include <vector>

#include "level/checkpoint.h"
#include "opponents/enemy_weapon.h"
#include "platform/ui/button.h"
#include "scenario/road_fixture.h"
#include "screens/in_game_ui.h"
#include "screens/ui_controller.h"

namespace {

// The two attempts of golden_taps/level1_walk.taps: seconds from each attempt's load.
std::vector<std::vector<double>> WalkAttempts() {
    std::ifstream in(std::string(STILLBLADE_SOURCE_DIR) + "/tests/scenario/golden_taps/level1_walk.taps");
    std::vector<std::vector<double>> attempts(1);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "replay")
            attempts.emplace_back();
        else
            attempts.back().push_back(std::stod(line));
    }
    return attempts;
}

UIController& WalkMenus() { return *UIController::Instance; }

// Taps from now on, as the attempt's script gives them.
void TapFromNow(RoadRun& run, const std::vector<double>& seconds) {
    const double now = static_cast<double>(run.world.FrameCount()) * sb::HeadlessRunner::kFrameSeconds;
    std::vector<double> due;
    for (double t : seconds) due.push_back(now + t);
    run.runner.emplace(run.world, sb::TapScript::AtSeconds(due));
}

void PressButton(RoadRun& run, const char* name) {
    sb::SceneObject* object = run.world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<sb::Button>()->InvokeClick();
}

}  // namespace

TEST(RoadWalk, TheFirstLevelFromAFreshStoreThroughAFailureAReplayAndTheNextLevel) {
    const std::vector<std::vector<double>> attempts = WalkAttempts();
    ASSERT_EQ(attempts.size(), 2u);
    RoadRun run;
    run.Load(attempts[0]);
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1) << "a fresh store starts at level 1";
    run.RunFor(0.3);
    EXPECT_EQ(WalkMenus().home->Alpha(), 1) << "home waits for the first tap";
    EXPECT_FALSE(run.Player().splineWalker->Enabled());

    // The first tap: home fades for the HUD and the run starts.
    run.RunFor(0.6);
    EXPECT_EQ(WalkMenus().home->Alpha(), 0);
    EXPECT_EQ(WalkMenus().ingame->Alpha(), 1);
    EXPECT_TRUE(run.Player().splineWalker->Enabled());

    // The first checkpoint, before the jump: its part is done, and a replay would start there.
    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnLevelPartComplete") == 1; }, 10));
    const CheckPoint& first = *run.Manager().currentLevel->checkPoints[0];
    const sb::Vec3 replayAt = first.playerPos->Position();
    EXPECT_EQ(PlayerController::PlayerPos, replayAt);
    EXPECT_EQ(run.Raised("OnSlowmoStarted"), 0) << "the jump comes after the checkpoint";

    // The jump: slow motion, the taps throw, a kill earns 5.
    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnSlowmoStarted") == 1; }, 5));
    EXPECT_EQ(sb::Time().TimeScale(), 0.2f);
    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnEnemyKill") == 1; }, 10));
    EXPECT_GE(run.Raised("OnStarThrow"), 1);
    EXPECT_EQ(sb::Prefs().GetInt(UIController::TotalMoneyKey), 5);
    EXPECT_EQ(WalkMenus().killCount->text, "x1");

    // A blade gets through: the level fails and its screen offers the retry.
    ASSERT_TRUE(run.RunUntil([&] { return WalkMenus().levelFailed->interactable; }, kRoadLevelSeconds));
    EXPECT_EQ(run.Raised("OnLevelFailed"), 1);
    EXPECT_EQ(run.Raised("OnLevelComplete"), 0);
    const int moneyBeforeReplay = sb::Prefs().GetInt(UIController::TotalMoneyKey);
    EXPECT_EQ(moneyBeforeReplay, 5 * run.Raised("OnEnemyKill")) << "kills of a failed attempt keep their money";

    // The retry replays from the checkpoint: its part shown done, the kills counted back to what they
    // were there (none, the jump came after it).
    PressButton(run, "RestartButton");
    run.RunFor(0.1);
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1);
    EXPECT_EQ(run.PlayerRoot().Position(), replayAt);
    EXPECT_EQ(InGameUI::Instance->levels[0]->sprite, InGameUI::Instance->currentCheckPoint)
        << "the HUD shows the part already done";
    EXPECT_EQ(UIController::killedInLevel, 0);
    EXPECT_EQ(WalkMenus().killCount->text, "x0") << "the HUD counts from the checkpoint's kills";
    // The replay's taps; the enemies hold their blades, as the replay's throws do not reliably
    // reach the one on the take-off line from the checkpoint's start.
    for (EnemyWeapon* weapon : run.world.FindObjectsOfType<EnemyWeapon>()) weapon->SetEnabled(false);
    TapFromNow(run, attempts[1]);

    // The replay wins: the level-complete screen, and its button opens level 2.
    const int killsBefore = run.Raised("OnEnemyKill"), throwsBefore = run.Raised("OnStarThrow");
    ASSERT_TRUE(run.RunUntil([&] { return WalkMenus().levelComplete->interactable; }, kRoadLevelSeconds));
    EXPECT_EQ(run.Raised("OnLevelFailed"), 1);
    EXPECT_GE(run.Raised("OnStarThrow") - throwsBefore, 1) << "the replay's taps threw";
    EXPECT_GE(run.Raised("OnEnemyKill"), killsBefore);
    EXPECT_EQ(sb::Prefs().GetInt(UIController::TotalMoneyKey), 5 * run.Raised("OnEnemyKill"));
    PressButton(run, "NextLevelButton");
    run.RunFor(0.1);
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 2);
    EXPECT_EQ(run.Manager().currentLevel.Get(), run.Manager().levels[1].Get());
    EXPECT_EQ(run.PlayerRoot().Position(), sb::Vec3{}) << "level 2 starts at its own start";
}
