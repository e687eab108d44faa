/*
 * Checks the transform hierarchy: how local and world poses follow from one another, how children
 * are ordered and moved, and how a parent's inactive state affects lookups and components. The
 * tests build small trees in a new scene, change a pose, parent or active flag and compare the
 * result with values worked out by hand. Most of it needs no frame, since changes show as soon as
 * the call returns.
 */
#include <gtest/gtest.h>

#include "journal.h"
#include "platform/core/log.h"

using namespace sb;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

struct TransformTest : ::testing::Test {
    TransformTest() { scene = &world.CreateScene("test"); }
    World world;
    Scene* scene;
};
}  // namespace

TEST_F(TransformTest, WorldPoseComposesUpTheHierarchy) {
    Transform& root = scene->CreateObject("root").GetTransform();
    Transform& arm = scene->CreateObject("arm", &root).GetTransform();
    root.SetPosition({1, 0, 0});
    root.SetLocalEulerAngles({0, 90, 0});  // forward becomes +x
    root.SetLocalScale({2, 2, 2});
    arm.SetLocalPosition({0, 0, 1});
    // Scale, then turn, then offset: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and moves
    // by (1, 0, 0) to (3, 0, 0).
    ExpectNear(arm.Position(), {3, 0, 0});
    ExpectNear(arm.Forward(), {1, 0, 0});
    ExpectNear(root.InverseTransformPoint(arm.Position()), {0, 0, 1});

    arm.SetPosition({1, 4, 0});
    // The world offset from the root is (0, 4, 0); a turn about y leaves it alone and the scale of
    // 2 halves it.
    ExpectNear(arm.LocalPosition(), {0, 2, 0});
    arm.SetRotation(Quat::Identity());
    // The arm has to undo the root's 90°, and -90° is reported as 270°.
    ExpectNear(arm.LocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPose) {
    Transform& a = scene->CreateObject("a").GetTransform();
    Transform& b = scene->CreateObject("b").GetTransform();
    a.SetPosition({5, 0, 0});
    b.SetPosition({1, 1, 1});
    // With true the world pose is kept, so the local position becomes (1, 1, 1) - (5, 0, 0) = (-4,
    // 1, 1).
    b.SetParent(&a, true);
    ExpectNear(b.Position(), {1, 1, 1});
    ExpectNear(b.LocalPosition(), {-4, 1, 1});
    // With false the local numbers are kept, and with no parent they become the world position.
    b.SetParent(nullptr, false);
    ExpectNear(b.Position(), {-4, 1, 1});
    EXPECT_EQ(scene->Roots().size(), 2u);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
    Transform& root = scene->CreateObject("root").GetTransform();
    Transform& first = scene->CreateObject("first", &root).GetTransform();
    Transform& second = scene->CreateObject("second", &root).GetTransform();
    scene->CreateObject("deep", &second);
    EXPECT_EQ(&root.Child(0), &first);
    EXPECT_EQ(root.Find("second/deep")->Owner().Name(), "deep");
    second.SetSiblingIndex(0);
    EXPECT_EQ(&root.Child(0), &second);

    LogCapture log;
    // "deep" lies below the root, so this would close a loop. The refusal returns false and leaves
    // the root without a parent.
    EXPECT_FALSE(root.SetParent(root.Find("second/deep")));
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(TransformTest, LookupsSkipInactiveUnlessAsked) {
    SceneObject& root = scene->CreateObject("root");
    SceneObject& hidden = scene->CreateObject("hidden", &root.GetTransform());
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
    Recorder& onRoot = root.AddComponent<Recorder>();
    // "bare" is active itself but sits under an inactive parent. With true the search stops at
    // "hidden"; without it, it climbs on to the root.
    SceneObject& bare = scene->CreateObject("bare", &hidden.GetTransform());
    EXPECT_EQ(bare.GetComponentInParent<Recorder>(true), hidden.GetComponent<Recorder>());
    EXPECT_EQ(bare.GetComponentInParent<Recorder>(), &onRoot) << "the nearest active ancestor's";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& off = scene->CreateObject("off");
    off.SetActive(false);
    SceneObject& blade = scene->CreateObject("blade");
    blade.AddComponent<Recorder>();
    // Drops the entries from creation, so that what is left comes from the change of parent.
    Journal().clear();
    blade.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(blade.ActiveInHierarchy());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"blade:disable"}));
}
