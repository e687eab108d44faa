// Fixed steps full of trigger contacts allocate nothing once the scene is steady: counted by replacing
// the global allocator in this program.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

#include "support/count_allocations.h"

namespace sb::testing_physics {
namespace {

// Circles through a ring of zones, entering and leaving them, and casts a ray each frame.
class Circler : public ComponentOf<Circler> {
public:
    float angle = 0;
    int hits = 0;
    void OnUpdate() override {
        angle += 0.05f;
        GetTransform().SetPosition({10 * std::cos(angle), 0, 10 * std::sin(angle)});
        PhysicsHit hit;
        hits += Physics().Raycast(GetTransform().Position(), {0, 0, 1}, 5, LayerMask::DefaultQuery(), hit);
    }
};

// Counts notices without allocating (the fixture's listener writes lines).
class Counter : public ComponentOf<Counter> {
public:
    static inline long enters = 0, leaves = 0;
    void OnTriggerEnter(Volume&) override { ++enters; }
    void OnTriggerExit(Volume&) override { ++leaves; }
};

struct SteadyStep : PhysicsFixture {};

TEST_F(SteadyStep, StepsWithContactsAllocateNothing) {
    for (int i = 0; i < 40; ++i) {
        const float a = i * 2 * kPi / 40;
        SceneObject& zone = scene.CreateObject("zone");
        zone.GetTransform().SetPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
        zone.AddComponent<Counter>();
        Box(zone, {1, 1, 1});
    }
    for (int i = 0; i < 8; ++i) {
        SceneObject& mover = scene.CreateObject("mover");
        Sphere(mover, 0.4f);
        Carried(mover);
        mover.AddComponent<Circler>().angle = i * 0.8f;
    }
    for (int i = 0; i < 300; ++i) world.Tick(1.0f / 60);

    const long before = allocations.load(), enters = Counter::enters, leaves = Counter::leaves;
    for (int i = 0; i < 300; ++i) world.Tick(1.0f / 60);
    if (SB_COUNT_ALLOCATIONS) {
        EXPECT_EQ(allocations.load() - before, 0);
    }
    EXPECT_GT(Counter::enters - enters, 100) << "the movers really did enter";
    EXPECT_GT(Counter::leaves - leaves, 100) << "and leave";
}

}  // namespace
}  // namespace sb::testing_physics
