// The collision side against Bullet, on one scene built the same way for both: 10,000 still volumes
// (boxes, spheres and capsules in any pose) and 2,000 moving ones carried by kinematic bodies, every
// volume a trigger. One iteration of a step benchmark moves the 2,000 and finds the pairs in contact;
// one iteration of a ray benchmark casts 100,000 rays, each keeping its nearest hit.
//
// Bullet gets its best like-for-like setup: a btCollisionWorld with btDbvtBroadphase and the default
// dispatcher, still objects marked static and left asleep so that their bounds are not recomputed each
// step, pairs counted as manifolds with at least one contact after performDiscreteCollisionDetection.
#include <cmath>
#include <memory>
#include <vector>

#include "bench_main.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"

#if SB_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

// The first two add up to the 12000 in the step budget's name, and kRays is spelled out in the ray
// names, so changing a count means renaming those results.
constexpr int kStill = 10000;
constexpr int kMoving = 2000;
constexpr int kRays = 100000;
// Seconds per step: a volume at the top speed of 10 units a second moves 0.2 units.
constexpr float kStep = 0.02f;
// The level: a wide, low slab, as a level's path runs through one.
const sb::Vec3 kHalfRegion{100, 6, 100};

enum class Kind { Box, Sphere, Capsule };

struct Placed {
    Kind kind;
    sb::Vec3 position;
    sb::Quat rotation;
    sb::Vec3 half;  // box half extents; for a sphere x is the radius; for a capsule x radius, y half height
    sb::Vec3 velocity;
};

// One description that both sides build from. rayFrom and rayDirection are parallel: entry i of
// each makes ray i.
struct SceneLayout {
    std::vector<Placed> still, moving;
    std::vector<sb::Vec3> rayFrom, rayDirection;
};

// Draws one volume from rng. Each draw shifts those after it, so adding or moving one changes the
// rest of the layout and makes results incomparable with earlier runs.
Placed RandomPlaced(sb::Random& rng, bool moving) {
    Placed p;
    const int k = rng.Range(0, 3);
    p.kind = k == 0 ? Kind::Box : (k == 1 ? Kind::Sphere : Kind::Capsule);
    p.position = {rng.Range(-kHalfRegion.x, kHalfRegion.x), rng.Range(-kHalfRegion.y, kHalfRegion.y),
                  rng.Range(-kHalfRegion.z, kHalfRegion.z)};
    p.rotation = sb::Quat::Euler(rng.Range(0.f, 360.f), rng.Range(0.f, 360.f), rng.Range(0.f, 360.f));
    switch (p.kind) {
        case Kind::Box: p.half = {rng.Range(0.2f, 1.5f), rng.Range(0.2f, 1.5f), rng.Range(0.2f, 1.5f)}; break;
        case Kind::Sphere: p.half = {rng.Range(0.2f, 1.f), 0, 0}; break;
        // The half height covers the straight part without the round caps; the two scenes turn it
        // into different height arguments.
        case Kind::Capsule: p.half = {rng.Range(0.2f, 0.6f), rng.Range(0.2f, 1.f), 0}; break;
    }
    // Still volumes skip these draws and keep whatever velocity Placed starts with, which nothing
    // reads.
    if (moving) p.velocity = rng.OnUnitSphere() * rng.Range(2.f, 10.f);  // up to a thrown blade's speed
    return p;
}

// Built on the first call and shared afterwards, so both sides get the same volumes and rays, and
// the repeated calls the library makes to a benchmark don't generate them again.
const SceneLayout& Layout() {
    static const SceneLayout layout = [] {
        SceneLayout s;
        sb::Random rng(2024);
        for (int i = 0; i < kStill; ++i) s.still.push_back(RandomPlaced(rng, false));
        for (int i = 0; i < kMoving; ++i) s.moving.push_back(RandomPlaced(rng, true));
        for (int i = 0; i < kRays; ++i) {
            s.rayFrom.push_back({rng.Range(-kHalfRegion.x, kHalfRegion.x), rng.Range(-kHalfRegion.y, kHalfRegion.y),
                                 rng.Range(-kHalfRegion.z, kHalfRegion.z)});
            s.rayDirection.push_back(rng.OnUnitSphere());
        }
        return s;
    }();
    return layout;
}

// Directions are unit vectors, so this is a length in world units. Our ray takes it as a limit;
// Bullet's takes the end point it leads to.
constexpr float kRayLength = 30;

// Moves every moving volume one step, turning back at the region's walls; the same for both sides.
void Advance(std::vector<sb::Vec3>& positions, std::vector<sb::Vec3>& velocities) {
    // The sign is set from the side the volume is on instead of being flipped, so one still
    // outside after a step keeps heading inwards. At 99.9 with speed 10 it moves to 100.1, its
    // speed becomes -10, and the next step brings it back to 99.9. Positions are not clamped.
    for (size_t i = 0; i < positions.size(); ++i) {
        sb::Vec3& p = positions[i];
        sb::Vec3& v = velocities[i];
        p += v * kStep;
        for (int a = 0; a < 3; ++a)
            if (std::fabs(p[a]) > kHalfRegion[a]) v[a] = p[a] > 0 ? -std::fabs(v[a]) : std::fabs(v[a]);
    }
}

// ---- ours ----

struct OurScene {
    // Declared before physics, whose initialiser uses it.
    sb::World world;
    sb::PhysicsWorld& physics = world.System<sb::PhysicsWorld>();
    // moving, positions and velocities are parallel, in the order the volumes were added. The
    // pointers refer to objects owned by the scene, so those must stay in place while the
    // benchmark runs.
    std::vector<sb::Transform*> moving;
    std::vector<sb::Vec3> positions, velocities;

    OurScene() {
        sb::Scene& scene = world.CreateScene("bench");
        auto add = [&](const Placed& p, bool isMoving) {
            sb::SceneObject& o = scene.CreateObject(isMoving ? "moving" : "still");
            o.GetTransform().SetPosition(p.position);
            o.GetTransform().SetRotation(p.rotation);
            if (isMoving) {
                auto& body = o.AddComponent<sb::Body>();
                // Kinematic and without gravity, so the positions from Advance are what moves the
                // volume, as on Bullet's side.
                body.isKinematic = true;
                body.useGravity = false;
            }
            sb::Volume* v = nullptr;
            switch (p.kind) {
                case Kind::Box: {
                    auto& box = o.AddComponent<sb::BoxVolume>();
                    // Placed stores half extents, while this field takes the full size.
                    box.size = p.half * 2;
                    v = &box;
                    break;
                }
                case Kind::Sphere: {
                    auto& sphere = o.AddComponent<sb::SphereVolume>();
                    sphere.radius = p.half.x;
                    v = &sphere;
                    break;
                }
                case Kind::Capsule: {
                    auto& capsule = o.AddComponent<sb::CapsuleVolume>();
                    capsule.radius = p.half.x;
                    // The full height includes both caps: radius 0.5 with half height 0.8 gives
                    // 2.6.
                    capsule.height = 2 * (p.half.y + p.half.x);
                    v = &capsule;
                    break;
                }
            }
            v->isTrigger = true;
            if (isMoving) {
                moving.push_back(&o.GetTransform());
                positions.push_back(p.position);
                velocities.push_back(p.velocity);
            }
        };
        for (const Placed& p : Layout().still) add(p, false);
        for (const Placed& p : Layout().moving) add(p, true);
        // Takes the first step here, ahead of the timed loop, so the cost of meeting 12000 new
        // volumes stays out of the results. The ray benchmark does no other step before casting.
        physics.Step(kStep);
    }

    // Positions must be written before the physics step, or it would find the pairs of the
    // previous frame.
    void Step() {
        Advance(positions, velocities);
        for (size_t i = 0; i < moving.size(); ++i) moving[i]->SetPosition(positions[i]);
        physics.Step(kStep);
    }
};

void BM_OurTriggerStep(benchmark::State& state) {
    OurScene scene;
    for (auto _ : state) scene.Step();
    // Read after the loop, so it describes the last step. The library may choose different
    // iteration counts for the two sides, leaving them at different moments of the motion; compare
    // the pair counts as a rough check.
    state.counters["pairs"] = scene.physics.TriggerPairCount();
}
// The unit affects the library's own table only; the budget line converts from seconds with its
// own unit.
BENCHMARK(BM_OurTriggerStep)->Unit(benchmark::kMicrosecond);

void BM_OurRays(benchmark::State& state) {
    OurScene scene;
    const SceneLayout& layout = Layout();
    int hits = 0;
    for (auto _ : state) {
        // Reset on each iteration so that the counter holds the hits of one batch, not a sum over
        // however many were run.
        hits = 0;
        sb::PhysicsHit hit;
        for (int i = 0; i < kRays; ++i)
            hits += scene.physics.Raycast(layout.rayFrom[i], layout.rayDirection[i], kRayLength,
                                          sb::LayerMask::Everything(), hit);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    // Rays that start inside a volume meet it at 0 here; the peer reports none for them. Counted
    // once, outside the timing, so the two hit counts can be compared.
    int inside = 0;
    // The distance is compared only after a hit, as the && stops at a miss.
    sb::PhysicsHit hit;
    for (int i = 0; i < kRays; ++i)
        inside += scene.physics.Raycast(layout.rayFrom[i], layout.rayDirection[i], kRayLength,
                                        sb::LayerMask::Everything(), hit) &&
                  hit.distance == 0;
    state.counters["startInside"] = inside;
}
BENCHMARK(BM_OurRays)->Unit(benchmark::kMillisecond);

// ---- Bullet ----

#if SB_HAVE_BULLET

btVector3 Bt(sb::Vec3 v) { return {v.x, v.y, v.z}; }
// The real part goes last in Bullet's constructor.
btQuaternion Bt(sb::Quat q) { return {q.x, q.y, q.z, q.w}; }

struct BulletScene {
    // The world keeps pointers to the three members above it, so they are declared first and
    // destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Bullet stores plain pointers to shapes and objects, so they are owned here. Objects come
    // after shapes and are therefore destroyed before the shapes they use. Holding them by
    // unique_ptr keeps the addresses fixed as the vectors grow.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> moving;
    std::vector<sb::Vec3> positions, velocities;
    std::vector<btQuaternion> rotations;

    BulletScene() {
        auto add = [&](const Placed& p, bool isMoving) {
            std::unique_ptr<btCollisionShape> shape;
            switch (p.kind) {
                case Kind::Box: shape = std::make_unique<btBoxShape>(Bt(p.half)); break;
                case Kind::Sphere: shape = std::make_unique<btSphereShape>(p.half.x); break;
                // Bullet wants the distance between the cap centres: half height 0.8 gives 1.6,
                // and with radius 0.5 the whole capsule is 2.6 high, matching ours.
                case Kind::Capsule: shape = std::make_unique<btCapsuleShape>(p.half.x, 2 * p.half.y); break;
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            // Shape and pose are set before the object is added, because adding computes its
            // bounds from both.
            object->setWorldTransform(btTransform(Bt(p.rotation), Bt(p.position)));
            if (isMoving) {
                object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // Keeps the object active even when it barely moves; a sleeping one would not get
                // its bounds refreshed and would be passed over against the sleeping still ones.
                object->setActivationState(DISABLE_DEACTIVATION);
                world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
                moving.push_back(object.get());
                positions.push_back(p.position);
                velocities.push_back(p.velocity);
                rotations.push_back(Bt(p.rotation));
            } else {
                object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // The mask leaves out the static group, so two still objects are not paired.
                // Moving ones pair with still ones and with each other.
                world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                object->setActivationState(ISLAND_SLEEPING);
            }
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        };
        for (const Placed& p : Layout().still) add(p, false);
        for (const Placed& p : Layout().moving) add(p, true);
        // Bounds of still objects were computed when they were added; asleep, they are not again.
        world.setForceUpdateAllAabbs(false);
        // Finds the initial pairs outside the timing, the counterpart of the first step in
        // OurScene.
        world.performDiscreteCollisionDetection();
    }

    // The objects are destroyed before the world, whose destructor goes through those still
    // registered, so they are taken out first.
    ~BulletScene() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // A manifold exists while the bounds of two objects overlap, even when the shapes don't touch,
    // so those with no contact points are left out.
    int PairsInContact() {
        int pairs = 0;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) pairs += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        return pairs;
    }

    int Step() {
        Advance(positions, velocities);
        // Rotations never change, but the transform is set whole; keeping them already converted
        // spares that work in the timed step.
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i]->setWorldTransform(btTransform(rotations[i], Bt(positions[i])));
        world.performDiscreteCollisionDetection();
        return PairsInContact();
    }
};

void BM_BulletTriggerStep(benchmark::State& state) {
    BulletScene scene;
    int pairs = 0;
    for (auto _ : state) {
        // The count is part of the timed step here, since Bullet leaves the pairs to be gathered
        // from its manifolds.
        pairs = scene.Step();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = pairs;
}
BENCHMARK(BM_BulletTriggerStep)->Unit(benchmark::kMicrosecond);

void BM_BulletRays(benchmark::State& state) {
    BulletScene scene;
    const SceneLayout& layout = Layout();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from = Bt(layout.rayFrom[i]);
            const btVector3 to = Bt(layout.rayFrom[i] + layout.rayDirection[i] * kRayLength);
            // Made anew for each ray because it remembers the closest hit so far. Its default
            // filter lets the ray meet still and moving objects alike.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            scene.world.rayTest(from, to, callback);
            hits += callback.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_BulletRays)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

#if SB_HAVE_BULLET
// Declared only when Bullet is built in: without the peer benchmarks these would be reported as
// errors and fail the run.
SB_RATIO("physics_trigger_step", "BM_OurTriggerStep", "BM_BulletTriggerStep");
SB_RATIO("physics_100000_rays", "BM_OurRays", "BM_BulletRays");
#endif
SB_BUDGET("physics_trigger_step_12000_volumes", "BM_OurTriggerStep", "us");
// Time for the whole batch: 20 ms would be 200 ns a ray.
SB_BUDGET("physics_100000_rays", "BM_OurRays", "ms");
