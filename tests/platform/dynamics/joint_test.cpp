/*
 * Tests joints by running a small physics world and watching what the joined body does. Two tests
 * hang a rod from a fixed point, spin it and record the worst angles over the frames, which must
 * come close to the joint's limit without passing it by much. The last gives joints that cannot
 * work and expects a log message for each while the world keeps running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math_expect.h"
#include "platform/dynamics/physics_scene.h"
#include "platform/physics/joint.h"

namespace sb {
namespace {

// A rod of 1 unit along x, held at its left end to a point in the world, spun hard about z.
struct Rod {
    // Both parts belong to the scene's object, so a Rod must not outlive its PhysicsScene.
    Body* body;
    Joint* joint;
};

Rod HangRod(PhysicsScene& s, Joint::Kind kind, Vec3 axis, float swing, float lo, float hi) {
    SceneObject& o = s.Object("rod", {0.5f, 3, 0});
    CapsuleVolume& c = o.AddComponent<CapsuleVolume>();
    c.direction = 0;
    c.radius = 0.05f;
    c.height = 1;
    Body& b = o.AddComponent<Body>();
    Joint& j = o.AddComponent<Joint>();
    j.kind = kind;
    // In the rod's own space: with the centre at (0.5, 3, 0) this is the world point (0, 3, 0),
    // against which the gap is measured.
    j.anchor = {-0.5f, 0, 0};
    j.axis = axis;
    j.swingLimit = swing;
    j.minAngle = lo;
    j.maxAngle = hi;
    return {&b, &j};
}

TEST(Joint, HoldsTheAnchorAndKeepsWithinItsLimits) {
    struct Case {
        const char* name;
        Joint::Kind kind;
        Vec3 axis;
        // In degrees. The hinge cases are bounded by lo and hi and leave swing at 0; for the ball,
        // swing is the cone and lo and hi bound the twist.
        float swing, lo, hi;
        Vec3 spin;
        float maxFromRest;  // degrees the rod may turn from where it began
    } cases[] = {
        {"hinge", Joint::Kind::Hinge, {0, 0, 1}, 0, -30, 30, {0, 0, -20}, 30},
        {"hinge keeps its axis", Joint::Kind::Hinge, {0, 0, 1}, 0, -30, 30, {6, 6, -20}, 30},
        {"ball cone", Joint::Kind::Ball, {1, 0, 0}, 40, -10, 10, {0, 3, -20}, 40},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Rod rod = HangRod(s, c.kind, c.axis, c.swing, c.lo, c.hi);
        rod.body->angularVelocity = c.spin;
        float worstSwing = 0, worstGap = 0, worstTilt = 0;
        for (int i = 0; i < 120; ++i) {
            s.world.Tick(PhysicsScene::kFrame);
            const Transform& t = rod.body->GetTransform();
            // The rod starts unrotated, so its angle to world x is its turn from rest. The worst
            // frame is kept because the rod may have swung back by the end.
            worstSwing = std::fmax(worstSwing, Angle(t.Right(), Vec3::Right()));
            worstGap = std::fmax(worstGap, Distance(t.TransformPoint({-0.5f, 0, 0}), {0, 3, 0}));
            // A hinge about z must leave the rod's z axis in place, even with the sideways spin of
            // the second case. A ball may tilt, so its value stays 0.
            if (c.kind == Joint::Kind::Hinge) worstTilt = std::fmax(worstTilt, Angle(t.Forward(), Vec3::Forward()));
        }
        EXPECT_LT(worstGap, 0.01f) << c.name;
        EXPECT_LT(worstSwing, c.maxFromRest + 2) << c.name;
        EXPECT_GT(worstSwing, c.maxFromRest - 5) << c.name;  // it did swing as far as allowed
        EXPECT_LT(worstTilt, 2.0f) << c.name;
    }
}

TEST(Joint, TwistIsLimitedAboutTheBallsAxis) {
    PhysicsScene s;
    Rod rod = HangRod(s, Joint::Kind::Ball, {1, 0, 0}, 30, -20, 20);
    // Gravity would make the rod droop, which tips its up axis too; without it, that angle
    // measures the roll alone.
    rod.body->useGravity = false;
    rod.body->angularVelocity = {15, 0, 0};  // a roll about its own length
    float worst = 0;
    for (int i = 0; i < 60; ++i) {
        s.world.Tick(PhysicsScene::kFrame);
        worst = std::fmax(worst, Angle(rod.body->GetTransform().Up(), Vec3::Up()));
    }
    // With the limit at 20 degrees the roll must peak between 15 and 22, so it neither breaks
    // through nor stops far short.
    EXPECT_LT(worst, 22.0f);
    EXPECT_GT(worst, 15.0f);
}

TEST(Joint, BadSetupsAreLoggedAndLeftAlone) {
    PhysicsScene s;
    LogCapture log;
    SceneObject& lone = s.Object("lone", {0, 2, 0});
    lone.AddComponent<Joint>();  // no body to hold
    SceneObject& self = s.Object("self", {3, 2, 0});
    self.AddComponent<SphereVolume>();
    Body& body = self.AddComponent<Body>();
    Joint& j = self.AddComponent<Joint>();
    j.connectedBody = &body;  // held to itself
    // A second bad setting on the same joint; the check on the log does not tell which of the two
    // was reported.
    j.axis = {};
    s.Run(0.5f);
    EXPECT_TRUE(log.Contains("'lone'"));
    EXPECT_TRUE(log.Contains("'self'"));
    // Free fall at about 9.8 covers some 1.2 units in half a second, from 2 to about 0.8, while a
    // held body would stay near 2.
    EXPECT_LT(body.GetTransform().Position().y, 1.0f);  // falls as if unjoined
}

}  // namespace
}  // namespace sb
