/*
 * Checks the path of a jump, first as a plain function of start, end, power and fraction, then as
 * a tween on a transform. The tween's own ease bends the fraction before the arc is computed, and
 * the arc applies OutQuad to the climb again.
 */
#include "tween_fixture.h"

using namespace sb;

using JumpTest = TweenTest;

TEST(JumpArcTest, HalfWayUpALandingTwoUnitsHigher) {
    const Vec3 start{1, 0.5f, -2}, end{5, 2.5f, 6};
    // The hop is 4 · 3 · 0.5 · 0.5 = 3 and the climb 2 · OutQuad(0.5) = 1.5, while x and z move in
    // a straight line.
    const Vec3 mid = JumpArcPoint(start, end, 3, 0.5f);
    EXPECT_FLOAT_EQ(mid.y - start.y, 3 + 1.5f) << "the jump power plus 0.75 of the climb";
    EXPECT_FLOAT_EQ(mid.x, 3);
    EXPECT_FLOAT_EQ(mid.z, 2);
    EXPECT_EQ(JumpArcPoint(start, end, 3, 0), start);
    EXPECT_EQ(JumpArcPoint(start, end, 3, 1), end);
}

TEST_F(JumpTest, TheArcEasesItsFractionOnceMore) {
    Transform& linear = Make("linear");
    Transform& player = Make("player");
    bool landed = false;
    JumpTo(linear, {4, 2, 0}, 3, 1).SetEase(Ease::Linear);
    JumpTo(player, {4, 2, 0}, 3, 1).OnComplete([&] { landed = true; });
    Frames(30);
    // Linear keeps the fraction at 0.5: 3 from the hop plus 2 · 0.75 of the climb.
    EXPECT_NEAR(linear.Position().y, 4.5f, 1e-4f);
    // The default ease makes u = OutQuad(0.5) = 0.75: 4·3·0.75·0.25 + 2·OutQuad(0.75).
    EXPECT_NEAR(player.Position().y, 2.25f + 2 * 0.9375f, 1e-4f);
    EXPECT_NEAR(player.Position().x, 3, 1e-4f);
    Frames(30);
    EXPECT_TRUE(landed);
    EXPECT_EQ(player.Position(), (Vec3{4, 2, 0}));
}

TEST_F(JumpTest, KillingTheRootsTweensStopsTheArcWithoutItsEnd) {
    Transform& root = Make("root");
    bool ended = false;
    JumpTo(root, {0, 0, 10}, 3, 2).OnComplete([&] { ended = true; });
    Frames(30);
    const Vec3 there = root.Position();
    // The whole jump counts as one tween of the root.
    EXPECT_EQ(KillTweens(root), 1);
    Frames(120);
    EXPECT_FALSE(ended);
    EXPECT_EQ(root.Position(), there);
}
