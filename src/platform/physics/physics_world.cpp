#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/dynamics.h"
#include "platform/physics/shape_casts.h"
#include "platform/physics/volume.h"
#include "platform/physics/volume_records.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace {

// Fat boxes let volumes move a little without the tree changing. Still volumes rarely move, so theirs
// are tight; moving ones also reach ahead along their last step's move.
constexpr float kStillMargin = 0.05f;
constexpr float kMovingMargin = 0.1f;
constexpr float kLookAhead = 2;

Aabb MovingFatBox(const VolumeRecord& r) {
    Aabb fat = r.swept.Grown(kMovingMargin);
    const Vec3 ahead = (r.shape.center - r.before.center) * kLookAhead;
    for (int i = 0; i < 3; ++i) (ahead[i] < 0 ? fat.min[i] : fat.max[i]) += ahead[i];
    return fat;
}

void PlaceInTree(PhysicsState& s, VolumeRecord& r, int index) {
    const bool wantMoving = r.hasBody;
    if (r.leaf >= 0 && r.inMovingTree != wantMoving) {
        (r.inMovingTree ? s.moving : s.still).Remove(r.leaf);
        r.leaf = -1;
    }
    AabbTree& tree = wantMoving ? s.moving : s.still;
    r.inMovingTree = wantMoving;
    const Aabb& need = wantMoving ? r.swept : r.bounds;
    if (r.leaf >= 0 && r.fat.Contains(need)) return;
    r.fat = wantMoving ? MovingFatBox(r) : r.bounds.Grown(kStillMargin);
    if (r.leaf < 0)
        r.leaf = tree.Insert(r.fat, index);
    else
        tree.Move(r.leaf, r.fat);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ValidOrigin(Vec3 origin, const char* query) {
    if (Finite(origin)) return true;
    Log(std::string("physics: ") + query + " needs a finite origin; it finds nothing");
    return false;
}

bool ValidDirection(Vec3 direction, const char* query, Vec3& unit) {
    unit = Normalized(direction);
    if (SqrLength(unit) > 0) return true;
    Log(std::string("physics: ") + query + " needs a direction that is not zero, infinite or NaN; it finds nothing");
    return false;
}

bool ValidLength(float length, const char* query) {
    if (length >= 0) return true;  // NaN fails too
    Log(std::string("physics: ") + query + " needs a length of 0 or more, not " + std::to_string(length) +
        "; it finds nothing");
    return false;
}

}  // namespace

bool BeingDestroyed(const Volume& volume) {
    for (const Transform* t = &volume.GetTransform(); t; t = t->Parent())
        if (t->Owner().IsDestroying()) return true;
    return false;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), state_(std::make_unique<PhysicsState>()) {
    world.AddStageHook(FrameStage::FixedStep, [this] { Step(world_.Time().FixedDeltaTime()); });
}

// The world's objects (and so every volume) are gone before its systems.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& Physics() { return World::Current().System<PhysicsWorld>(); }

int PhysicsWorld::VolumeCount() const { return state_->count; }

int PhysicsWorld::TriggerPairCount() const { return state_->pairs.Size(); }

const WorldShape& PhysicsWorld::ShapeOf(int index) const { return state_->records[index].shape; }

void PhysicsWorld::BodiesChanged() { ++state_->bodyEpoch; }

void PhysicsWorld::Add(Volume& volume) {
    if (volume.registration_.physics) return;
    PhysicsState& s = *state_;
    int index = s.firstFree;
    if (index >= 0) {
        s.firstFree = s.records[index].nextFree;
        s.records[index] = VolumeRecord{};
    } else {
        index = static_cast<int>(s.records.size());
        s.records.emplace_back();
    }
    VolumeRecord& r = s.records[index];
    r.volume = &volume;
    r.serial = ++s.lastSerial;
    volume.registration_.physics = this;
    volume.registration_.index = index;
    ++s.count;
    Read(index);
}

void PhysicsWorld::Remove(Volume& volume) {
    if (volume.registration_.physics != this) return;
    PhysicsState& s = *state_;
    const int index = volume.registration_.index;
    VolumeRecord& r = s.records[index];
    if (r.leaf >= 0) (r.inMovingTree ? s.moving : s.still).Remove(r.leaf);
    // Its pairs stay in the table until the next step finds the registration gone, and end quietly.
    r = VolumeRecord{};
    r.nextFree = s.firstFree;
    s.firstFree = index;
    --s.count;
    // (Registration's assignment keeps the target as it is, for copies; clear it field by field.)
    volume.registration_.physics = nullptr;
    volume.registration_.index = -1;
}

void PhysicsWorld::Read(int index, bool stepStart) {
    PhysicsState& s = *state_;
    VolumeRecord& r = s.records[index];
    Volume& v = *r.volume;
    // One walk up the hierarchy gives the centre, rotation and scale (as the transform composes them),
    // which ancestors the volume has, and whether any of them is going.
    Vec3 point = v.center;
    Quat rotation = Quat::Identity();
    Vec3 scale = Vec3::One();
    uint64_t chain = 1469598103934665603ull;
    bool destroying = false;
    for (const Transform* t = &v.GetTransform(); t; t = t->Parent()) {
        const Quat local = t->LocalRotation();
        point = t->LocalPosition() + local * Scale(t->LocalScale(), point);
        rotation = local * rotation;
        scale = Scale(t->LocalScale(), scale);
        chain = (chain ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
        destroying = destroying || t->Owner().IsDestroying();
    }
    r.shape = v.ShapeAt(point, rotation, scale);
    // One test for any infinity or NaN in the pose: a rotation that is not finite spoils the centre
    // too, as every rotation on the way multiplies it (and a sum of huge finite numbers that overflows
    // is as far beyond use).
    const float sum = r.shape.center.x + r.shape.center.y + r.shape.center.z;
    r.lost = !(sum - sum == 0);
    r.bounds = r.shape.Bounds();
    r.destroying = destroying;
    r.trigger = v.isTrigger;
    r.layer = v.Owner().Layer();
    r.touches = Layers::TouchMask(r.layer).bits;

    const bool hadBody = r.hasBody;
    Body* body = r.hasBody ? static_cast<Body*>(Object::Find(r.body)) : nullptr;
    if (chain != r.chain || r.bodyEpoch != s.bodyEpoch || (r.hasBody && !body)) {
        body = v.AttachedBody();
        r.body = body ? body->Id() : ObjectId{};
        r.hasBody = body != nullptr;
        r.chain = chain;
        r.bodyEpoch = s.bodyEpoch;
    }
    r.dynamicBody = body && !body->isKinematic && body->Enabled();
    // Nothing to sweep from yet. A volume enabled since the last step sweeps from where its first step
    // finds it, not from where it was enabled: code may place it anywhere in between.
    if (!r.hasBody || !hadBody || r.leaf < 0 || !r.placed) {
        r.before = r.shape;
        r.beforeBounds = r.bounds;
    }
    r.placed = r.placed || stepStart;
    if (r.lost) {
        Lose(index);
        return;
    }
    r.moved = r.hasBody && (r.shape.center != r.before.center || r.shape.rotation != r.before.rotation);
    r.swept = r.hasBody ? r.bounds.Merged(r.beforeBounds) : r.bounds;
    PlaceInTree(s, r, index);
}

void PhysicsWorld::Lose(int index) {
    // Bounds made of infinities (or NaN) would reach every volume, and a shape test would read
    // 0 x infinity as touching: out of the trees, it meets nothing and no query finds it.
    PhysicsState& s = *state_;
    VolumeRecord& r = s.records[index];
    Volume& v = *r.volume;
    if (!v.warnedPose_)
        Log("physics: the volume on '" + v.Owner().Name() +
            "' has a position or rotation that is not finite; it meets nothing until it is put back");
    v.warnedPose_ = true;
    if (r.leaf >= 0) (r.inMovingTree ? s.moving : s.still).Remove(r.leaf);
    r.leaf = -1;
    r.moved = false;
}

void PhysicsWorld::SyncVolumes() { ReadAll(false); }

void PhysicsWorld::ReadAll(bool stepStart) {
    PhysicsState& s = *state_;
    for (int i = 0; i < static_cast<int>(s.records.size()); ++i)
        if (s.records[i].volume) Read(i, stepStart);
    // Still volumes change seldom (a scene load, a door); after enough changes a fresh top-down build
    // pays for itself in every step's queries.
    if (s.still.ChangesSinceRebuild() > 64 + s.still.LeafCount() / 8)
        s.still.Rebuild([&](int item, int leaf) { s.records[item].leaf = leaf; });
    s.syncedFrame = world_.FrameCount();
}

void PhysicsWorld::SyncIfStale() {
    if (state_->stepping || state_->syncedFrame == world_.FrameCount()) return;
    SyncVolumes();
}

void PhysicsWorld::Step(float dt) {
    PhysicsState& s = *state_;
    if (s.stepping) {
        Log("physics: a fixed step was asked for inside another; it is skipped");
        return;
    }
    ReadAll(true);
    s.stepping = true;
    if (Dynamics* dynamics = world_.FindSystem<Dynamics>()) {
        dynamics->Step(dt, *this);
        for (int i = 0; i < static_cast<int>(s.records.size()); ++i)
            if (s.records[i].volume && s.records[i].dynamicBody) Read(i);
    }
    FindTriggerPairs(s);
    // The next step sweeps from here.
    for (VolumeRecord& r : s.records)
        if (r.volume && r.hasBody) {
            r.before = r.shape;
            r.beforeBounds = r.bounds;
        }
    // Still stepping while the notices go out: a handler's query sees this step's poses, and a step
    // asked for from a handler is refused rather than run over the notices being delivered.
    DeliverTriggerNotices(s);
    s.stepping = false;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float length, LayerMask mask, PhysicsHit& hit) {
    Vec3 d;
    if (!ValidOrigin(origin, "a ray cast") || !ValidDirection(direction, "a ray cast", d) ||
        !ValidLength(length, "a ray cast"))
        return false;
    SyncIfStale();
    PhysicsState& s = *state_;
    bool found = false;
    float best = length;
    auto visit = [&](int index, float& reach) {
        const VolumeRecord& r = s.records[index];
        // The layer as it is now: content may move an object to another layer between frames.
        if (r.destroying || !mask.Contains(r.volume->Owner().Layer())) return;
        CastHit h;
        if (!RayCastShape(r.shape, origin, d, reach, h) || (found && h.distance >= best)) return;
        if (BeingDestroyed(*r.volume)) return;
        found = true;
        best = reach = h.distance;
        hit.volume = r.volume;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.distance = h.distance;
    };
    s.still.RayQuery(origin, d, best, visit);
    s.moving.RayQuery(origin, d, best, visit);
    return found;
}

std::vector<PhysicsHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float length,
                                                    LayerMask mask) {
    std::vector<PhysicsHit> hits;
    Vec3 d;
    if (!ValidOrigin(origin, "a sphere sweep") || !ValidDirection(direction, "a sphere sweep", d) ||
        !ValidLength(length, "a sphere sweep"))
        return hits;
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log("physics: a sphere sweep needs a finite radius of 0 or more, not " + std::to_string(radius) +
            "; it finds nothing");
        return hits;
    }
    SyncIfStale();
    PhysicsState& s = *state_;
    const Vec3 grow{radius, radius, radius};
    Aabb reach{origin - grow, origin + grow};
    if (std::isfinite(length)) {
        const Vec3 end = origin + d * length;
        reach = reach.Merged({end - grow, end + grow});
    } else {
        // An endless sweep may meet anything ahead; only the shape tests can tell.
        for (int i = 0; i < 3; ++i) {
            if (d[i] > 0) reach.max[i] = INFINITY;
            if (d[i] < 0) reach.min[i] = -INFINITY;
        }
    }
    std::vector<uint32_t> serials;
    auto visit = [&](int index) {
        const VolumeRecord& r = s.records[index];
        if (r.destroying || !r.bounds.Overlaps(reach) || !mask.Contains(r.volume->Owner().Layer())) return;
        CastHit h;
        if (!SphereCastShape(r.shape, origin, radius, d, length, h) || BeingDestroyed(*r.volume)) return;
        hits.push_back({r.volume, h.point, h.normal, h.distance});
        serials.push_back(r.serial);
    };
    s.still.Query(reach, visit);
    s.moving.Query(reach, visit);
    // Nearest first; ties in the order the volumes were enabled, so results do not hang on the tree.
    std::vector<int> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (hits[a].distance != hits[b].distance) return hits[a].distance < hits[b].distance;
        return serials[a] < serials[b];
    });
    std::vector<PhysicsHit> sorted;
    sorted.reserve(hits.size());
    for (int i : order) sorted.push_back(hits[i]);
    return sorted;
}

void PhysicsWorld::ForEachSolid(const Aabb& box, int layer, const std::function<void(Volume&)>& visit) {
    SyncIfStale();
    PhysicsState& s = *state_;
    const LayerMask touching = Layers::TouchMask(layer);
    auto filter = [&](int index) {
        const VolumeRecord& r = s.records[index];
        if (r.trigger || r.destroying || !touching.Contains(r.layer) || !r.bounds.Overlaps(box)) return;
        visit(*r.volume);
    };
    s.still.Query(box, filter);
    s.moving.Query(box, filter);
}

}  // namespace sb
