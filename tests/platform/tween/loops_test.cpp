/*
 * Runs looping tweens of each kind and samples them at frame counts that fall on the end of a
 * cycle or on a known part of it. Yoyo goes back the way it came, incremental starts each cycle
 * where the last one ended, and a plain loop count starts over from the first value.
 */
#include "tween_fixture.h"

using namespace sb;

using LoopsTest = TweenTest;

TEST_F(LoopsTest, TwoYoyoLoopsGoThereAndBackToNetZero) {
    Dial dial;
    bool done = false;
    TweenFloat(dial, dial.value, 5, 0.2f).SetEase(Ease::OutSine).SetLoops(2, LoopKind::Yoyo).OnComplete([&] {
        done = true;
    });
    Frames(12);
    EXPECT_NEAR(dial.value, 5, 1e-4f);
    // Half of the second 0.2 s cycle: 5 · OutSine(0.5) is about 3.54.
    Frames(6);
    EXPECT_NEAR(dial.value, 5 * Evaluate(Ease::OutSine, 0.5f), 1e-3f) << "the way back retraces the way there";
    Frames(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(dial.value, 0.0f) << "exactly back at the start";
}

TEST_F(LoopsTest, IncrementalLoopsKeepAdding) {
    Dial dial;
    dial.value = 1;
    // Each cycle adds 3 - 1 = 2, so three cycles end at 1 + 3 · 2 = 7.
    TweenFloat(dial, dial.value, 3, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopKind::Incremental);
    Transform& spinner = Make("spinner");
    spinner.SetLocalRotation(Quat::Euler(30, 0, 0));
    const Quat start = spinner.LocalRotation();
    RotateBy(spinner, {0, 0, 90}, 0.5f, RotateAbout::OwnAxes)
        .SetEase(Ease::Linear)
        .SetLoops(kEndless, LoopKind::Incremental);
    Frames(30);
    EXPECT_NEAR(dial.value, 3, 1e-4f);
    // 75 frames are 1.25 s, or 2.5 cycles of 0.5 s: 2.5 · 90 = 225 degrees for the spinner.
    Frames(45);
    EXPECT_NEAR(dial.value, 6, 1e-3f) << "half way through the third cycle: 1 + 2 + 2 + 1";
    EXPECT_TRUE(SameRotation(spinner.LocalRotation(), start * Quat::Euler(0, 0, 225)));
    Frames(15);
    EXPECT_EQ(dial.value, 7.0f);
    EXPECT_TRUE(SameRotation(spinner.LocalRotation(), start * Quat::Euler(0, 0, 270)));
    // Another 5 s, which is 10 more cycles of 90 degrees.
    Frames(300);
    EXPECT_TRUE(SameRotation(spinner.LocalRotation(), start * Quat::Euler(0, 0, 270 + 90 * 10))) << "endless";
}

TEST_F(LoopsTest, EndlessYoyoPulsesAndRestartJumpsBack) {
    Transform& slot = Make("slot");
    Tween pulse = ScaleTo(slot, 1.3f, 0.4f).SetEase(Ease::Linear).SetLoops(kEndless, LoopKind::Yoyo);
    Dial dial;
    TweenFloat(dial, dial.value, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2);
    Frames(24);
    EXPECT_NEAR(slot.LocalScale().x, 1.3f, 1e-4f);
    // At 0.5 s the pulse is 0.1 s into its 0.4 s way back: 1.3 - 0.3 / 4 = 1.225.
    Frames(6);
    EXPECT_NEAR(dial.value, 0, 1e-3f) << "a restart loop starts over from the start value";
    EXPECT_NEAR(slot.LocalScale().y, 1.225f, 1e-4f) << "a quarter of the way back";
    Frames(18);
    EXPECT_NEAR(slot.LocalScale().z, 1.0f, 1e-4f);
    Frames(600);
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_EQ(dial.value, 1.0f);
}
