// A steady scene of bodies allocates nothing per step: counted by replacing the global allocator in
// this program.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dynamics/physics_scene.h"
#include "platform/dynamics/ragdoll.h"
#include "platform/physics/joint.h"

#include "support/count_allocations.h"

namespace sb {
namespace {

TEST(Steady, StepsAllocateNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    PhysicsScene s;
    s.Ground();
    Ragdoll asleep = BuildRagdoll(s, 0.5f);  // lies still soon and sleeps
    Release(asleep);
    Ragdoll hanging = BuildRagdoll(s, 3);  // held up by its pelvis, swinging for ever
    Release(hanging);
    for (Ragdoll::Bone& b : hanging.bones) b.body->angularDrag = 0;
    Joint& hook = hanging.Pelvis().Owner().AddComponent<Joint>();
    hook.swingLimit = 180;
    hook.minAngle = -180;
    hook.maxAngle = 180;
    Body& blade = s.BoxBody({0, 1, -5}, {0.1f, 0.1f, 0.4f});  // a thrown blade, flying on
    blade.useGravity = false;
    blade.Owner().GetComponent<Volume>()->isTrigger = true;
    Body& pusher = s.BoxBody({5, 0.5f, 0}, {1, 1, 1});  // a kinematic box sweeping a dynamic one to and fro
    pusher.isKinematic = true;
    Body& pushed = s.BoxBody({6.2f, 0.5f, 0}, {1, 1, 1});
    (void)pushed;
    int frame = 0;
    auto tick = [&] {
        blade.velocity = {0, 0, 10};
        pusher.GetTransform().SetPosition({5 + std::sin(frame * 0.05f) * 2, 0.5f, 0});
        hanging.Pelvis().angularVelocity += Vec3{0, 0, frame % 120 == 0 ? 3.0f : 0.0f};
        s.world.Tick(PhysicsScene::kFrame);
        ++frame;
    };
    for (int i = 0; i < 300; ++i) tick();  // warm up: every list reaches its size

    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) tick();
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace sb
