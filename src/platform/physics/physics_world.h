#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/vec.h"
#include "platform/physics/layers.h"
#include "platform/physics/shape.h"
#include "platform/scene/world.h"

namespace sb {

class Body;
class Volume;
struct PhysicsState;

/// What a ray cast or a sweep met.
struct PhysicsHit {
    Volume* volume = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// The world's collision side: every enabled volume, the broadphase, trigger contacts and queries.
/// Each fixed step of game time it reads where the volumes are, lets the dynamics move the bodies,
/// then finds the trigger pairs that began or ended and sends their enter and leave notices. A volume
/// with a body is swept from where the last step left it (or, new since then, from where this step
/// finds it), so what it passes on the way counts too. A pair makes notices only with a trigger on one
/// side and a body on at least one side, on layers that touch, and with two different bodies: two
/// volumes without a body never meet, even when code moves one into the other.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// The first volume a ray meets within `length`, trigger volumes included; a ray that starts
    /// inside a volume meets it at distance 0 (point: the origin, normal: back along the ray).
    bool Raycast(Vec3 origin, Vec3 direction, float length, LayerMask mask, PhysicsHit& hit);
    /// Raycast on the default query layers (every layer but 2).
    bool Raycast(Vec3 origin, Vec3 direction, float length, PhysicsHit& hit) {
        return Raycast(origin, direction, length, LayerMask::DefaultQuery(), hit);
    }
    /// Every volume a sphere meets moving from `origin` along `direction` for `length`, including those
    /// it overlaps at the start (distance 0, point: the volume's point nearest the centre, normal: back
    /// along the sweep), trigger volumes included; nearest first.
    std::vector<PhysicsHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float length,
                                          LayerMask mask = LayerMask::DefaultQuery());

    /// Calls `visit` for every enabled solid volume whose bounds overlap `box`, on a layer that touches
    /// `layer`. The dynamics finds what a body may hit this way; `visit` must not enable or disable
    /// volumes.
    void ForEachSolid(const Aabb& box, int layer, const std::function<void(Volume&)>& visit);

    // Volumes register themselves while enabled and active.
    void Add(Volume& volume);
    void Remove(Volume& volume);

    /// Runs one fixed step (the world calls this from its fixed-step stage).
    void Step(float dt);

    /// Bodies call this when they are enabled, disabled or destroyed: volumes then look again for the
    /// body they belong to.
    void BodiesChanged();
    /// Reads where every volume is now. Queries do this by themselves once per frame (and each fixed
    /// step does); code that moves volumes and then queries within one frame calls it in between.
    void SyncVolumes();
    /// How many volumes take part (enabled, on active objects).
    int VolumeCount() const;
    /// How many trigger pairs were in contact at the end of the last step.
    int TriggerPairCount() const;

private:
    friend class Volume;

    const WorldShape& ShapeOf(int index) const;
    void SyncIfStale();
    /// Reads one volume's pose, body, layer and flags and moves it in the broadphase. At a step's start
    /// a volume new since the last step takes where it is as the start of its sweep.
    void Read(int index, bool stepStart = false);
    void ReadAll(bool stepStart);
    /// Takes a volume whose pose is not finite out of the trees (logged once).
    void Lose(int index);

    World& world_;
    std::unique_ptr<PhysicsState> state_;
};

/// The current world's physics.
PhysicsWorld& Physics();

}  // namespace sb
