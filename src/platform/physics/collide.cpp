#include <cmath>
#include <utility>

#include "platform/physics/closest_points.h"
#include "platform/physics/collide_pairs.h"

namespace sb {

namespace {

constexpr float kTiny = 1e-12f;

Vec3 SegmentStart(const WorldShape& c) { return c.center - c.axis * c.halfHeight; }
Vec3 SegmentEnd(const WorldShape& c) { return c.center + c.axis * c.halfHeight; }

// The manifold of (b, a) turned into that of (a, b): the normal flips, and each point moves from
// the first shape's surface across the overlap onto the second's.
void Flip(ContactManifold& m) {
    for (int i = 0; i < m.count; ++i) m.points[i] = m.points[i] + m.normal * m.depths[i];
    m.normal = -m.normal;
}

// Two round shapes whose cores (points or segments) come nearest at `onA` and `onB`.
bool RoundContact(Vec3 onA, float radiusA, Vec3 onB, float radiusB, Vec3 fallbackNormal, ContactManifold& out) {
    const Vec3 d = onB - onA;
    const float sqr = SqrLength(d);
    const float reach = radiusA + radiusB;
    if (sqr > reach * reach) return false;
    const float dist = std::sqrt(sqr);
    const Vec3 n = dist > 1e-6f ? d / dist : fallbackNormal;
    out.normal = n;
    out.count = 0;
    AddContactPoint(out, onB - n * radiusB, reach - dist);
    return true;
}

}  // namespace

Vec3 AnyPerpendicular(Vec3 v) {
    const Vec3 other = std::fabs(v.x) < 0.57f ? Vec3::Right() : (std::fabs(v.y) < 0.57f ? Vec3::Up() : Vec3::Forward());
    return Normalized(Cross(v, other));
}

void AddContactPoint(ContactManifold& out, Vec3 point, float depth) {
    if (out.count < ContactManifold::kMaxPoints) {
        out.points[out.count] = point;
        out.depths[out.count] = depth;
        ++out.count;
        return;
    }
    int shallowest = 0;
    for (int i = 1; i < out.count; ++i)
        if (out.depths[i] < out.depths[shallowest]) shallowest = i;
    if (depth > out.depths[shallowest]) {
        out.points[shallowest] = point;
        out.depths[shallowest] = depth;
    }
}

bool CollideSpheres(const WorldShape& a, const WorldShape& b, ContactManifold& out) {
    return RoundContact(a.center, a.radius, b.center, b.radius, Vec3::Up(), out);
}

bool CollideSphereCapsule(const WorldShape& s, const WorldShape& c, ContactManifold& out) {
    const Vec3 onSegment = ClosestPointOnSegment(s.center, SegmentStart(c), SegmentEnd(c));
    return RoundContact(s.center, s.radius, onSegment, c.radius, AnyPerpendicular(c.axis), out);
}

bool CollideCapsules(const WorldShape& a, const WorldShape& b, ContactManifold& out) {
    const Vec3 a0 = SegmentStart(a), a1 = SegmentEnd(a), b0 = SegmentStart(b), b1 = SegmentEnd(b);
    const ClosestPair pair = ClosestPointsOfSegments(a0, a1, b0, b1);
    const float reach = a.radius + b.radius;
    if (pair.sqrDistance > reach * reach) return false;

    Vec3 fallback = Cross(a.axis, b.axis);
    fallback = SqrLength(fallback) > 1e-8f ? Normalized(fallback) : AnyPerpendicular(a.axis);
    if (Dot(fallback, b.center - a.center) < 0) fallback = -fallback;
    if (!RoundContact(pair.first, a.radius, pair.second, b.radius, fallback, out)) return false;

    // Side by side, one point would let the capsules see-saw: take both ends of their common stretch.
    if (std::fabs(Dot(a.axis, b.axis)) < 0.98f || a.halfHeight <= 0 || b.halfHeight <= 0) return true;
    const Vec3 n = out.normal;
    const float len2 = SqrLength(a1 - a0);
    if (len2 < kTiny) return true;
    float t0 = Dot(b0 - a0, a1 - a0) / len2, t1 = Dot(b1 - a0, a1 - a0) / len2;
    if (t0 > t1) std::swap(t0, t1);
    t0 = Clamp01(t0);
    t1 = Clamp01(t1);
    if (t1 - t0 < 1e-3f) return true;
    ContactManifold two;
    two.normal = n;
    for (float t : {t0, t1}) {
        // The gap at this station, laid along the shared normal so a's point stays on a's surface.
        const Vec3 onA = a0 + (a1 - a0) * t;
        const Vec3 toB = ClosestPointOnSegment(onA, b0, b1) - onA;
        const float gap = Length(toB);
        // Only where b lies straight across: otherwise the one nearest point says it better.
        if (Dot(toB, n) < 0.999f * gap) return true;
        if (reach - gap >= 0) AddContactPoint(two, onA + n * (gap - b.radius), reach - gap);
    }
    if (two.count == 2) out = two;
    return true;
}

bool Collide(const WorldShape& a, const WorldShape& b, ContactManifold& out) {
    out.count = 0;
    // Rank the kinds so each pair has one builder: sphere, capsule, box.
    auto rank = [](ShapeKind k) { return k == ShapeKind::Sphere ? 0 : (k == ShapeKind::Capsule ? 1 : 2); };
    const bool flip = rank(a.kind) > rank(b.kind);
    const WorldShape& first = flip ? b : a;
    const WorldShape& second = flip ? a : b;
    bool hit = false;
    switch (rank(first.kind) * 3 + rank(second.kind)) {
        case 0: hit = CollideSpheres(first, second, out); break;
        case 1: hit = CollideSphereCapsule(first, second, out); break;
        case 2: hit = CollideSphereBox(first, second, out); break;
        case 4: hit = CollideCapsules(first, second, out); break;
        case 5: hit = CollideCapsuleBox(first, second, out); break;
        default: hit = CollideBoxes(first, second, out); break;
    }
    if (!hit) {
        out.count = 0;
        return false;
    }
    if (flip) Flip(out);
    return true;
}

}  // namespace sb
