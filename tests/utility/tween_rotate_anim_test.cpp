// The decorative spin: one cycle per duration of game time, endless cycles carrying on, and a
// re-enable that starts over from wherever the object is.
#include "utility/tween_rotate_anim.h"

#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "utility_fixture.h"

using sb::Quat;

using TweenRotateAnimTest = UtilityTest;

namespace {

// Returns the component itself so that a test can later disable or destroy the spin without
// touching the object.
TweenRotateAnim& AddSpin(sb::SceneObject& object, sb::Vec3 amount, float duration, bool loop, sb::Ease ease) {
    // Filled in while the object is inactive, as a scene builder does, so the first enable sees it.
    object.SetActive(false);
    auto& spin = object.AddComponent<TweenRotateAnim>();
    spin.rotateSpeed = amount;
    spin.duration = duration;
    spin.isLoop = loop;
    spin.easeType = ease;
    object.SetActive(true);
    return spin;
}

}  // namespace

TEST_F(TweenRotateAnimTest, ALoopingSpinTurnsOnceEveryDurationOfGameTimeWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        // The duration is 0.5 s of game time. At scale 1 that is 30 frames; at 0.2 it takes 0.5 /
        // 0.2 = 2.5 s of real time, or 150 frames.
        int framesPerTurn;  // of 1/60 s real time
    };
    for (const Case c : {Case{1.0f, 30}, Case{0.2f, 150}}) {
        SCOPED_TRACE(c.timeScale);
        world.Time().SetTimeScale(c.timeScale);
        sb::SceneObject& blade = Make("blade");
        // A tilted start shows which axis the spin uses: tilt * spin turns about the object's own
        // z, and the reverse order would give another rotation.
        const Quat tilt = Quat::Euler(30, 0, 0);
        blade.GetTransform().SetLocalRotation(tilt);
        AddSpin(blade, {0, 0, 360}, 0.5f, true, sb::Ease::OutBack);  // the default curve

        // OutBack runs past its end value and comes back, so half the time is not half the turn.
        // The expected angle is taken from the curve itself.
        const float halfEased = sb::Evaluate(sb::Ease::OutBack, 0.5f);
        Frames(c.framesPerTurn / 2);
        EXPECT_TRUE(SameTurn(blade.GetTransform().LocalRotation(), tilt * Quat::Euler(0, 0, 360 * halfEased)));
        Frames(c.framesPerTurn / 2);
        EXPECT_TRUE(SameTurn(blade.GetTransform().LocalRotation(), tilt)) << "one whole turn, about its own axis";
        Frames(c.framesPerTurn * 3 + c.framesPerTurn / 2);
        EXPECT_TRUE(SameTurn(blade.GetTransform().LocalRotation(), tilt * Quat::Euler(0, 0, 360 * halfEased)))
            << "the fifth turn is half done and starts where the fourth ended";
        EXPECT_TRUE(sb::IsTweening(blade.GetTransform()));
        world.Destroy(blade);
        Frames(1);
    }
}

TEST_F(TweenRotateAnimTest, ReEnablingMidCycleStartsANewCycleFromTheCurrentRotationAndOneCycleEnds) {
    sb::SceneObject& dressing = Make("dressing");
    TweenRotateAnim& spin = AddSpin(dressing, {0, 90, 0}, 1.0f, false, sb::Ease::Linear);
    sb::Transform& t = dressing.GetTransform();
    // 15 frames are a quarter of the 1 s cycle, and a quarter of 90 degrees is 22.5.
    Frames(15);
    EXPECT_TRUE(SameTurn(t.LocalRotation(), Quat::Euler(0, 22.5f, 0)));

    spin.SetEnabled(false);
    Frames(30);
    EXPECT_TRUE(SameTurn(t.LocalRotation(), Quat::Euler(0, 22.5f, 0))) << "disabling stops the spin where it is";
    EXPECT_FALSE(sb::IsTweening(t));

    spin.SetEnabled(true);
    Frames(45);
    EXPECT_TRUE(SameTurn(t.LocalRotation(), Quat::Euler(0, 22.5f + 67.5f, 0)))
        << "the old cycle did not finish: a new 90 degrees runs from 22.5";
    // A resumed old cycle would also have stood at 90 after those 45 frames, and would have ended
    // there. These last 15 complete the new cycle at 22.5 + 90 = 112.5, which tells the two apart.
    Frames(15);
    EXPECT_TRUE(SameTurn(t.LocalRotation(), Quat::Euler(0, 112.5f, 0)));
    // Two more durations; a looping spin would have gone on by another 180 degrees.
    Frames(120);
    EXPECT_TRUE(SameTurn(t.LocalRotation(), Quat::Euler(0, 112.5f, 0))) << "without isLoop it runs once";
    EXPECT_FALSE(sb::IsTweening(t));
}

TEST_F(TweenRotateAnimTest, AnAmountPastAWholeTurnTurnsThatFarAndTheSpinGoesWithItsComponent) {
    sb::SceneObject& wheel = Make("wheel");
    TweenRotateAnim& spin = AddSpin(wheel, {720, 0, 0}, 1.0f, false, sb::Ease::Linear);
    Frames(15);  // a quarter of 720: half a turn, where the short way would not have moved
    // SameTurn compares orientations, not the angle travelled, so the check is made mid-way: at
    // the end of 720 degrees the wheel looks as it did at the start.
    EXPECT_TRUE(SameTurn(wheel.GetTransform().LocalRotation(), Quat::Euler(180, 0, 0)));
    // Three quarters of the cycle are still to run, so the tween cannot have ended by itself in
    // the one frame that follows.
    world.Destroy(spin);
    Frames(1);
    EXPECT_FALSE(sb::IsTweening(wheel.GetTransform())) << "destroying the component stops the spin";
}
