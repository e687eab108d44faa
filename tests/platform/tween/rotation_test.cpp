/*
 * Checks where rotation tweens stand part of the way and at their end, by running frames of 1/60 s
 * and comparing the local rotation with one worked out from quaternions. Turns that add an amount
 * are compared with a product of that amount and the start rotation; turns to a target are
 * compared with angles blended one by one.
 */
#include "tween_fixture.h"

using namespace sb;

using RotationTest = TweenTest;

TEST_F(RotationTest, AddingMinus360IsOneFullTurn) {
    Transform& model = Make("model");
    model.SetLocalRotation(Quat::Euler(0, 40, 0));
    const Quat start = model.LocalRotation();
    // 15 frames are a quarter of the second, so the linear turn stands at -90 there; at 30 frames
    // it stands at -180, which is the same rotation as 180.
    RotateBy(model, {0, 0, -360}, 1, RotateAbout::ParentAxes).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_TRUE(SameRotation(model.LocalRotation(), Quat::Euler(0, 0, -90) * start));
    Frames(15);
    EXPECT_TRUE(SameRotation(model.LocalRotation(), Quat::Euler(0, 0, 180) * start))
        << "half a turn, not standing still";
    Frames(30);
    EXPECT_TRUE(SameRotation(model.LocalRotation(), start));
}

TEST_F(RotationTest, AddedTurnsComposeOnTheSideAsked) {
    const Quat start = Quat::Euler(0, 90, 0);
    const Vec3 amount{0, 180, 30};
    Transform& jumper = Make("jumper");
    Transform& boss = Make("boss");
    jumper.SetLocalRotation(start);
    boss.SetLocalRotation(start);
    RotateBy(jumper, amount, 0.5f, RotateAbout::ParentAxes).SetEase(Ease::InSine);
    RotateBy(boss, amount, 0.5f, RotateAbout::OwnAxes).SetEase(Ease::InSine);
    Frames(15);
    // The ease scales the Euler amount before it becomes a quaternion. That turn goes on the left
    // of the start for parent axes and on the right for own axes.
    const float f = Evaluate(Ease::InSine, 0.5f);
    EXPECT_TRUE(SameRotation(jumper.LocalRotation(), Quat::Euler(amount * f) * start));
    EXPECT_TRUE(SameRotation(boss.LocalRotation(), start * Quat::Euler(amount * f)));
    Frames(15);
    EXPECT_TRUE(SameRotation(jumper.LocalRotation(), Quat::Euler(amount) * start));
    EXPECT_TRUE(SameRotation(boss.LocalRotation(), start * Quat::Euler(amount)));
    EXPECT_FALSE(SameRotation(jumper.LocalRotation(), boss.LocalRotation()));
}

TEST_F(RotationTest, RotateToMovesEachEulerAngleTheShortWay) {
    const struct {
        Vec3 from, to, halfway;
    } cases[] = {
        {{0, 0, 350}, {0, 0, 10}, {0, 0, 0}},   // through 0, not back through 180
        {{0, 0, -30}, {0, 0, 30}, {0, 0, 0}},   // read back as 330, still the short way
        {{0, 0, 0}, {0, 90, 90}, {0, 45, 45}},  // per angle, not a slerp between the two
        {{10, 170, 0}, {10, -170, 0}, {10, 180, 0}},
    };
    for (const auto& c : cases) {
        Transform& hand = Make("hand");
        hand.SetLocalEulerAngles(c.from);
        RotateTo(hand, c.to, 0.5f).SetEase(Ease::Linear);
        // 15 of the 30 frames is the half-way point: 170 to -170 is expected at 180, ten degrees
        // on, not at 0.
        Frames(15);
        EXPECT_TRUE(SameRotation(hand.LocalRotation(), Quat::Euler(c.halfway))) << c.to.y << " " << c.to.z;
        Frames(15);
        EXPECT_TRUE(SameRotation(hand.LocalRotation(), Quat::Euler(c.to)));
    }
}
