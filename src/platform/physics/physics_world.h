#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/vec.h"
#include "platform/physics/layers.h"
#include "platform/physics/shape.h"
#include "platform/scene/world.h"

namespace sb {

class Body;
class Volume;

/// What a ray cast or a sweep met.
struct PhysicsHit {
    Volume* volume = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// The world's collision side: every enabled volume, the broadphase, trigger contacts and queries.
/// Each fixed step of game time it reads where the volumes are, lets the dynamics move the bodies,
/// then finds the trigger pairs that began or ended and sends their enter and leave notices.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// The first volume a ray meets within `length`, trigger volumes included; a ray that starts
    /// inside a volume meets it at distance 0.
    bool Raycast(Vec3 origin, Vec3 direction, float length, LayerMask mask, PhysicsHit& hit);
    /// Every volume a sphere meets moving from `origin` along `direction` for `length`, including those
    /// it overlaps at the start (distance 0), trigger volumes included.
    std::vector<PhysicsHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float length, LayerMask mask);

    /// Calls `visit` for every enabled solid volume whose bounds overlap `box`, on a layer that touches
    /// `layer`. The dynamics finds what a body may hit this way.
    void ForEachSolid(const Aabb& box, int layer, const std::function<void(Volume&)>& visit);

    // Volumes register themselves while enabled and active.
    void Add(Volume& volume);
    void Remove(Volume& volume);

    /// Runs one fixed step (the world calls this from its fixed-step stage).
    void Step(float dt);
};

/// The current world's physics.
PhysicsWorld& Physics();

}  // namespace sb
