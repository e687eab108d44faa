#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/desktop/frame_pacer.h"
#include "platform/backend/desktop/paced_frames.h"
#include "platform/scene/world.h"

namespace sb {
namespace {

// A clock that moves only when told to, and notes every wait the pacer asks for.
class FakeTime final : public FramePacer::TimeSource {
public:
    double Now() override { return now; }
    void SleepUntil(double seconds) override {
        sleeps.push_back(seconds);
        if (seconds > now) now = seconds;
    }
    double now = 100;
    std::vector<double> sleeps;
};

TEST(FramePacer, WaitsOutTheRestOfAFrameForTheTargetRate) {
    const struct {
        const char* name;
        int targetFrameRate;
        double work;   // seconds the frame took before the pacer was asked
        double frame;  // what NextFrame says the frame lasted
        bool sleeps;
    } cases[] = {
        {"a quick frame at 60 waits for 1/60 s", 60, 0.005, 1.0 / 60, true},
        {"a quick frame at 30 waits for 1/30 s", 30, 0.005, 1.0 / 30, true},
        {"a slow frame is not waited for", 60, 0.040, 0.040, false},
        {"no target never waits", 0, 0.005, 0.005, false},
        {"a negative target never waits", -1, 0.005, 0.005, false},
    };
    for (const auto& c : cases) {
        FakeTime time;
        FramePacer pacer(time);
        time.now += c.work;
        EXPECT_NEAR(pacer.NextFrame(c.targetFrameRate), c.frame, 1e-6) << c.name;
        EXPECT_EQ(!time.sleeps.empty(), c.sleeps) << c.name;
    }
}

TEST(FramePacer, EachFrameCountsFromTheEndOfTheLastAndRestartForgetsTheGap) {
    FakeTime time;
    FramePacer pacer(time);
    time.now += 0.010;
    EXPECT_NEAR(pacer.NextFrame(50), 0.020, 1e-6);
    // The wait of one frame is not carried into the next: it is due 1/50 s after the first ended.
    time.now += 0.004;
    EXPECT_NEAR(pacer.NextFrame(50), 0.020, 1e-6);
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_NEAR(time.sleeps[1] - time.sleeps[0], 0.020, 1e-9);

    time.now += 3;  // a scene load
    pacer.Restart();
    time.now += 0.001;
    EXPECT_NEAR(pacer.NextFrame(0), 0.001, 1e-6);
}

// Makes every frame take `work` seconds on the fake clock, and one frame load a scene that takes
// `loadSeconds`.
class Busy : public ComponentOf<Busy> {
public:
    void OnUpdate() override {
        time->now += work;
        if (GetWorld().FrameCount() == loadOnFrame) GetWorld().LoadScene(0);
    }
    FakeTime* time = nullptr;
    double work = 0;
    uint64_t loadOnFrame = 0;
};

TEST(PacedFrames, RunsAtTheTargetRateAndTheFrameAfterALoadDoesNotCountIt) {
    FakeTime time;
    World world;
    const double loadSeconds = 2;
    world.SetBuildList({{"level", [&](Scene& scene) {
                             time.now += loadSeconds;
                             Busy& busy = scene.CreateObject("busy").AddComponent<Busy>();
                             busy.time = &time;
                             busy.work = 0.005;
                             busy.loadOnFrame = 3;
                         }}});
    FramePacer pacer(time);
    world.LoadScene(0);
    world.Time().SetTargetFrameRate(30);

    std::vector<float> frames;
    RunPacedFrames(
        world,
        [&] {
            if (world.FrameCount() > 0) frames.push_back(world.Time().UnscaledDeltaTime());
            return world.FrameCount() < 6;
        },
        pacer);

    // Every frame lasts 1/30 s: neither the load before the loop nor the one on frame 3 is counted.
    ASSERT_EQ(frames.size(), 6u);
    for (float frame : frames) EXPECT_NEAR(frame, 1.0 / 30, 1e-4);
}

}  // namespace
}  // namespace sb
