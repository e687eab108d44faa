// Two road runs in one process print the same lines, byte for byte, when the run state is reset
// between them. The first run leaves its own traces (a checkpoint's start, blades spent, draws
// taken); on top of that each value the game or the engine keeps for the whole process is dirtied
// in turn. Each dirt left in place changes the next run's lines, so a reset that forgot it shows.
// Values that the runner or the scene set afresh anyway (the screen size, the layer table, the
// listeners, GameOver, which nothing reads yet) cannot reach the lines and have no case.

#include <string>
#include <vector>

#include "events/event_handler.h"
#include "level/game_run.h"
#include "scenario/road_lines.h"

namespace {

// A handler that a component of an earlier run left on the hub.
struct LeftBehind {
    void Jumped() { EventController::OnLevelPartCompleteCalled(); }
} leftBehind;

// Taps that throw in the night yard's slide.
const std::vector<double> kTaps = {0.25, 1, 1.75, 4};

// As the runner runs with --level (or without it, 0) and no --seed: the reset's seed holds.
std::string RunnerOutput(int level) {
    if (level) sb::Prefs().SetInt(LevelManager::LevelKey, level);
    return RoadRunnerOutput(sb::TapScript::AtSeconds(kTaps));
}

// "line N: A / B" for the first line where the two outputs part, or empty.
std::string FirstDifference(const std::string& a, const std::string& b) {
    const std::vector<std::string> la = SplitLines(a), lb = SplitLines(b);
    for (size_t i = 0; i < la.size() || i < lb.size(); ++i) {
        const std::string x = i < la.size() ? la[i] : "(none)", y = i < lb.size() ? lb[i] : "(none)";
        if (x != y) return "line " + std::to_string(i + 1) + ":\n  " + x + "\n  " + y;
    }
    return a == b ? "" : "the same lines, other bytes";
}

}  // namespace

TEST(RunReset, TwoRunsInOneProcessWithAResetBetweenPrintTheSameLines) {
    const struct {
        const char* value;
        int level;  // the runner's --level: the night yard, where the taps throw
        void (*dirty)();
    } cases[] = {
        {"only what the run before left", 4, [] {}},
        {"the stored level", 0, [] { sb::Prefs().SetInt(LevelManager::LevelKey, 3); }},
        {"the player's start", 4,
         [] {
             PlayerController::PlayerPos = {0, 0, 30};
         }},
        {"the blade budget", 4, [] { WeaponController::StarLeft = 0; }},
        {"a handler left on the hub", 4,
         [] { EventController::OnPlayerJump.Subscribe(Handler<&LeftBehind::Jumped>(leftBehind)); }},
        {"a screen call left filled in", 4,
         [] { ScreenCalls::Get().startGame = [] { EventController::OnLevelFailedCalled(); }; }},
        {"the tween speed", 4, [] { sb::SetTweenSpeed(0.5f); }},
        {"the random source", 4, [] { sb::GlobalRandom().Seed(99); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ResetGameRun();
        const std::string first = RunnerOutput(c.level);
        if (c.level) {
            ASSERT_NE(first.find("\"OnStarThrow\""), std::string::npos) << "the taps threw";
        }

        c.dirty();  // on top of what the first run left
        const std::string leftDirty = RunnerOutput(c.level);
        EXPECT_NE(FirstDifference(first, leftDirty), "") << "the dirt reaches the lines, so the case shows something";

        c.dirty();
        ResetGameRun();
        const std::string second = RunnerOutput(c.level);
        EXPECT_EQ(FirstDifference(first, second), "") << "the reset missed it";
    }
    ResetGameRun();
}
