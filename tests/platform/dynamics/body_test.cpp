/*
 * Drives bodies through a small physics scene and checks velocity, spin and pose against
 * hand-worked results. A test typically builds a scene, sets up a body, pushes it or moves its
 * transform, advances the world with Run or Tick, and reads the transform back. Time moves in
 * frames while bodies move in fixed steps of 0.02 s, so expected positions count stepped time
 * rather than frame time. Later tests cover the hand-over between transform and simulation,
 * interpolation between steps, and input that is not finite or makes no physical sense.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/math_expect.h"
#include "platform/dynamics/physics_scene.h"
#include "platform/dynamics/ragdoll.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"

namespace sb {
namespace {

TEST(Body, WithoutGravityKeepsItsVelocity) {
    PhysicsScene s;
    Body& body = s.BoxBody({100, 5, -40}, {0.2f, 0.2f, 1});  // far out, where rounding would show
    body.useGravity = false;
    body.angularDrag = 0;
    body.velocity = {10, 0, -3};
    body.angularVelocity = {0, 2, 0};
    s.Run(3);
    EXPECT_EQ(body.velocity, (Vec3{10, 0, -3}));
    EXPECT_EQ(body.angularVelocity, (Vec3{0, 2, 0}));
    // FixedStepProgress is the time gathered since the last step, which has not moved the body
    // yet. Taking it off the game time leaves the time actually simulated.
    const float flown = static_cast<float>(s.world.Time().GameTime()) - static_cast<float>(s.world.FixedStepProgress());
    EXPECT_TRUE(VecNear(body.GetTransform().Position(), Vec3{100, 5, -40} + Vec3{10, 0, -3} * flown, 0.02f));
}

TEST(Body, GravityAndDragAct) {
    PhysicsScene s;
    Body& falling = s.BoxBody({0, 50, 0}, {1, 1, 1});
    Body& dragged = s.BoxBody({10, 50, 0}, {1, 1, 1});
    dragged.useGravity = false;
    dragged.drag = 2;
    dragged.velocity = {4, 0, 0};
    s.Run(1);
    EXPECT_NEAR(falling.velocity.y, -9.81f, 0.05f);
    // Falling for 1 s covers 9.81 / 2 = 4.905, so y should be near 45.095. The tolerance leaves
    // room for moving in steps instead of continuously.
    EXPECT_NEAR(falling.GetTransform().Position().y, 50 - 9.81f / 2, 0.1f);
    // Drag of 2 decays speed exponentially: 4 * e^-2 is about 0.54 after one second.
    EXPECT_NEAR(dragged.velocity.x, 4 * std::exp(-2.0f), 0.05f);
}

// A 1-unit cube of mass 2: inverse mass 1/2, inertia m/6 = 1/3 about every axis.
TEST(Body, ImpulseAtAPointPushesAndTurns) {
    struct Case {
        Vec3 impulse, offset, velocity, angularVelocity;
    } cases[] = {
        {{0, 0, 4}, {0, 0, 0}, {0, 0, 2}, {0, 0, 0}},    // through the centre: a push only
        {{0, 0, 4}, {1, 0, 0}, {0, 0, 2}, {0, -12, 0}},  // off to the side: a push and a turn
        {{0, 2, 0}, {0, 0, -0.5f}, {0, 1, 0}, {3, 0, 0}},
    };
    // The turn is offset cross impulse, divided by the inertia. In the second case {1, 0, 0} x {0,
    // 0, 4} = {0, -4, 0}, and dividing by 1/3 gives -12 about y. The push is impulse over mass, 4
    // / 2 = 2, wherever it lands.
    for (const Case& c : cases) {
        PhysicsScene s;
        // The 30 degree turn must not change the results, because a cube has the same inertia
        // about every axis.
        Body& body = s.BoxBody({3, 2, 1}, {1, 1, 1}, 2, Quat::Euler(0, 30, 0));
        body.AddImpulseAtPosition(c.impulse, Vec3{3, 2, 1} + c.offset);
        EXPECT_TRUE(VecNear(body.velocity, c.velocity, 1e-4f)) << c.offset;
        EXPECT_TRUE(VecNear(body.angularVelocity, c.angularVelocity, 1e-3f)) << c.offset;
    }
}

TEST(Body, ImpulseTurnsAboutTheCentreOfMassOfItsVolumes) {
    PhysicsScene s;
    SceneObject& o = s.Object("offset", {0, 10, 0});
    BoxVolume& box = o.AddComponent<BoxVolume>();
    // Shifting the volume moves the centre of mass to {2, 10, 0} while the object's origin stays
    // at {0, 10, 0}, so the two can be told apart below.
    box.center = {2, 0, 0};
    Body& body = o.AddComponent<Body>();
    body.useGravity = false;
    EXPECT_TRUE(VecNear(body.WorldCenterOfMass(), {2, 10, 0}));
    // Applied exactly at the centre of mass the impulse has no lever arm, so it must add no spin.
    body.AddImpulseAtPosition({0, 0, 1}, {2, 10, 0});
    EXPECT_TRUE(VecNear(body.angularVelocity, {}, 1e-5f));
    // Spun on the spot, it turns about the volume's centre, not the object's origin.
    body.angularVelocity = {0, 1, 0};
    // Clears the speed left by the impulse above, so that any movement comes from the spin alone.
    body.velocity = {};
    s.Run(1);
    EXPECT_TRUE(VecNear(body.WorldCenterOfMass(), {2, 10, 0}, 1e-3f));
    // The origin circles the centre at a distance of 2. One radian would carry it about 1.9 in a
    // straight line, so 0.5 leaves ample room for angular drag.
    EXPECT_GT(Distance(o.GetTransform().Position(), {0, 10, 0}), 0.5f);
}

TEST(Body, RelativeTorqueTurnsAboutItsOwnAxis) {
    PhysicsScene s;
    // Turned a quarter about z: its own x axis points along world y.
    Body& body = s.BoxBody({0, 10, 0}, {1, 1, 1}, 2, Quat::Euler(0, 0, 90));
    body.useGravity = false;
    body.angularDrag = 0;
    body.AddRelativeTorqueImpulse({1, 0, 0});
    // Local x is world y here, and an impulse of 1 over an inertia of 1/3 gives 3 radians per
    // second.
    EXPECT_TRUE(VecNear(body.angularVelocity, {0, 3, 0}, 1e-4f));
    const Vec3 before = body.GetTransform().Forward();
    s.Run(0.2f);
    // Spinning about world y keeps the up axis and swings forward in the ground plane.
    EXPECT_TRUE(VecNear(body.GetTransform().Right(), {0, 1, 0}, 1e-3f));
    // 3 radians per second for 0.2 s is about 34 degrees, so 20 is passed even if the last step
    // has not run.
    EXPECT_GT(Angle(before, body.GetTransform().Forward()), 20.0f);
}

TEST(Body, KinematicFollowsItsTransformAndIgnoresPushes) {
    PhysicsScene s;
    Body& body = s.BoxBody({0, 3, 0}, {1, 1, 1});
    body.isKinematic = true;
    body.AddImpulseAtPosition({5, 5, 5}, {0.5f, 3, 0});
    body.AddRelativeTorqueImpulse({1, 1, 1});
    EXPECT_EQ(body.velocity, (Vec3{}));
    EXPECT_EQ(body.angularVelocity, (Vec3{}));
    for (int i = 0; i < 60; ++i) {
        // Code owns the pose of a kinematic body: what is written before the tick must come back
        // unchanged, hence the exact comparison.
        body.GetTransform().SetPosition({i * 0.1f, 3, 0});
        s.world.Tick(PhysicsScene::kFrame);
        EXPECT_EQ(body.GetTransform().Position(), (Vec3{i * 0.1f, 3, 0}));
    }
}

TEST(Body, MadeDynamicStartsFromItsTransform) {
    PhysicsScene s;
    Body& body = s.BoxBody({0, 3, 0}, {1, 1, 1});
    body.isKinematic = true;
    body.useGravity = false;
    s.Run(0.5f);
    body.GetTransform().SetPosition({5, 7, 1});
    body.GetTransform().SetRotation(Quat::Euler(0, 45, 0));
    s.Run(0.1f);
    // The switch happens away from where the body was simulated at first. Had the old pose {0, 3,
    // 0} been kept, the step below would start from there; instead x must be 5 + 1 * 0.02.
    body.isKinematic = false;
    body.velocity = {1, 0, 0};
    s.world.Tick(PhysicsScene::kStep);  // exactly one step
    EXPECT_TRUE(VecNear(body.GetTransform().Position(), {5.02f, 7, 1}, 1e-4f));
    EXPECT_TRUE(SameRotation(body.GetTransform().Rotation(), Quat::Euler(0, 45, 0)));
}

TEST(Body, CodeMovingADynamicBodyTeleportsIt) {
    PhysicsScene s;
    Body& body = s.BoxBody({0, 3, 0}, {1, 1, 1});
    body.useGravity = false;
    body.velocity = {0, 0, 2};
    s.Run(0.5f);
    // A transform written between steps replaces the simulated pose but leaves the velocity alone,
    // so the next step adds 2 * 0.02 = 0.04 to z from the new place.
    body.GetTransform().SetPosition({-4, 1, 0});
    s.world.Tick(PhysicsScene::kStep);
    EXPECT_TRUE(VecNear(body.GetTransform().Position(), {-4, 1, 0.04f}, 1e-4f));
    EXPECT_EQ(body.velocity, (Vec3{0, 0, 2}));
}

TEST(Body, HeldByAMovingParentItMovesAlong) {
    PhysicsScene s;
    SceneObject& hand = s.Object("hand", {0, 2, 0});
    SceneObject& blade = s.Object("blade", {0, 2, 0.5f}, &hand.GetTransform());
    blade.AddComponent<BoxVolume>().size = {0.1f, 0.1f, 0.5f};
    Body& body = blade.AddComponent<Body>();
    body.useGravity = false;
    // The body is dynamic with no velocity of its own, so the parent alone moves it. Writing a
    // stale world pose back would show up as a changed local offset.
    for (int i = 0; i < 30; ++i) {
        hand.GetTransform().SetPosition({i * 0.05f, 2, 0});
        s.world.Tick(PhysicsScene::kFrame);
    }
    EXPECT_TRUE(VecNear(blade.GetTransform().LocalPosition(), {0, 0, 0.5f}, 1e-4f));
}

// Shown between steps, an interpolated body glides; its own steps are not thrown off by the poses
// shown in between.
TEST(Body, InterpolationGlidesBetweenSteps) {
    PhysicsScene s;
    Body& smooth = s.BoxBody({0, 3, 0}, {1, 1, 1});
    Body& plain = s.BoxBody({0, 6, 0}, {1, 1, 1});
    for (Body* b : {&smooth, &plain}) {
        b->useGravity = false;
        b->velocity = {3, 0, 0};
    }
    smooth.interpolate = true;
    int plainStill = 0;
    float lastSmooth = 0, lastPlain = 0;
    // Both bodies start level and at the same speed, so differences in x below come from
    // interpolation.
    s.world.Tick(PhysicsScene::kStep);  // the first step: from here on both have a pose to show
    lastSmooth = smooth.GetTransform().Position().x;
    lastPlain = plain.GetTransform().Position().x;
    for (int i = 0; i < 60; ++i) {
        s.world.Tick(PhysicsScene::kFrame);
        const float x = smooth.GetTransform().Position().x, p = plain.GetTransform().Position().x;
        EXPECT_GT(x, lastSmooth) << i;  // moves every frame
        if (p == lastPlain) ++plainStill;
        // The shown pose trails the stepped one by the frame's place between the steps.
        const double stepped = (s.world.Time().GameTime() - s.world.FixedStepProgress()) * 3;
        // The shown pose lies between the last two steps. Right after a step it trails by a full
        // step of travel, 3 * 0.02 = 0.06; with 0.005 s gathered the gap is down to 0.045.
        EXPECT_NEAR(x, stepped - 3 * PhysicsScene::kStep + 3 * s.world.FixedStepProgress(), 1e-3f) << i;
        lastSmooth = x;
        lastPlain = p;
    }
    // Sixty frames last one second and hold about 50 steps, so roughly ten frames pass without
    // one.
    EXPECT_GT(plainStill, 5);  // frames without a step leave it where it was
    EXPECT_NEAR(plain.GetTransform().Position().x,
                smooth.GetTransform().Position().x + 3 * PhysicsScene::kStep -
                    3 * static_cast<float>(s.world.FixedStepProgress()),
                1e-3f);
}

// Rejects infinity as well as NaN, so a pose that overflows fails too.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Whatever a blow or a bug throws at a ragdoll, every bone keeps a pose that is a number: it may fly
// off at the fastest a body goes, but never turns NaN.
TEST(Body, NoBlowMakesARagdollsPoseNaN) {
    // The name identifies the case in a failure message; the blow is applied once, to the pelvis,
    // before the scene is ticked.
    struct Case {
        const char* name;
        std::function<void(Body& pelvis)> blow;
    } cases[] = {
        {"an impulse of 1e20",
         [](Body& b) {
             b.AddImpulseAtPosition({1e20f, 0, 0}, b.GetTransform().Position());
         }},
        {"an impulse of 1e20 off the centre",
         [](Body& b) {
             b.AddImpulseAtPosition({1e20f, 1e20f, 0}, b.GetTransform().Position() + Vec3{0.1f, 0, 0});
         }},
        {"a torque impulse of 1e20",
         [](Body& b) {
             b.AddRelativeTorqueImpulse({1e20f, 0, 0});
         }},
        {"an impulse of NaN",
         [](Body& b) {
             b.AddImpulseAtPosition({NAN, 0, 0}, b.GetTransform().Position());
         }},
        {"an infinite impulse",
         [](Body& b) {
             b.AddImpulseAtPosition({0, INFINITY, 0}, b.GetTransform().Position());
         }},
        {"an impulse at an infinite point",
         [](Body& b) {
             b.AddImpulseAtPosition({0, 10, 0}, {INFINITY, 0, 0});
         }},
        {"a velocity of 3e38",
         [](Body& b) {
             // Still a finite float, but close to the largest one, so squaring it for a length
             // overflows.
             b.velocity = {3e38f, 0, 0};
         }},
        {"a spin of 3e38",
         [](Body& b) {
             b.angularVelocity = {0, 0, 3e38f};
         }},
    };
    for (const Case& c : cases) {
        // A fresh scene and figure per case keep one blow from affecting the next.
        PhysicsScene s;
        s.Ground();
        Ragdoll figure = BuildRagdoll(s, 0.5f);
        Release(figure);
        LogCapture log;
        c.blow(figure.Pelvis());
        // Checked before any tick, so a bad push is told apart from trouble that arises while
        // stepping.
        EXPECT_TRUE(Finite(figure.Pelvis().velocity) && Finite(figure.Pelvis().angularVelocity)) << c.name;
        int frame = 0;
        bool finite = true;
        for (; frame < 900 && finite; ++frame) {  // 15 s: far enough to fly for ever
            s.world.Tick(PhysicsScene::kFrame);
            // Once one bone fails, finite stays false for the remaining bones, and the outer loop
            // then stops.
            for (const Ragdoll::Bone& b : figure.bones)
                finite =
                    finite && Finite(b.body->GetTransform().Position()) && Finite(b.body->GetTransform().Rotation());
        }
        EXPECT_TRUE(finite) << c.name << ": NaN from frame " << frame;
    }
}

TEST(Body, BadMassIsLoggedAndReplaced) {
    PhysicsScene s;
    Body& body = s.BoxBody({0, 3, 0}, {1, 1, 1}, -2);
    LogCapture log;
    body.AddImpulseAtPosition({0, 1, 0}, {0, 3, 0});
    EXPECT_TRUE(log.Contains("mass"));
    // An impulse of 1 gives a speed of 1, so the replacement mass acts as 1.
    EXPECT_TRUE(VecNear(body.velocity, {0, 1, 0}));
    body.AddImpulseAtPosition({NAN, 0, 0}, {0, 3, 0});
    EXPECT_TRUE(log.Contains("not a finite"));
    // The NaN impulse is dropped whole, leaving the speed from the earlier push.
    EXPECT_TRUE(VecNear(body.velocity, {0, 1, 0}));
    body.drag = -3;
    // The body moves along y, so gravity would hide what the drag does.
    body.useGravity = false;
    s.Run(0.2f);
    EXPECT_TRUE(log.Contains("drag -3"));
    EXPECT_TRUE(VecNear(body.velocity, {0, 1, 0}));  // no speeding up from a negative drag
}

}  // namespace
}  // namespace sb
