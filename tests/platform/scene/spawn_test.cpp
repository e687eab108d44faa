/*
 * Builds a small template tree and spawns copies of it, checking what a copy gets for itself and
 * what it still shares with the template. The fixture makes a template root with a tagged child
 * and a live object outside the tree, then gives the template's component references to both. The
 * tests spawn from that setup and compare copy and template, running frames where a copy has to
 * start first.
 */
#include <gtest/gtest.h>

#include "journal.h"

using namespace sb;

namespace {

// A blade: its fields, a reference into its own tree and one out of it.
class Blade : public ComponentOf<Blade> {
public:
    float speed = 10;
    std::string stopTag = "Enemy";
    Ref<Transform> tip;        // inside the template
    Ref<SceneObject> thrower;  // outside it
    std::vector<Ref<SceneObject>> parts;
    bool started = false;
    void OnStart() override { started = true; }
};

struct SpawnTest : ::testing::Test {
    SpawnTest() {
        scene = &world.CreateScene("test");
        pattern = &scene->CreateTemplate("blade");
        SceneObject& tip = scene->CreateTemplate("tip");
        // The false keeps the tip's local pose. The template's tree is joined before the
        // references below are taken, so they count as inside it.
        tip.GetTransform().SetParent(&pattern->GetTransform(), false);
        tip.GetTransform().SetLocalPosition({0, 0, 0.5f});
        tip.SetTag("Bullet");
        tip.SetLayer(2);
        hand = &scene->CreateObject("hand");
        blade = &pattern->AddComponent<Blade>();
        blade->speed = 25;
        blade->stopTag = "Ground";
        blade->tip = &tip.GetTransform();
        blade->thrower = hand;
        // One reference inside the tree and one outside, so that a list is shown to be redirected
        // element by element.
        blade->parts = {Ref<SceneObject>(tip), Ref<SceneObject>(hand)};
    }
    World world;
    Scene* scene;
    SceneObject* pattern;
    SceneObject* hand;
    Blade* blade;
};

}  // namespace

TEST_F(SpawnTest, CopyHasChildrenFieldsAndItsOwnReferences) {
    // The 90° turn makes a wrong order of rotation and offset visible in the tip's position below.
    Blade& copy = world.Spawn(*blade, {1, 2, 3}, Quat::Euler(0, 90, 0));
    SceneObject& root = copy.Owner();
    EXPECT_TRUE(root.IsLive());
    EXPECT_FALSE(pattern->IsLive());
    ASSERT_EQ(root.GetTransform().ChildCount(), 1);
    SceneObject& tip = root.GetTransform().Child(0).Owner();
    EXPECT_EQ(tip.Name(), "tip");
    EXPECT_EQ(tip.Tag(), "Bullet");
    EXPECT_EQ(tip.Layer(), 2);

    EXPECT_EQ(copy.speed, 25);
    EXPECT_EQ(copy.stopTag, "Ground");
    EXPECT_EQ(copy.tip.Get(), &tip.GetTransform()) << "a reference inside the tree points into the copy";
    EXPECT_EQ(copy.thrower.Get(), hand) << "a reference out of the tree stays";
    EXPECT_EQ(copy.parts[0].Get(), &tip);
    EXPECT_EQ(copy.parts[1].Get(), hand);
    EXPECT_EQ(blade->tip.Get(), &pattern->GetTransform().Child(0)) << "the template is untouched";

    const Vec3 p = root.GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    const Vec3 tipPosition = tip.GetTransform().Position();  // 0.5 forward, turned 90° to +x
    EXPECT_NEAR(tipPosition.x, 1.5f, 1e-5);
    EXPECT_NEAR(tipPosition.z, 3, 1e-5);
}

TEST_F(SpawnTest, CopyStartsOnALaterFrameAfterTheSpawnerFillsItIn) {
    Blade& copy = world.Spawn(*blade, {}, Quat::Identity());
    // This write lands before OnStart, which waits for a frame, so a spawner can still set fields
    // that OnStart may read.
    copy.speed = 80;  // the spawner goes on after spawning
    EXPECT_FALSE(copy.started);
    RunFrames(world, 1);
    EXPECT_TRUE(copy.started);
    EXPECT_EQ(copy.speed, 80);
    EXPECT_FALSE(blade->started) << "a template never runs";
}

TEST_F(SpawnTest, SpawnUnderAParentKeepsTheWorldPose) {
    hand->GetTransform().SetPosition({10, 0, 0});
    hand->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& copy = world.Spawn(*pattern, {11, 1, 0}, Quat::Identity(), &hand->GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &hand->GetTransform());
    // The pose given to Spawn is a world pose: (11 - 10) / 2 = 0.5 in x and 1 / 2 = 0.5 in y, once
    // the hand's offset and scale are taken out.
    const Vec3 local = copy.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 0.5f, 1e-5);
    EXPECT_NEAR(local.y, 0.5f, 1e-5);
    EXPECT_EQ(copy.GetScene(), hand->GetScene());
}

TEST_F(SpawnTest, InactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    // The copy takes over the template's own active flag, so its OnStart has to wait until
    // SetActive(true) and a frame after it.
    pattern->SetActive(false);
    SceneObject& copy = world.Spawn(*pattern);
    EXPECT_FALSE(copy.ActiveInHierarchy());
    copy.SetActive(true);
    RunFrames(world, 1);
    EXPECT_TRUE(copy.GetComponent<Blade>()->started);
}
