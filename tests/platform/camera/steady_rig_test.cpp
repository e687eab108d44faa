// A steady frame of a runner on its path with the follow camera behind it allocates nothing:
// counted by replacing the global allocator in this program.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/path/path_follower.h"
#include "platform/scene/world.h"

#include "support/count_allocations.h"

using namespace sb;

TEST(SteadyRigTest, FollowerAndRigAllocateNothing) {
    // Under the address sanitizer the counter is not at work, so a difference of zero would prove
    // nothing; the test skips rather than pass emptily.
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    World world;
    Scene& scene = world.CreateScene("steady");
    SplinePath& path = scene.CreateObject("path").AddComponent<SplinePath>(
        std::vector<Vec3>{{0, 0, 0}, {10, 0, 30}, {-10, 2, 60}, {5, 0, 90}, {0, 0, 200}});
    SceneObject& player = scene.CreateObject("player");
    PathFollower& follower = player.AddComponent<PathFollower>();
    follower.path = path;
    // Parented to the player, so it moves as the follower moves the player, and the virtual camera
    // has a moving target.
    Transform& followTarget = scene.CreateObject("followTarget", &player.GetTransform()).GetTransform();
    SceneObject& view = scene.CreateObject("main camera");
    view.SetTag(Camera::kMainCameraTag);
    view.AddComponent<Camera>();
    view.AddComponent<CameraBrain>();
    scene.CreateObject("cvm").AddComponent<VirtualCamera>().follow = followTarget;
    for (int i = 0; i < 120; ++i) world.Tick(1.0f / 60);  // warm up

    // Read after the warm-up, so what scene creation and the first two seconds allocate stays out
    // of the difference.
    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(allocations.load() - before, 0);
    // A runner that stood still would allocate nothing too. Progress past 50 and the end not yet
    // reached show that the measured ticks did real work.
    EXPECT_GT(follower.Progress(), 50) << "the runner really ran";
    EXPECT_FALSE(follower.AtEnd());
    EXPECT_NEAR(Distance(view.GetTransform().Position(), followTarget.Position()), 6.3f, 0.5f);
}
