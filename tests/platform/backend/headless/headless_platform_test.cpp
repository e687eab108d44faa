/*
 * Runs worlds through the headless platform's frame loop and checks the frames, the clock, the
 * taps played and where the platform keeps its data. Each test starts the platform itself and the
 * fixture stops it afterwards. Taps are handed over between the start and the loop, and a
 * component in the world notes the presses that reach its pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/headless_platform.h"
#include "platform/backend/headless/runner.h"
#include "platform/backend/platform.h"
#include "platform/camera/screen.h"
#include "platform/prefs/storage.h"
#include "platform/scene/world.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/haptics.h"

namespace sb {
namespace {

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // The screen size outlives the platform, so the 400 x 800 of one test has to be put back for
    // the next. StopPlatform may come here a second time, after a test that has already stopped
    // it.
    void TearDown() override {
        StopPlatform();
        Screen::SetSize(1080, 1920);
    }
};

// Notes the frames on which the pointer went down, and where.
class PressWatcher : public ComponentOf<PressWatcher> {
public:
    void OnUpdate() override {
        const Pointer& pointer = GetWorld().Input();
        if (pointer.PressedThisFrame()) presses.push_back({GetWorld().FrameCount(), pointer.Position()});
    }
    struct Press {
        uint64_t frame;
        Vec2 at;
    };
    std::vector<Press> presses;
};

TEST_F(HeadlessPlatformTest, RunsFixedFramesAndPlaysTheTapsOnTheirFrames) {
    ASSERT_TRUE(StartPlatform({.surface = {400, 800}}));
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(PlatformSurfaceSize().height, 800);
    std::string error;
    // The first line names a frame and gives no position; the second gives a time in seconds and a
    // position.
    UseHeadlessTaps(*TapScript::Parse("frame 2\n0.05 10 20\n", "taps", error));

    World world;
    PressWatcher& watcher = world.CreateScene("taps").CreateObject("watcher").AddComponent<PressWatcher>();
    int asked = 0;
    // The condition is asked before each frame: the first six answers are yes and the seventh ends
    // the loop, which makes six frames.
    RunFrameLoop(world, [&] { return ++asked <= 6; });

    EXPECT_EQ(world.FrameCount(), 6u);
    EXPECT_FLOAT_EQ(world.Time().UnscaledDeltaTime(), static_cast<float>(HeadlessRunner::kFrameSeconds));
    EXPECT_DOUBLE_EQ(PlatformSeconds(), 6 * HeadlessRunner::kFrameSeconds);
    ASSERT_EQ(watcher.presses.size(), 2u);
    EXPECT_EQ(watcher.presses[0].frame, 2u);
    EXPECT_FLOAT_EQ(watcher.presses[0].at.x, 200);  // no position: the middle of the screen
    EXPECT_FLOAT_EQ(watcher.presses[0].at.y, 400);
    EXPECT_EQ(watcher.presses[1].frame, 3u);  // 0.05 s is three frames of 1/60 s
    EXPECT_FLOAT_EQ(watcher.presses[1].at.x, 10);
}

TEST_F(HeadlessPlatformTest, KeepsNothingOutsideTheProcess) {
    ASSERT_TRUE(StartPlatform());
    EXPECT_EQ(MakePlatformStorage()->Where(), "memory");
    EXPECT_EQ(MakePlatformAnalyticsSink()->Where(), "memory");
    EXPECT_FALSE(PlatformDataFolder().has_value());
    ClearHapticRecord();
    RequestHaptic(HapticImpact::Heavy);  // recorded, with nothing to play it on
    EXPECT_EQ(HapticRecord().size(), 1u);
    ClearHapticRecord();
}

TEST_F(HeadlessPlatformTest, StopForgetsTheTaps) {
    ASSERT_TRUE(StartPlatform());
    // This tap is due at the very start of a run, so three frames are enough to show it if it
    // outlived the stop.
    UseHeadlessTaps(TapScript::AtSeconds({0}));
    StopPlatform();
    World world;
    PressWatcher& watcher = world.CreateScene("taps").CreateObject("watcher").AddComponent<PressWatcher>();
    int asked = 0;
    RunFrameLoop(world, [&] { return ++asked <= 3; });
    EXPECT_TRUE(watcher.presses.empty());
}

}  // namespace
}  // namespace sb
