/*
 * Finds where a ray or a moving sphere first meets one placed sphere, capsule or box. Both public
 * casts first test for a start inside the shape and answer that at distance 0; this is also what
 * lets the ray routines assume an outside start. A sphere cast becomes a ray cast by growing the
 * shape by the sphere's radius and following the centre. Boxes are handled in their own unrotated
 * space, spheres and capsules in world space. Directions must be unit length, since the ray
 * parameter is used directly as a distance.
 */
#include "platform/physics/shape_casts.h"

#include <cmath>

#include "platform/core/quat.h"
#include "platform/physics/closest_points.h"

namespace sb {

namespace {

// First entry of a ray starting outside; `t` in [0, maxT].
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxT, float& t, Vec3& normal) {
    const Vec3 m = o - c;
    // With unit `d`, the hit solves t² + 2bt + cc = 0, and the smaller root is the entry. From
    // (-5,0,0) along +x at a unit sphere on the origin: b = -5, cc = 24, disc = 1, so the hit is
    // at 4.
    const float b = Dot(m, d);
    const float cc = SqrLength(m) - r * r;
    if (b > 0 && cc > 0) return false;  // outside and heading away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    // A negative root here means the start is on or within the surface, so contact is immediate.
    if (hit < 0) hit = 0;
    if (hit > maxT) return false;
    t = hit;
    normal = Normalized(o + d * hit - c);
    return true;
}

// The capsule around segment pq, for a ray that starts outside it.
bool RayCapsule(Vec3 o, Vec3 d, Vec3 p, Vec3 q, float r, float maxT, float& t, Vec3& normal) {
    bool found = false;
    float best = maxT;
    Vec3 bestNormal;
    const Vec3 ab = q - p;
    const float length = Length(ab);
    if (length > 1e-6f) {
        const Vec3 n = ab / length;
        const Vec3 m = o - p;
        // Dropping the parts along the axis turns the endless cylinder into a circle in a plane.
        // `dPerp` is not unit length, so the quadratic keeps its `a`.
        const Vec3 dPerp = d - n * Dot(d, n), mPerp = m - n * Dot(m, n);
        const float a = SqrLength(dPerp), b = Dot(mPerp, dPerp), c = SqrLength(mPerp) - r * r;
        // A ray parallel to the axis can't enter through the side; only the caps can stop it.
        if (a > 1e-12f) {
            const float disc = b * b - a * c;
            if (disc >= 0) {
                const float hit = (-b - std::sqrt(disc)) / a;
                const float along = Dot(m + d * hit, n);
                // The side counts only between the segment's ends. Beyond them, or with a start
                // inside the endless cylinder but past an end (a negative root), the caps decide.
                if (hit >= 0 && hit <= best && along >= 0 && along <= length) {
                    found = true;
                    best = hit;
                    bestNormal = Normalized(mPerp + dPerp * hit);
                }
            }
        }
    }
    // The caps: the first entry into the union is the first entry into any of its parts.
    float hit;
    Vec3 hitNormal;
    // Passing `best` as the limit means a cap replaces the side hit only when it is no farther.
    if (RaySphere(o, d, p, r, best, hit, hitNormal)) {
        found = true;
        best = hit;
        bestNormal = hitNormal;
    }
    // A segment of almost no length is one sphere, already tested at `p`.
    if (length > 1e-6f && RaySphere(o, d, q, r, best, hit, hitNormal)) {
        found = true;
        best = hit;
        bestNormal = hitNormal;
    }
    if (found) {
        t = best;
        normal = bestNormal;
    }
    return found;
}

// An axis-aligned box about the origin with half extents h, in its own space; the ray starts outside.
bool RayLocalBox(Vec3 o, Vec3 d, Vec3 h, float maxT, float& t, Vec3& normal) {
    // The ray is inside the box while it is between all three pairs of faces, so [t0, t1] is
    // narrowed axis by axis. Starting `t1` at `maxT` also rejects hits out of range.
    float t0 = 0, t1 = maxT;
    int enterAxis = -1;
    float enterSide = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the ray never crosses them: it misses if it starts
        // outside them, and otherwise they set no limit. This also avoids dividing by almost zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float lo = (-h[i] - o[i]) * inv, hi = (h[i] - o[i]) * inv;
        float side = -1;
        // Travelling towards the negative side, the ray meets the +h face first, so the ends swap
        // and the normal turns positive.
        if (lo > hi) {
            const float s = lo;
            lo = hi;
            hi = s;
            side = 1;
        }
        // The first axis crossed is taken even when `lo` is not past 0, so a start right on a face
        // still gets a normal.
        if (lo > t0 || enterAxis < 0) {
            if (lo > t0) t0 = lo;
            enterAxis = i;
            enterSide = side;
        }
        if (hi < t1) t1 = hi;
        if (t0 > t1) return false;
    }
    if (enterAxis < 0) return false;
    t = t0;
    normal = {};
    normal[enterAxis] = enterSide;
    return true;
}

bool InsideLocalBox(Vec3 p, Vec3 h) { return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z; }

Vec3 CapsuleStart(const WorldShape& c) { return c.center - c.axis * c.halfHeight; }
Vec3 CapsuleEnd(const WorldShape& c) { return c.center + c.axis * c.halfHeight; }

// The nearest point of the shape to p (p itself when inside), for casts that begin overlapping.
Vec3 NearestOnShape(const WorldShape& s, Vec3 p) {
    switch (s.kind) {
        case ShapeKind::Sphere: {
            const Vec3 away = p - s.center;
            // A point at the very centre returns here, so the normalisation below never sees a
            // zero vector.
            if (SqrLength(away) <= s.radius * s.radius) return p;
            return s.center + Normalized(away) * s.radius;
        }
        case ShapeKind::Capsule: {
            const Vec3 axisPoint = ClosestPointOnSegment(p, CapsuleStart(s), CapsuleEnd(s));
            const Vec3 away = p - axisPoint;
            if (SqrLength(away) <= s.radius * s.radius) return p;
            return axisPoint + Normalized(away) * s.radius;
        }
        case ShapeKind::Box: return ClosestPointOnBox(p, s.center, s.rotation, s.halfExtents);
    }
    return p;
}

// A ray against the shape grown by `grow` in every direction (the shape a sphere's centre sweeps
// against); the ray starts outside the grown shape.
bool RayGrownShape(const WorldShape& s, float grow, Vec3 o, Vec3 d, float maxT, float& t, Vec3& normal) {
    switch (s.kind) {
        case ShapeKind::Sphere: return RaySphere(o, d, s.center, s.radius + grow, maxT, t, normal);
        case ShapeKind::Capsule:
            return RayCapsule(o, d, CapsuleStart(s), CapsuleEnd(s), s.radius + grow, maxT, t, normal);
        case ShapeKind::Box: break;
    }
    const Quat toLocal = s.rotation.Conjugate();
    // Rotation keeps lengths, so a distance found in box space holds in the world unchanged; only
    // the normal has to be turned back.
    const Vec3 lo = toLocal * (o - s.center), ld = toLocal * d;
    const Vec3 h = s.halfExtents;
    bool found = false;
    float best = maxT;
    Vec3 bestNormal;
    if (grow <= 0) {
        found = RayLocalBox(lo, ld, h, maxT, best, bestNormal);
    } else {
        // A box grown by a sphere is three boxes, each grown along one axis, and twelve edge capsules.
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 grown = h;
            grown[axis] += grow;
            float hit;
            Vec3 n;
            // Each of the fifteen parts is tested against the nearest hit so far, so the order of
            // testing can't change the distance found. The capsules' caps also round off the
            // corners.
            if (RayLocalBox(lo, ld, grown, best, hit, n)) {
                found = true;
                best = hit;
                bestNormal = n;
            }
        }
        for (int edge = 0; edge < 12; ++edge) {
            Vec3 e0, e1;
            BoxEdge(h, edge, e0, e1);
            float hit;
            Vec3 n;
            if (RayCapsule(lo, ld, e0, e1, grow, best, hit, n)) {
                found = true;
                best = hit;
                bestNormal = n;
            }
        }
    }
    if (found) {
        t = best;
        normal = s.rotation * bestNormal;
    }
    return found;
}

bool InsideShape(const WorldShape& s, Vec3 p, float grow) {
    switch (s.kind) {
        case ShapeKind::Sphere: {
            const float r = s.radius + grow;
            return SqrLength(p - s.center) <= r * r;
        }
        case ShapeKind::Capsule: {
            const float r = s.radius + grow;
            return SqrDistancePointSegment(p, CapsuleStart(s), CapsuleEnd(s)) <= r * r;
        }
        case ShapeKind::Box: {
            // Without growth, comparing a squared distance with 0 would hinge on rounding, so the
            // point is compared with the half extents instead.
            if (grow <= 0) return InsideLocalBox(s.rotation.Conjugate() * (p - s.center), s.halfExtents);
            return SqrLength(ClosestPointOnBox(p, s.center, s.rotation, s.halfExtents) - p) <= grow * grow;
        }
    }
    return false;
}

}  // namespace

bool RayCastShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, CastHit& hit) {
    if (InsideShape(shape, origin, 0)) {
        hit.distance = 0;
        hit.point = origin;
        hit.normal = -direction;
        return true;
    }
    float t;
    Vec3 normal;
    // On a miss `hit` is left as the caller passed it.
    if (!RayGrownShape(shape, 0, origin, direction, maxDistance, t, normal)) return false;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = normal;
    return true;
}

bool SphereCastShape(const WorldShape& shape, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                     CastHit& hit) {
    if (InsideShape(shape, origin, radius)) {
        hit.distance = 0;
        hit.point = NearestOnShape(shape, origin);
        hit.normal = -direction;
        return true;
    }
    float t;
    Vec3 normal;
    if (!RayGrownShape(shape, radius, origin, direction, maxDistance, t, normal)) return false;
    hit.distance = t;
    // `origin + direction * t` is the sphere's centre at contact; one radius back against the
    // normal lies the touched point. A 0.5 sphere from (-5,0,0) along +x at a unit sphere on the
    // origin stops at 3.5, centre (-1.5,0,0), point (-1,0,0).
    hit.point = origin + direction * t - normal * radius;
    hit.normal = normal;
    return true;
}

}  // namespace sb
