/*
 * Lets a box settle until it stops completely, then applies one disturbance and checks that the
 * box moves. Each table row pairs a disturbance with the test of its effect, and the loop gives
 * each row a new scene, so no row inherits another's motion. The second test builds one pile twice
 * and compares where the boxes end up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/math_expect.h"
#include "platform/dynamics/physics_scene.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"

namespace sb {
namespace {

// A box lies still long enough to sleep; then each of these must set it moving again.
TEST(Sleep, ARestingBodyWakesWhenDisturbed) {
    // The disturbance acts on the live scene after the box is at rest; `moved` then judges the box
    // alone, with a threshold on the axis that this disturbance should change.
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&, Body& box, SceneObject& ground)> disturb;
        std::function<bool(const Body& box)> moved;
    } cases[] = {
        {"its ground goes",
         [](PhysicsScene&, Body&, SceneObject& ground) { ground.GetComponent<Volume>()->SetEnabled(false); },
         [](const Body& box) { return box.GetTransform().Position().y < 0; }},
        {"its ground sinks",
         [](PhysicsScene&, Body&, SceneObject& ground) {
             ground.GetTransform().SetPosition({0, -1.5f, 0});
         },
         [](const Body& box) { return box.GetTransform().Position().y < 0; }},
        {"an impulse",
         [](PhysicsScene&, Body& box, SceneObject&) {
             box.AddImpulseAtPosition({0, 0, 5}, box.GetTransform().Position());
         },
         [](const Body& box) { return box.GetTransform().Position().z > 0.5f; }},
        {"a velocity set by code",
         [](PhysicsScene&, Body& box, SceneObject&) {
             // Only the field is written and no waking call is made, so the step itself has to
             // notice that a sleeping body now has a velocity.
             box.velocity = {0, 4, 0};
         },
         [](const Body& box) { return box.GetTransform().Position().y > 0.8f; }},
        {"a box dropped on it",
         [](PhysicsScene& s, Body&, SceneObject&) {
             s.BoxBody({0.3f, 3, 0}, {1, 1, 1});
         },
         [](const Body& box) {
             return box.GetTransform().Position().x < -0.01f || box.GetTransform().Rotation() != Quat{};
         }},
        {"a kinematic box pushing it",
         [](PhysicsScene& s, Body&, SceneObject&) {
             Body& pusher = s.BoxBody({-2, 0.5f, 0}, {1, 1, 1});
             pusher.isKinematic = true;
             // The pusher is moved by its transform, 0.04 a tick, from x = -2 to -2 + 59 * 0.04 =
             // 0.36. That is past the box's resting centre at 0, so the box must have been shoved
             // aside. These ticks run before the half second the loop adds.
             for (int i = 0; i < 60; ++i) {
                 pusher.GetTransform().SetPosition({-2 + i * 0.04f, 0.5f, 0});
                 s.world.Tick(PhysicsScene::kFrame);
             }
         },
         [](const Body& box) { return box.GetTransform().Position().x > 0.2f; }},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        SceneObject& ground = s.Ground();
        Body& box = s.BoxBody({0, 0.6f, 0}, {1, 1, 1});
        s.Run(2);
        ASSERT_EQ(box.velocity, Vec3{}) << c.name;
        const Vec3 restingAt = box.GetTransform().Position();
        s.Run(1);
        ASSERT_EQ(box.GetTransform().Position(), restingAt) << c.name;  // asleep: not moved at all
        c.disturb(s, box, ground);
        s.Run(0.5f);
        EXPECT_TRUE(c.moved(box)) << c.name << " " << box.GetTransform().Position();
    }
}

// Two runs of the same scene end in the same poses, bit for bit.
TEST(Sleep, TheSameSceneRunsTheSameWay) {
    auto run = [] {
        PhysicsScene s;
        s.Ground();
        std::vector<Body*> boxes;
        for (int i = 0; i < 6; ++i)
            boxes.push_back(&s.BoxBody({i * 0.3f, 1 + i * 1.1f, i * 0.1f}, {1, 0.5f, 0.8f}, 1 + i,
                                       Quat::Euler(i * 10.0f, i * 20.0f, 5)));
        // Box 0 starts at y = 1 and is struck at y = 1.3, off its centre, so it spins as well as
        // slides.
        boxes[0]->AddImpulseAtPosition({3, 0, 1}, {0, 1.3f, 0});
        s.Run(2);
        std::vector<Vec3> poses;
        // The bodies belong to the scene, which ends with this call, so positions are copied out
        // and no pointer escapes.
        for (Body* b : boxes) poses.push_back(b->GetTransform().Position());
        return poses;
    };
    const std::vector<Vec3> first = run(), second = run();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace sb
