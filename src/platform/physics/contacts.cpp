#include <algorithm>
#include <cmath>

#include "platform/physics/body.h"
#include "platform/physics/body_volumes.h"
#include "platform/physics/dynamics_state.h"
#include "platform/physics/mass.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_sweep.h"
#include "platform/physics/volume.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace {

// How much a quick shape is grown where it first touched, so that the manifold finds the touch.
constexpr float kTouchReach = 2e-3f;

WorldShape Grown(WorldShape s, float by) {
    s.radius += by;
    s.halfExtents += Vec3{by, by, by};
    return s;
}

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
    std::sort(s.pairs.begin(), s.pairs.end(),
              [](const ShapePair& x, const ShapePair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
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
        // Where a quick pair first touched: the poses its contact's points are fixed to the bodies at, and
        // how much the manifold's shape was grown to touch.
        Vec3 xa, xb;
        Quat qa, qb;
        float grown = 0;
        const WorldShape beforeA = ShapeToWorld(sa.local, a->previousX, a->previousQ);
        const WorldShape beforeB = b ? ShapeToWorld(sbShape.local, b->previousX, b->previousQ) : sbShape.local;
        if (FarthestMove(beforeA, worldA) + (b ? FarthestMove(beforeB, worldB) : 0.0f) >
            HalfThickness(worldA) + HalfThickness(worldB)) {
            // Moved farther this sub-step than the two are thick: they may have passed through each
            // other between its ends. The contact comes from where they first touched on the way, and
            // holds the bodies on its side of the surface, however far beyond it the sub-step took them.
            float t;
            if (!FirstTouchAlong(beforeA, worldA, beforeB, worldB, t)) continue;
            grown = kTouchReach;
            if (!Collide(Grown(ShapeBetween(beforeA, worldA, t), grown), ShapeBetween(beforeB, worldB, t), m)) continue;
            xa = LerpUnclamped(a->previousX, a->x, t);
            qa = Quat::Slerp(a->previousQ, a->q, t);
            if (b) {
                xb = LerpUnclamped(b->previousX, b->x, t);
                qb = Quat::Slerp(b->previousQ, b->q, t);
            }
        } else if (!Collide(worldA, worldB, m)) {
            continue;
        }
        auto pointsOf = [&](int i, ContactPoint& c) {
            c.a = sa.body;
            c.b = sbShape.body;
            c.normal = m.normal;
            const Vec3 onB = m.points[i];
            const Vec3 onA = onB + m.normal * (m.depths[i] - grown);
            // Otherwise fixed to the bodies as they are now, after the corrections of the points before.
            const bool atTouch = grown > 0;
            c.ra = (atTouch ? qa : a->q).Conjugate() * (onA - (atTouch ? xa : a->x));
            c.rb = b ? (atTouch ? qb : b->q).Conjugate() * (onB - (atTouch ? xb : b->x)) : onB;
        };
        // A quick pair may end the sub-step far beyond the surface. The depth all its points share is
        // taken back first, straight along the normal through the centres: as corrections at single
        // points, it would set the bodies spinning. The velocity pass stops the pair's approach and
        // takes its friction the same way.
        float pulled = 0;
        if (grown > 0) {
            float least = INFINITY;
            for (int i = 0; i < m.count; ++i) {
                ContactPoint c;
                pointsOf(i, c);
                least = std::fmin(least, Dot(a->PointNow(c.ra) - (b ? b->PointNow(c.rb) : c.rb), m.normal));
            }
            const float wa = a->inverseMass, wb = b ? b->inverseMass : 0.0f;
            if (least > 0 && wa + wb > 0) {
                pulled = least / (wa + wb);
                a->x -= m.normal * (pulled * wa);
                if (b) b->x += m.normal * (pulled * wb);
            }
        }
        for (int i = 0; i < m.count; ++i) {
            ContactPoint c;
            pointsOf(i, c);

            // The points may have moved since the manifold was made (earlier points of it were solved).
            Vec3 pa = a->PointNow(c.ra), pb = b ? b->PointNow(c.rb) : c.rb;
            const float depth = Dot(pa - pb, c.normal);
            if (depth > 0)
                c.lambda = CorrectPosition(a, pa - a->x, b, b ? pb - b->x : Vec3{}, c.normal * depth, 0, h);
            else if (!(pulled > 0))
                continue;
            // The pair's first point kept carries the pull to the velocity pass.
            c.pulled = pulled;
            if (c.lambda > 0 || pulled > 0) s.contacts.push_back(c);
            pulled = 0;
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
        SolverBody* a = &s.step[c.a].solver;
        SolverBody* b = c.b >= 0 ? &s.step[c.b].solver : nullptr;
        if (c.pulled > 0) {
            // A pair pulled back whole stops its approach whole, through the centres, and slides on
            // less by what that push allows; its points then share out what is left.
            const Vec3 rb = b ? a->x - b->x : Vec3{};
            const Vec3 relative = a->v - (b ? b->VelocityAt(rb) : Vec3{});
            const float approach = Dot(relative, c.normal);
            if (approach > 0) ChangeVelocity(a, {}, b, rb, c.normal * -approach);
            const Vec3 sliding = relative - c.normal * approach;
            const float slidingSpeed = Length(sliding);
            if (slidingSpeed > 1e-9f)
                ChangeVelocity(a, {}, b, rb,
                               sliding * (-std::fmin(kFriction * c.pulled / h, slidingSpeed) / slidingSpeed));
        }
        if (!(c.lambda > 0)) continue;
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
