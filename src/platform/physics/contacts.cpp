#include <algorithm>
#include <cmath>

#include "platform/physics/body.h"
#include "platform/physics/body_volumes.h"
#include "platform/physics/dynamics_state.h"
#include "platform/physics/mass.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/volume.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace {

// What the broadphase visit needs, behind one pointer so the callback stays small.
struct PairSearch {
    DynamicsState* state;
    int body;
    int shape;
};

void Visit(PairSearch& search, Volume& other) {
    DynamicsState& s = *search.state;
    Body* otherBody = other.AttachedBody();
    const StepBody& me = s.step[search.body];
    if (otherBody == me.body) return;
    const int j = otherBody ? StepIndex(s, *otherBody) : -1;
    if (j >= 0 && Joined(s, search.body, j)) return;
    if (j >= 0 && s.step[j].dynamic) {
        const StepBody& them = s.step[j];
        for (int k = them.firstShape; k < them.firstShape + them.shapeCount; ++k)
            if (s.shapes[k].volume == &other) {
                // Either side may find the pair; the lower shape index leads so it is solved once.
                s.pairs.push_back(k < search.shape ? ShapePair{k, search.shape} : ShapePair{search.shape, k});
                return;
            }
        return;
    }
    SolverShape shape;
    shape.volume = &other;
    shape.solid = true;
    if (j >= 0) {
        StepBody& kinematic = s.step[j];
        if (kinematic.sleeping && me.restless) kinematic.wakeNext = true;
        shape.body = j;
        shape.local = ShapeToLocal(other.Shape(), kinematic.endX, kinematic.endQ);
    } else {
        shape.local = other.Shape();
    }
    s.pairs.push_back({search.shape, static_cast<int>(s.shapes.size())});
    s.shapes.push_back(shape);
}

}  // namespace

bool Joined(const DynamicsState& state, int i, int j) {
    const uint64_t key = i < j ? (uint64_t(i) << 32 | uint32_t(j)) : (uint64_t(j) << 32 | uint32_t(i));
    return std::binary_search(state.joined.begin(), state.joined.end(), key);
}

void FindShapePairs(DynamicsState& s, PhysicsWorld& physics, float dt) {
    s.pairs.clear();
    PairSearch search{&s, 0, 0};
    const std::function<void(Volume&)> visit = [&search](Volume& v) { Visit(search, v); };
    const int ownShapes = static_cast<int>(s.shapes.size());
    for (int k = 0; k < ownShapes; ++k) {
        const SolverShape& shape = s.shapes[k];
        if (!shape.own || !shape.solid) continue;
        const StepBody& sb = s.step[shape.body];
        const SolverBody& b = sb.solver;
        const Aabb bounds = ShapeToWorld(shape.local, b.x, b.q).Bounds();
        // Reach as far as the shape can go this step: its speed, its spin over its size, its fall.
        const float size = Length(bounds.max - bounds.min) * 0.5f + Length(shape.local.center);
        const float reach = (Length(b.v) + Length(b.w) * size) * dt + (sb.useGravity ? 9.81f * dt * dt : 0.0f) + 0.01f;
        const Vec3 grow{reach, reach, reach};
        search.body = shape.body;
        search.shape = k;
        physics.ForEachSolid({bounds.min - grow, bounds.max + grow}, shape.volume->Owner().Layer(), visit);
    }
    // Two dynamic bodies can find each other from both sides.
    std::sort(s.pairs.begin(), s.pairs.end(), [](const ShapePair& x, const ShapePair& y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    s.pairs.erase(std::unique(s.pairs.begin(), s.pairs.end()), s.pairs.end());
}

void WakeNearMovingKinematics(DynamicsState& s, PhysicsWorld& physics) {
    const std::function<void(Volume&)> visit = [&s](Volume& other) {
        const Body* body = other.AttachedBody();
        const int j = body ? StepIndex(s, *body) : -1;
        if (j >= 0 && s.step[j].sleeping) s.step[j].wakeNext = true;
    };
    for (const StepBody& sb : s.step) {
        if (sb.dynamic || sb.sleeping || (sb.startX == sb.endX && sb.startQ == sb.endQ)) continue;
        ForEachOwnVolume(*sb.body, [&](Volume& v) {
            if (v.isTrigger) return;
            const WorldShape end = v.Shape();
            const WorldShape start = ShapeToWorld(ShapeToLocal(end, sb.endX, sb.endQ), sb.startX, sb.startQ);
            const Aabb a = start.Bounds(), b = end.Bounds();
            physics.ForEachSolid({Min(a.min, b.min), Max(a.max, b.max)}, v.Owner().Layer(), visit);
        });
    }
}

void SolveContacts(DynamicsState& s, float h) {
    s.contacts.clear();
    ContactManifold m;
    for (const ShapePair& pair : s.pairs) {
        const SolverShape& sa = s.shapes[pair.a];
        const SolverShape& sbShape = s.shapes[pair.b];
        SolverBody* a = &s.step[sa.body].solver;
        SolverBody* b = sbShape.body >= 0 ? &s.step[sbShape.body].solver : nullptr;
        // Found afresh every sub-step: a tumbling body meets the ground with the corner that is down now.
        const WorldShape worldA = ShapeToWorld(sa.local, a->x, a->q);
        const WorldShape worldB = b ? ShapeToWorld(sbShape.local, b->x, b->q) : sbShape.local;
        if (!Collide(worldA, worldB, m)) continue;
        for (int i = 0; i < m.count; ++i) {
            ContactPoint c;
            c.a = sa.body;
            c.b = sbShape.body;
            c.normal = m.normal;
            const Vec3 onB = m.points[i];
            const Vec3 onA = onB + m.normal * m.depths[i];
            c.ra = a->q.Conjugate() * (onA - a->x);
            c.rb = b ? b->q.Conjugate() * (onB - b->x) : onB;

            // The points may have moved since the manifold was made (earlier points of it were solved).
            Vec3 pa = a->PointNow(c.ra), pb = b ? b->PointNow(c.rb) : c.rb;
            const float depth = Dot(pa - pb, c.normal);
            if (!(depth > 0)) continue;
            c.lambda = CorrectPosition(a, pa - a->x, b, b ? pb - b->x : Vec3{}, c.normal * depth, 0, h);
            if (c.lambda > 0) s.contacts.push_back(c);
            // Static friction: undo the sliding of this sub-step while the normal push can hold it.
            pa = a->PointNow(c.ra);
            pb = b ? b->PointNow(c.rb) : c.rb;
            const Vec3 moved = (pa - a->PointBefore(c.ra)) - (b ? pb - b->PointBefore(c.rb) : Vec3{});
            const Vec3 slide = moved - c.normal * Dot(moved, c.normal);
            const float length = Length(slide);
            if (!(length > 1e-9f)) continue;
            const Vec3 dir = slide / length;
            const Vec3 ra = pa - a->x, rb = b ? pb - b->x : Vec3{};
            const float w = a->InverseMassAt(ra, dir) + (b ? b->InverseMassAt(rb, dir) : 0.0f);
            if (w > 0 && length / w < kFriction * c.lambda) CorrectPosition(a, ra, b, rb, slide, 0, h);
        }
    }
}

void SolveContactVelocities(DynamicsState& s, float h) {
    for (const ContactPoint& c : s.contacts) {
        if (!(c.lambda > 0)) continue;
        SolverBody* a = &s.step[c.a].solver;
        SolverBody* b = c.b >= 0 ? &s.step[c.b].solver : nullptr;
        const Vec3 ra = a->q * c.ra;
        const Vec3 rb = b ? b->q * c.rb : Vec3{};
        const Vec3 relative = a->VelocityAt(ra) - (b ? b->VelocityAt(rb) : Vec3{});
        const float normalSpeed = Dot(relative, c.normal);
        const Vec3 sliding = relative - c.normal * normalSpeed;
        const float slidingSpeed = Length(sliding);
        // Dynamic friction takes off what the normal force allows, never more than the sliding itself.
        if (slidingSpeed > 1e-9f)
            ChangeVelocity(a, ra, b, rb, sliding * (-std::fmin(kFriction * c.lambda / h, slidingSpeed) / slidingSpeed));
        // No bounce: the bodies end the sub-step neither approaching nor flying apart along the normal.
        ChangeVelocity(a, ra, b, rb, c.normal * -normalSpeed);
    }
}

}  // namespace sb
