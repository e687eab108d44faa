#include <gtest/gtest.h>

#include <emscripten.h>

#include <vector>

#include "platform/backend/platform.h"
#include "platform/scene/world.h"

namespace sb {
namespace {

// Node has no animation frames and its clock runs on its own: the tests put in a
// requestAnimationFrame that keeps the callback, and a clock that moves only when told to.
EM_JS(void, sb_test_fake_browser_frames, (double nowMs), {
    globalThis.__sbFrames = [];
    globalThis.__sbNowMs = nowMs;
    globalThis.__sbHrtime = process.hrtime;
    process.hrtime = function() {
        var ms = globalThis.__sbNowMs;
        return [ Math.floor(ms / 1000), (ms % 1000) * 1e6 ];
    };
    globalThis.requestAnimationFrame = function(callback) { return globalThis.__sbFrames.push(callback); };
});

EM_JS(void, sb_test_remove_browser_frames, (), {
    process.hrtime = globalThis.__sbHrtime;
    delete globalThis.requestAnimationFrame;
    delete globalThis.__sbFrames;
});

EM_JS(void, sb_test_set_now, (double ms), { globalThis.__sbNowMs = ms; });

EM_JS(int, sb_test_frames_asked_for, (), { return globalThis.__sbFrames.length; });

// The browser's next animation frame, at `ms`: the clock moves there and the callback runs.
EM_JS(void, sb_test_animation_frame, (double ms), {
    globalThis.__sbNowMs = ms;
    var callback = globalThis.__sbFrames.shift();
    if (callback) callback(ms);
});

class AnimationFramesTest : public ::testing::Test {
protected:
    void SetUp() override { sb_test_fake_browser_frames(1000); }
    void TearDown() override {
        StopPlatform();
        sb_test_animation_frame(0);  // lets the loop see that it is over
        sb_test_remove_browser_frames();
    }

    // Runs the world's loop for `frames` frames and notes each frame's real time.
    void Run(int frames) {
        RunFrameLoop(world_, [this, frames] {
            if (world_.FrameCount() > 0) seconds_.push_back(world_.Time().UnscaledDeltaTime());
            return world_.FrameCount() < static_cast<uint64_t>(frames);
        });
    }

    World world_;
    std::vector<float> seconds_;
};

TEST_F(AnimationFramesTest, ReturnsAtOnceAndRunsAFrameOnEachAnimationFrameWithoutWaiting) {
    world_.Time().SetTargetFrameRate(30);  // the browser decides when frames come, not the clock
    Run(3);
    EXPECT_EQ(world_.FrameCount(), 0u) << "the loop ran frames before returning to the browser";
    EXPECT_EQ(sb_test_frames_asked_for(), 1);

    sb_test_animation_frame(1016);
    sb_test_animation_frame(1032);
    sb_test_animation_frame(1040);
    EXPECT_EQ(world_.FrameCount(), 3u);
    sb_test_animation_frame(1056);  // the loop is asked whether to go on, says no and asks no more
    EXPECT_EQ(world_.FrameCount(), 3u);
    EXPECT_EQ(sb_test_frames_asked_for(), 0);

    ASSERT_EQ(seconds_.size(), 3u);
    EXPECT_NEAR(seconds_[0], 0.016, 1e-5);
    EXPECT_NEAR(seconds_[1], 0.016, 1e-5);
    EXPECT_NEAR(seconds_[2], 0.008, 1e-5);
}

// Loads the scene again on its second frame; the load takes two seconds of the browser's clock.
class SlowLoad : public ComponentOf<SlowLoad> {
public:
    void OnUpdate() override {
        if (GetWorld().FrameCount() != 2 || loaded) return;
        loaded = true;
        GetWorld().LoadScene(0);
    }
    static inline bool loaded = false;
};

TEST_F(AnimationFramesTest, TheFrameAfterALoadDoesNotCountTheLoad) {
    SlowLoad::loaded = false;
    world_.SetBuildList({{"level", [](Scene& scene) {
                              if (SlowLoad::loaded) sb_test_set_now(3032);
                              scene.CreateObject("loader").AddComponent<SlowLoad>();
                          }}});
    world_.LoadScene(0);
    Run(3);
    sb_test_animation_frame(1016);
    sb_test_animation_frame(1032);  // loads, until 3032
    sb_test_animation_frame(3048);
    sb_test_animation_frame(3064);
    ASSERT_EQ(seconds_.size(), 3u);
    EXPECT_NEAR(seconds_[2], 0.016, 1e-5);
}

}  // namespace
}  // namespace sb
