/*
 * Checks how real frame time becomes game time, first on a bare Clock and then through a World
 * whose fixed steps are counted by a stage hook. The time scale slows the game time, and with it
 * how often fixed steps run, but not the length of a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/world.h"

using namespace sb;

TEST(ClockTest, FrameTimeIsClampedAndScaled) {
    Clock clock;
    clock.SetTimeScale(0.2f);
    clock.BeginFrame(0.5f);  // a stall counts as a tenth of a second
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.02f);
    EXPECT_NEAR(clock.GameTime(), 0.02, 1e-7);
    EXPECT_NEAR(clock.RealTime(), 0.1, 1e-7);
    // A negative frame time becomes 0, yet the frame is still counted.
    clock.BeginFrame(-1);
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0);
    EXPECT_EQ(clock.FrameCount(), 2u);
}

TEST(ClockTest, BadScalesAreRefusedAndChangesAreTold) {
    Clock clock;
    std::vector<float> told;
    clock.SetTimeScaleListener([&](float s) { told.push_back(s); });
    LogCapture log;
    clock.SetTimeScale(-1);
    clock.SetTimeScale(std::nanf(""));
    clock.SetTimeScale(0.8f);
    clock.SetTimeScale(0.8f);
    clock.SetTimeScale(0);
    // Both refused values leave a log line and no notice; the repeated 0.8 is no change, so it is
    // not told again. Zero is a valid scale.
    EXPECT_EQ(told, (std::vector<float>{0.8f, 0}));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(clock.TimeScale(), 0);
}

TEST(ClockTest, FixedStepsFollowGameTime) {
    World world;
    int steps = 0;
    float stepDelta = 0;
    world.AddStageHook(FrameStage::FixedStep, [&] {
        ++steps;
        stepDelta = world.Time().DeltaTime();
    });
    // 60 ticks of 1/60 s are 1 s, and 1 / 0.02 = 50 steps.
    for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(steps, 50) << "one second at full speed";
    EXPECT_FLOAT_EQ(stepDelta, 0.02f);
    steps = 0;
    world.Time().SetTimeScale(0.2f);
    for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(steps, 10) << "a real second of slow motion is 0.2 s of game time";
    EXPECT_FLOAT_EQ(stepDelta, 0.02f) << "each step is 0.02 s of game time, whatever the scale";
    EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.2f / 60) << "outside the fixed step, the frame's game time";
}
