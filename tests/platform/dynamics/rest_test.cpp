#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math_expect.h"
#include "platform/dynamics/physics_scene.h"
#include "platform/dynamics/ragdoll.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"

namespace sb {
namespace {

bool AtRest(const Body& b) { return Length(b.velocity) < 0.05f && Length(b.angularVelocity) < 0.1f; }

// The box's axis most nearly upright, as a cosine: 1 when it lies flat on a face.
float Flatness(const Transform& t) {
    return std::fmax(std::fabs(t.Up().y), std::fmax(std::fabs(t.Right().y), std::fabs(t.Forward().y)));
}

TEST(Rest, DroppedBoxesSettleFlatOnTheGround) {
    struct Case {
        const char* name;
        Vec3 size;
        Quat rotation;
        Vec3 spin;
    } cases[] = {
        {"square", {1, 1, 1}, {}, {}},
        {"on an edge", {1, 0.5f, 2}, Quat::Euler(0, 20, 40), {}},
        {"on a corner, spinning", {0.6f, 0.6f, 0.6f}, Quat::Euler(35, 10, 45), {3, 1, 2}},
        {"a plank", {2, 0.1f, 0.5f}, Quat::Euler(10, 0, 5), {}},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        s.Ground();
        Body& box = s.BoxBody({0, 2, 0}, c.size, 3, c.rotation);
        box.angularVelocity = c.spin;
        s.Run(3);
        const Transform& t = box.GetTransform();
        EXPECT_TRUE(AtRest(box)) << c.name << " " << box.velocity << " " << box.angularVelocity;
        EXPECT_GT(Flatness(t), 0.999f) << c.name;
        // Resting on the ground, half its height up: whichever face it lies on.
        const float halfHeight = std::fabs(Dot(t.Right(), Vec3::Up())) * c.size.x / 2 +
                                 std::fabs(Dot(t.Up(), Vec3::Up())) * c.size.y / 2 +
                                 std::fabs(Dot(t.Forward(), Vec3::Up())) * c.size.z / 2;
        EXPECT_NEAR(t.Position().y, halfHeight, 0.01f) << c.name;
    }
}

TEST(Rest, RoundBodiesComeToRestOnTheGround) {
    PhysicsScene s;
    s.Ground();
    SceneObject& ball = s.Object("ball", {0, 3, 0});
    ball.AddComponent<SphereVolume>().radius = 0.3f;
    Body& ballBody = ball.AddComponent<Body>();
    SceneObject& limb = s.Object("limb", {2, 1, 0});
    limb.GetTransform().SetRotation(Quat::Euler(0, 0, 80));
    CapsuleVolume& capsule = limb.AddComponent<CapsuleVolume>();
    capsule.radius = 0.1f;
    capsule.height = 0.8f;
    Body& limbBody = limb.AddComponent<Body>();
    s.Run(3);
    EXPECT_TRUE(AtRest(ballBody)) << ballBody.velocity;
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.3f, 0.01f);
    EXPECT_TRUE(AtRest(limbBody)) << limbBody.velocity << " " << limbBody.angularVelocity;
    EXPECT_NEAR(limb.GetTransform().Position().y, 0.1f, 0.01f);  // lying on its side
}

TEST(Rest, BoxesStackAndAKinematicBodyPushesThemAside) {
    PhysicsScene s;
    s.Ground();
    Body& lower = s.BoxBody({0, 0.5f, 0}, {1, 1, 1}, 2);
    Body& upper = s.BoxBody({0.1f, 1.6f, 0}, {0.8f, 0.8f, 0.8f}, 1);
    s.Run(2);
    EXPECT_TRUE(AtRest(lower) && AtRest(upper));
    EXPECT_NEAR(upper.GetTransform().Position().y, 1.4f, 0.02f);

    Body& pusher = s.BoxBody({-3, 0.5f, 0}, {1, 1, 1});
    pusher.isKinematic = true;
    for (int i = 0; i < 120; ++i) {
        pusher.GetTransform().SetPosition({-3 + i * 0.04f, 0.5f, 0});
        s.world.Tick(PhysicsScene::kFrame);
    }
    // The pusher ends at x = 1.76, its front face at 2.26: the box it shoved lies wholly beyond that.
    EXPECT_GT(lower.GetTransform().Position().x, 2.74f) << lower.GetTransform().Position();
    EXPECT_NEAR(pusher.GetTransform().Position().x, -3 + 119 * 0.04f, 1e-5f);
}

// A small body shot at a thin floor moves far more than its own size and the floor's thickness in
// one sub-step (300 units a second: half a unit); it must stop on the floor, not pass through it.
// Shot at a slant, it may slide on along the floor, but never below its top.
TEST(Rest, AFastSmallBodyStopsOnAThinFloor) {
    struct Case {
        const char* name;
        Vec3 velocity;
        int shape;  // 0 sphere, 1 box, 2 capsule lying along x
    } cases[] = {
        {"a sphere straight down", {0, -300, 0}, 0},
        {"a sphere at a slant", {212, -212, 0}, 0},
        {"a box straight down", {0, -300, 0}, 1},
        {"a capsule at a slant", {0, -212, 212}, 2},
    };
    for (const Case& c : cases)
        for (float from : {3.0f, 3.11f, 3.23f, 3.37f}) {  // the floor at different places along a sub-step
            PhysicsScene s;
            SceneObject& floor = s.Object("floor", {0, -0.05f, 0});
            floor.AddComponent<BoxVolume>().size = {400, 0.1f, 400};
            SceneObject& o = s.Object("shot", Vec3{0, from, 0} - c.velocity * 0.01f);
            float resting = 0.05f;  // the centre's height when lying on the floor
            if (c.shape == 0) {
                o.AddComponent<SphereVolume>().radius = 0.05f;
            } else if (c.shape == 1) {
                o.AddComponent<BoxVolume>().size = {0.1f, 0.1f, 0.1f};
            } else {
                auto& capsule = o.AddComponent<CapsuleVolume>();
                capsule.radius = 0.03f;
                capsule.height = 0.3f;
                capsule.direction = 0;
                resting = 0.03f;
            }
            Body& body = o.AddComponent<Body>();
            body.velocity = c.velocity;
            float lowest = INFINITY;
            for (int frame = 0; frame < 30; ++frame) {
                s.world.Tick(PhysicsScene::kFrame);
                lowest = std::fmin(lowest, o.GetTransform().Position().y);
            }
            EXPECT_GT(lowest, resting - 0.01f) << c.name << " from " << from;
            EXPECT_LT(o.GetTransform().Position().y, resting + 0.01f) << c.name << " from " << from << ": on the floor";
        }
}

TEST(Rest, RagdollDroppedFromTwoUnitsLiesOnTheGroundJoined) {
    PhysicsScene s;
    s.Ground();
    Ragdoll figure = BuildRagdoll(s, 2);
    s.Run(0.5f);  // dormant: the kinematic bones stay where they were built
    EXPECT_NEAR(figure.Pelvis().GetTransform().Position().y, 3, 1e-5f);
    Release(figure);
    // The blow that kills it, off centre and turning.
    figure.Pelvis().AddImpulseAtPosition({0, 5, 40}, figure.Pelvis().GetTransform().Position() + Vec3{0.1f, 0.2f, 0});
    figure.Pelvis().AddRelativeTorqueImpulse({2, 0, 1});
    float worstGap = 0;
    for (int i = 0; i < 180; ++i) {
        s.world.Tick(PhysicsScene::kFrame);
        worstGap = std::fmax(worstGap, figure.WorstGap());
    }
    EXPECT_LT(worstGap, 0.05f);
    EXPECT_LT(figure.WorstGap(), 0.01f);
    for (const Ragdoll::Bone& b : figure.bones) {
        const Vec3 at = b.body->GetTransform().Position();
        EXPECT_TRUE(AtRest(*b.body)) << b.body->Owner().Name() << " " << b.body->velocity << " "
                                     << b.body->angularVelocity;
        EXPECT_GT(at.y, 0.0f) << b.body->Owner().Name();   // above the ground...
        EXPECT_LT(at.y, 0.45f) << b.body->Owner().Name();  // ...and lying on it
    }
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

// A dead enemy must not crawl across the screen. Knocked flying by a blade's blow (130 right and 130
// up at its root bone), a figure of eight capsule bones of 10 each flies, falls, and within 10 s lies
// at rest: every bone under 0.1 units a second, and creeping less than 1 cm over the next 2 s. At no
// time does any bone sink into the ground.
TEST(Rest, AKnockedDownFigureIsAtRestWithinTenSeconds) {
    PhysicsScene s;
    s.Ground();
    Ragdoll figure = BuildCapsuleRagdoll(s, 0.5f);
    Release(figure);
    Body& root = figure.Pelvis();
    const Vec3 start = root.GetTransform().Position();
    root.AddImpulseAtPosition({130, 130, 0}, start);
    float highest = start.y, deepest = 0;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            s.world.Tick(PhysicsScene::kFrame);
            highest = std::fmax(highest, root.GetTransform().Position().y);
            for (const Ragdoll::Bone& b : figure.bones)
                deepest = std::fmin(deepest, b.body->Owner().GetComponent<Volume>()->ComputeShape().Bounds().min.y);
        }
    };
    run(10);
    EXPECT_GT(highest, start.y + 0.05f) << "the blow lifts it";
    EXPECT_GT(root.GetTransform().Position().x, start.x + 0.5f) << "and throws it to the right";
    std::vector<Vec3> restingAt;
    for (const Ragdoll::Bone& b : figure.bones) {
        EXPECT_LT(Length(b.body->velocity), 0.1f) << b.body->Owner().Name() << " at 10 s";
        restingAt.push_back(b.body->GetTransform().Position());
    }
    run(2);
    for (size_t i = 0; i < figure.bones.size(); ++i)
        EXPECT_LT(Distance(figure.bones[i].body->GetTransform().Position(), restingAt[i]), 0.01f)
            << figure.bones[i].body->Owner().Name() << " crept on after 10 s";
    EXPECT_GT(deepest, -0.01f) << "a bone sank into the ground";
}

}  // namespace
}  // namespace sb
