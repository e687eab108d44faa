#pragma once

// A small world for the dynamics tests: a ground to land on and helpers to place bodies.

#include <string>

#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"

namespace sb {

class PhysicsScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStep = 0.02f;

    PhysicsScene() : scene_(world.CreateScene("dynamics")) {}

    SceneObject& Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject& o = scene_.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        return o;
    }

    /// A wide slab whose top face is at y = 0.
    SceneObject& Ground() {
        SceneObject& o = Object("ground", {0, -0.5f, 0});
        o.AddComponent<BoxVolume>().size = {40, 1, 40};
        return o;
    }

    Body& BoxBody(Vec3 position, Vec3 size, float mass = 1, Quat rotation = {}) {
        SceneObject& o = Object("box", position);
        o.GetTransform().SetRotation(rotation);
        o.AddComponent<BoxVolume>().size = size;
        Body& b = o.AddComponent<Body>();
        b.mass = mass;
        return b;
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    World world;

private:
    Scene& scene_;
};

}  // namespace sb
