#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/core/math_expect.h"

namespace sb::testing_physics {
namespace {

struct Volumes : PhysicsFixture {};

// Volumes take their object's pose and lossy scale: a sphere the largest axis, a capsule its radius
// from the two axes across it and its height from the one along it.
TEST_F(Volumes, ShapesFollowTheTransformAndItsScale) {
    SceneObject& parent = Make("parent", {10, 0, 0});
    parent.GetTransform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    parent.GetTransform().SetLocalScale({2, 3, 1});
    SceneObject& child = Make("child", {0, 0, 0}, &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});

    auto& box = child.AddComponent<BoxVolume>();
    box.center = {0, 1, 0};
    box.size = {1, 1, 2};
    WorldShape s = box.ComputeShape();
    EXPECT_TRUE(VecNear(s.center, child.GetTransform().TransformPoint(box.center)));
    EXPECT_TRUE(VecNear(s.halfExtents, {1, 1.5f, 1}));

    auto& sphere = child.AddComponent<SphereVolume>();
    sphere.radius = 0.5f;
    EXPECT_FLOAT_EQ(sphere.ComputeShape().radius, 1.5f);

    auto& capsule = child.AddComponent<CapsuleVolume>();
    capsule.direction = 0;  // along x, scaled by 2; across it y and z, the larger 3
    capsule.radius = 0.25f;
    capsule.height = 4;
    s = capsule.ComputeShape();
    EXPECT_FLOAT_EQ(s.radius, 0.75f);
    EXPECT_FLOAT_EQ(s.halfHeight, 4 - 0.75f);
    EXPECT_TRUE(VecNear(s.axis, parent.GetTransform().Rotation() * Vec3::Right()));

    // What the step reads is what ComputeShape gives.
    Step();
    EXPECT_TRUE(VecNear(box.Shape().center, box.ComputeShape().center));
    EXPECT_TRUE(VecNear(capsule.Shape().axis, s.axis));
}

TEST_F(Volumes, TheAttachedBodyIsTheNearestOneUp) {
    SceneObject& root = Make("root", {0, 0, 0});
    Body& rootBody = Carried(root);
    SceneObject& arm = Make("arm", {0, 0, 0}, &root.GetTransform());
    SceneObject& hand = Make("hand", {0, 0, 0}, &arm.GetTransform());
    Body& handBody = Carried(hand);
    SceneObject& finger = Make("finger", {0, 0, 0}, &hand.GetTransform());
    EXPECT_EQ(Sphere(root, 1).AttachedBody(), &rootBody);
    EXPECT_EQ(Sphere(arm, 1).AttachedBody(), &rootBody);
    EXPECT_EQ(Sphere(finger, 1).AttachedBody(), &handBody);
    EXPECT_EQ(Sphere(Make("loose", {0, 0, 0}), 1).AttachedBody(), nullptr);
}

// A volume moved under a body's object between steps changes which body its contacts belong to.
TEST_F(Volumes, ReparentingMovesAVolumeToAnotherBody) {
    SceneObject& wall = Make("wall", {0, 0, 0});
    Box(wall, {1, 1, 1}, false);
    SceneObject& loose = Make("loose", {0, 0, 0});
    Sphere(loose, 0.5f);
    Step();
    EXPECT_TRUE(Heard().empty()) << "no body on either side";
    SceneObject& carrier = Make("carrier", {0, 0, 0});
    Carried(carrier);
    loose.GetTransform().SetParent(&carrier.GetTransform());
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"loose enter wall", "carrier enter wall", "wall enter loose"}));
}

TEST_F(Volumes, ABodyAddedLaterOwnsTheVolumesBelowIt) {
    SceneObject& wall = Make("wall", {0, 0, 0});
    Box(wall, {1, 1, 1}, false);
    SceneObject& root = Make("root", {0, 0, 0});
    Sphere(Make("part", {0, 0, 0}, &root.GetTransform()), 0.5f);
    Step();
    ASSERT_TRUE(Heard().empty());
    Body& body = Carried(root);
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"part enter wall", "root enter wall", "wall enter part"}));
    // Taking the body away again: no body on either side, so the pair ends, with a leave.
    Heard().clear();
    world.Destroy(body);
    Step();
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"part leave wall", "wall leave part"}));
}

TEST_F(Volumes, UnusableSizesAreLoggedOnceAndCountAsNothing) {
    SceneObject& o = Make("bad", {0, 0, 0});
    auto& sphere = o.AddComponent<SphereVolume>();
    LogCapture log;
    sphere.radius = NAN;
    EXPECT_EQ(sphere.ComputeShape().radius, 0);
    Step();
    Step();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'bad'"));

    auto& capsule = o.AddComponent<CapsuleVolume>();
    capsule.direction = 7;
    EXPECT_TRUE(VecNear(capsule.ComputeShape().axis, Vec3::Up()));
    EXPECT_EQ(log.Lines().size(), 2u);

    // A negative size is the mirrored shape, not an error.
    auto& box = o.AddComponent<BoxVolume>();
    box.size = {-2, 2, 2};
    EXPECT_TRUE(VecNear(box.ComputeShape().halfExtents, {1, 1, 1}));
    EXPECT_EQ(log.Lines().size(), 2u);
}

// A blade thrown to infinity (a bad lerp, a division by zero) is nowhere: it meets no trigger on the
// way or at its end, no query finds it, and the problem is logged once. Put back, it meets again.
TEST_F(Volumes, AVolumeWhosePoseIsNotFiniteMeetsNothingAndIsLoggedOnce) {
    for (Vec3 at : {Vec3{5, 0, 0}, Vec3{-5, 0, 0}, Vec3{0, 5, 0}, Vec3{40, 40, 40}}) Box(Make("box", at), {1, 1, 1});
    SceneObject& blade = Make("blade", {0, 0, 0});
    Carried(blade);
    Sphere(blade, 0.2f);
    Step();
    LogCapture log;
    const Vec3 lost[] = {{INFINITY, 0, 0}, {-INFINITY, 0, 0}, {0, INFINITY, 0}, {INFINITY, INFINITY, INFINITY},
                         {NAN, 0, 0},      {INFINITY, 0, 0}};
    for (Vec3 at : lost) {
        Heard().clear();
        blade.GetTransform().SetPosition(at);
        Step();
        Step();
        EXPECT_EQ(Heard(), std::vector<std::string>{}) << at;
        PhysicsHit hit;
        EXPECT_FALSE(physics.Raycast({0, 0, 100}, {0, 0, -1}, 200, LayerMask::Everything(), hit)) << at;
        EXPECT_TRUE(physics.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 10, LayerMask::Everything()).empty()) << at;
        blade.GetTransform().SetPosition({0, 0, 0});
        Step();
        EXPECT_EQ(Heard(), std::vector<std::string>{}) << "back from " << at;
    }
    // Once for the volume (its kinematic body says so too, once, for itself).
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [](const std::string& line) { return line.find("volume on 'blade'") != std::string::npos; }),
        1);
    blade.GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"blade enter box", "box enter blade"}));
}

TEST_F(Volumes, ALayerPairTableIsTheSameBothWaysRound) {
    Layers::SetName(10, "Aim");
    Layers::SetName(11, "Ground");
    EXPECT_EQ(Layers::NameToLayer("Aim"), 10);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Missing"), -1);
    EXPECT_TRUE(Layers::Touch(10, 11));
    Layers::SetTouch(11, 10, false);
    EXPECT_FALSE(Layers::Touch(10, 11));
    EXPECT_FALSE(Layers::TouchMask(10).Contains(11));
    EXPECT_TRUE(Layers::Touch(10, 10));
    Layers::ResetTouches();
    EXPECT_TRUE(Layers::Touch(11, 10));
    EXPECT_EQ(Layers::NameToLayer("Aim"), 10) << "names stay";
    LogCapture log;
    Layers::SetTouch(3, 40, false);
    Layers::SetName(-1, "Nowhere");
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
}

}  // namespace
}  // namespace sb::testing_physics
