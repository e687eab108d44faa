// The bot plays the road as the runner plays it with --bot: through the levels and their result
// screens, letting its chances go with --bot-miss, sparing a hostage on its line, and the same
// from the same seed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/enemy_prefab.h"
#include "opponents/hostage_controller.h"
#include "platform/core/quat.h"
#include "platform/prefs/prefs.h"
#include "scenario/road_lines.h"
#include "shared/bot_line.h"
#include "shared/game_session.h"

namespace {

struct BotRunTest : ::testing::Test {
    FreshGameRun fresh;
    sb::LogCapture log;  // the teardown's lines come after the printer has gone
    std::ostringstream out;

    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

constexpr const char* kThrowLine = R"("name":"OnStarThrow")";

// From a fresh store at level 1, the bot plays each level and presses on to the next.
TEST_F(BotRunTest, PlaysTheFirstThreeLevelsThroughTheirNextLevelButtons) {
    ResetForGameRun();
    GameSession session({.level = 1, .bot = {.play = true}}, out);
    sb::HeadlessRunner runner(session.World(), {}, {540, 960});
    runner.RunFor(4 * kRoadLevelSeconds, [] { return sb::Prefs().GetInt(LevelManager::LevelKey) == 4; });
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 4) << out.str();
    EXPECT_EQ(Count(out.str(), R"("name":"levelComplete","shown":true)"), 3);
    EXPECT_EQ(Count(out.str(), R"("name":"levelFailed","shown":true)"), 0) << "a good player fails none of them";
    EXPECT_EQ(session.RunBot().Missed(), 0);
}

// A blade on its way is left to reach its target: on the night yard every blade thrown fells an
// enemy, though each stays on a line for many frames after the throw at it.
TEST_F(BotRunTest, ThrowsNoBladeATargetIsAlreadyOwed) {
    ResetForGameRun();
    GameSession session({.level = 4, .bot = {.play = true}}, out);
    sb::HeadlessRunner runner(session.World(), {}, {540, 960});
    runner.RunFor(kRoadLevelSeconds + 5, [] { return sb::Prefs().GetInt(LevelManager::LevelKey) == 5; });
    const std::string lines = out.str();
    ASSERT_EQ(Count(lines, R"("name":"levelComplete","shown":true)"), 1) << lines;
    const int kills = Count(lines, R"("name":"OnEnemyKill")");
    EXPECT_GT(kills, 0);
    EXPECT_EQ(Count(lines, kThrowLine), kills);
}

// Every level is built into the scene, each boss level with its boss: the bot aims at the boss of
// the level it plays, not at an earlier level's that waits switched off.
TEST_F(BotRunTest, FellsTheBossOfTheLevelItPlays) {
    ResetForGameRun();
    GameSession session({.level = 10, .bot = {.play = true}}, out);
    sb::HeadlessRunner runner(session.World(), {}, {540, 960});
    runner.RunFor(kRoadLevelSeconds + 20, [] { return sb::Prefs().GetInt(LevelManager::LevelKey) == 11; });
    const std::string lines = out.str();
    EXPECT_EQ(Count(lines, R"("name":"levelComplete","shown":true)"), 1) << lines;
    EXPECT_EQ(Count(lines, R"("name":"OnEnemyKill","payload":100)"), 1) << "the boss fell";
}

// Letting every chance go, the bot only starts the run: it throws nothing, the first level fails,
// and it presses the retry button.
TEST_F(BotRunTest, MissingEveryChanceThrowsNothingAndTheFirstLevelFails) {
    ResetForGameRun();
    GameSession session({.level = 1, .bot = {.play = true, .miss = 1}}, out);
    sb::HeadlessRunner runner(session.World(), {}, {540, 960});
    const std::string failed = R"("name":"levelFailed","shown":true)";
    runner.RunFor(kRoadLevelSeconds, [&] { return out.str().find(failed) != std::string::npos; });
    const std::string lines = out.str();
    ASSERT_EQ(Count(lines, failed), 1) << lines;
    EXPECT_EQ(Count(lines, R"("name":"levelComplete","shown":true)"), 0);
    EXPECT_EQ(Count(lines, kThrowLine), 0);
    EXPECT_EQ(session.RunBot().Taps(), 1) << "the start tap alone";
    EXPECT_GT(session.RunBot().Missed(), 0) << "it had chances to let go";
    runner.RunFor(1);  // the retry, the home screen's wait and the start tap
    EXPECT_EQ(Count(out.str(), R"("name":"home","shown":false)"), 2) << "retried and started again";
    EXPECT_EQ(session.RunBot().Taps(), 3) << "the retry button, then the start tap";
}

// A hostage carried in front of the aiming hand is on its line all through the first jump: the bot
// throws nothing while it is there, where without it the same jump's enemies draw blades.
TEST_F(BotRunTest, NeverThrowsWhileAHostageIsOnTheLine) {
    for (const bool hostageOnTheLine : {false, true}) {
        SCOPED_TRACE(hostageOnTheLine ? "a hostage on the line" : "no hostage");
        ResetForGameRun();
        std::ostringstream lines;
        {
            GameSession session({.level = 1, .bot = {.play = true}}, lines);
            sb::Ref<HostageController> hostage;  // gone if a failure reloads the scene
            if (hostageOnTheLine) {
                // The hand's right axis is its aim; the hostage's middle sits two units along it.
                WeaponController& hand = *PlayerController::Instance->weaponControllers[0];
                hostage = BuildHostage(*session.World().ActiveScene(), &hand.Owner(), {2, -0.95f, 0}, 0);
            }
            sb::HeadlessRunner runner(session.World(), {}, {540, 960});
            // Past the first jump's landing, or to the failure that the one on its take-off line
            // brings when nothing is thrown: the retry would play without the hostage.
            runner.RunFor(16, [&] { return lines.str().find(R"("name":"OnLevelFailed")") != std::string::npos; });
            ASSERT_GE(Count(lines.str(), R"("name":"OnSlowmoStarted")"), 1) << "the first jump's slow motion";
            if (hostageOnTheLine) {
                EXPECT_EQ(Count(lines.str(), kThrowLine), 0) << lines.str();
                EXPECT_TRUE(hostage.Get() && !hostage->isDead) << "alive, in the attempt it was put in";
            } else {
                EXPECT_GT(Count(lines.str(), kThrowLine), 0) << "the jump's enemies draw blades";
            }
        }
    }
}

// The bot's misses come from the run's seed: a seed plays the same run twice, another seed another.
TEST_F(BotRunTest, TheSameSeedPlaysTheSameLinesTwice) {
    const auto play = [](uint32_t seed) {
        ResetForGameRun();
        std::ostringstream lines;
        {
            sb::LogCapture quiet;
            GameSession session({.level = 1, .seed = seed, .bot = {.play = true, .miss = 0.5}}, lines);
            sb::HeadlessRunner runner(session.World(), {}, {540, 960});
            runner.RunFor(kRoadLevelSeconds);
            session.WriteResult();
        }
        return lines.str();
    };
    const std::string first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

// A run that stops with the bot's finger down leaves no finger down for the next run of the process.
TEST_F(BotRunTest, ARunStoppedMidTapLeavesTheNextRunsBotFreeToTap) {
    for (const bool stopMidTap : {true, false}) {
        SCOPED_TRACE(stopMidTap ? "the run that stops with its start tap down" : "the next run");
        ResetForGameRun();
        std::ostringstream lines;
        GameSession session({.level = 1, .bot = {.play = true}}, lines);
        sb::HeadlessRunner runner(session.World(), {}, {540, 960});
        runner.RunFor(2, [&] { return session.RunBot().Taps() == 1; });
        ASSERT_EQ(session.RunBot().Taps(), 1);
        if (stopMidTap) continue;
        runner.RunFor(1);
        EXPECT_EQ(Count(lines.str(), R"("name":"home","shown":false)"), 1) << "the start tap started the run";
    }
}

// Where a blade's straight flight first comes within a margin of each kind of shape.
TEST(BotLine, MeetsEachShapeWhereItsFlightFirstComesNear) {
    const sb::Vec3 ahead{1, 0, 0};
    const struct {
        const char* name;
        sb::WorldShape shape;
        float margin;
        float expected;  // below 0: the line passes it by
    } cases[] = {
        {"sphere ahead", sb::WorldShape::Sphere({5, 0, 0}, 1), 0, 4},
        {"sphere ahead, with a margin", sb::WorldShape::Sphere({5, 0, 0}, 1), 0.5f, 3.5f},
        {"sphere beside, out of reach", sb::WorldShape::Sphere({5, 1.2f, 0}, 1), 0, -1},
        {"sphere beside, within the margin", sb::WorldShape::Sphere({5, 1.2f, 0}, 1), 0.3f, 5 - 0.5f},
        {"sphere behind", sb::WorldShape::Sphere({-5, 0, 0}, 1), 0, -1},
        {"sphere around the start", sb::WorldShape::Sphere({0.5f, 0, 0}, 1), 0, 0},
        {"standing capsule, crossed", sb::WorldShape::Capsule({4, 0.5f, 0}, {0, 1, 0}, 0.6f, 0.35f), 0, 3.65f},
        {"standing capsule, passed over", sb::WorldShape::Capsule({4, -1.5f, 0}, {0, 1, 0}, 0.6f, 0.35f), 0, -1},
        {"lying capsule, end on", sb::WorldShape::Capsule({6, 0, 0}, {1, 0, 0}, 1, 0.5f), 0, 4.5f},
        {"box ahead", sb::WorldShape::Box({3, 0, 0}, {0.5f, 0.5f, 0.5f}), 0, 2.5f},
        {"box beside", sb::WorldShape::Box({3, 0.7f, 0}, {0.5f, 0.5f, 0.5f}), 0, -1},
        {"box beside, within the margin", sb::WorldShape::Box({3, 0.7f, 0}, {0.5f, 0.5f, 0.5f}), 0.25f, 2.25f},
        {"box turned a quarter about z", sb::WorldShape::Box({3, 0, 0}, {0.1f, 1, 1}, sb::Quat::Euler(0, 0, 90)), 0, 2},
    };
    for (const auto& c : cases) {
        const std::optional<float> at = LineMeets({0, 0, 0}, ahead, c.shape, c.margin);
        if (c.expected < 0) {
            EXPECT_FALSE(at) << c.name << " met at " << at.value_or(0);
        } else {
            ASSERT_TRUE(at) << c.name;
            EXPECT_NEAR(*at, c.expected, 1e-4f) << c.name;
        }
    }
}

}  // namespace
