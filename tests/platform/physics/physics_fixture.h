#pragma once

// A small world for the collision tests: objects with volumes and bodies, a log of the trigger
// notices they hear, and fixed steps one frame at a time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "support/fresh_run.h"

namespace sb::testing_physics {

inline std::vector<std::string>& Heard() {
    static std::vector<std::string> lines;
    return lines;
}

/// Notes "<object> enter <other>" and "<object> leave <other>".
class Listener : public ComponentOf<Listener> {
public:
    void OnTriggerEnter(Volume& other) override {
        Heard().push_back(Owner().Name() + " enter " + other.Owner().Name());
    }
    void OnTriggerExit(Volume& other) override { Heard().push_back(Owner().Name() + " leave " + other.Owner().Name()); }
};

struct PhysicsFixture : ::testing::Test {
    PhysicsFixture() { Heard().clear(); }

    FreshEngineRun fresh;  // the layer table as a process starts it, before and after
    World world;
    Scene& scene = world.CreateScene("test");
    PhysicsWorld& physics = world.System<PhysicsWorld>();

    SceneObject& Make(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        o.AddComponent<Listener>();
        return o;
    }
    BoxVolume& Box(SceneObject& o, Vec3 size, bool trigger = true) {
        auto& v = o.AddComponent<BoxVolume>();
        v.size = size;
        v.isTrigger = trigger;
        return v;
    }
    SphereVolume& Sphere(SceneObject& o, float radius, bool trigger = true) {
        auto& v = o.AddComponent<SphereVolume>();
        v.radius = radius;
        v.isTrigger = trigger;
        return v;
    }
    /// A kinematic body: it goes where code puts it.
    Body& Carried(SceneObject& o) {
        auto& b = o.AddComponent<Body>();
        b.isKinematic = true;
        b.useGravity = false;
        return b;
    }
    /// One frame holding exactly one fixed step.
    void Step() { world.Tick(world.Time().FixedDeltaTime()); }
};

}  // namespace sb::testing_physics
