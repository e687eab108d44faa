// A steady scene of bodies allocates nothing per step: counted by replacing the global allocator in
// this program.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/dynamics/physics_scene.h"
#include "platform/dynamics/ragdoll.h"
#include "platform/physics/joint.h"

#if defined(__SANITIZE_ADDRESS__)
#define SB_COUNT_ALLOCATIONS 0  // the sanitizer owns the allocator
#else
#define SB_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> allocations{0};
}

#if SB_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();  // no exceptions in the web build
}
// The replacements pair with the operator new above; g++ cannot see that and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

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
