/*
 * Finds nearest points between points, segments and rotated boxes, and tests two boxes for
 * overlap. A box query moves its input into the box's own frame, where the box is axis-aligned
 * about the origin and clamping is enough, then turns the answer back to world space. The
 * segment-box query first clips the segment against the box; on a miss it compares the segment's
 * ends and the twelve box edges, using the segment-segment solver. Nothing is kept between calls.
 * Rotations must have unit length, because the conjugate stands in for the inverse.
 */
#include "platform/physics/closest_points.h"

#include <cmath>

namespace sb {

namespace {

constexpr float kParallel = 1e-12f;

Vec3 ToLocal(Vec3 p, Vec3 center, Quat rotation) { return rotation.Conjugate() * (p - center); }
Vec3 ToWorld(Vec3 p, Vec3 center, Quat rotation) { return rotation * p + center; }

Vec3 ClampToBox(Vec3 p, Vec3 h) { return {Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y), Clamp(p.z, -h.z, h.z)}; }

// Where segment ab (in box space) first lies inside the box, as t in [0, 1]; false when it misses.
bool ClipSegmentToBox(Vec3 a, Vec3 b, Vec3 h, float& tEnter) {
    // Each axis narrows the stretch [t0, t1] that lies between its two faces. From (-3,0,0) to
    // (1,0,0) with half extents of 1, x gives lo = 2/4 and hi = 4/4, so the segment enters at 0.5.
    // A start already inside gives 0.
    const Vec3 d = b - a;
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            // Running along this pair of faces, the segment is outside them for its whole length
            // or not limited by them. Dividing by a zero component could give 0 times infinity, a
            // NaN.
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float lo = (-h[i] - a[i]) * inv, hi = (h[i] - a[i]) * inv;
        if (lo > hi) {
            const float s = lo;
            lo = hi;
            hi = s;
        }
        if (lo > t0) t0 = lo;
        if (hi < t1) t1 = hi;
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

}  // namespace

Axes AxesOf(Quat q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)},
            {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)},
            {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)}};
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b, float* t) {
    const Vec3 ab = b - a;
    const float len2 = SqrLength(ab);
    float u = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0.0f;
    if (!(u == u)) u = 0;  // a NaN from a degenerate segment falls back to its start
    if (t) *t = u;
    return a + ab * u;
}

float SqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b) { return SqrLength(p - ClosestPointOnSegment(p, a, b)); }

ClosestPair ClosestPointsOfSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    // Minimises the distance over s and t: s is solved for the endless lines and clamped, then t
    // follows from s, and if t has to be clamped s is solved again.
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = SqrLength(d1), e = SqrLength(d2), f = Dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            // This is a * e times the squared sine of the angle between the segments, so testing
            // it against a * e judges the angle whatever the lengths.
            const float denom = a * e - b * b;
            // Parallel segments have a line of nearest pairs; any s will do, so take the start.
            s = denom > kTiny * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                // Clamping t moves the target, so s must be projected again. For (0,0,0)-(4,0,0)
                // and (1,1,0)-(3,3,0), s = 0 gives t = -0.5; with t held at 0, s becomes 4/16 =
                // 0.25, the point (1,0,0) right below (1,1,0).
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    ClosestPair out;
    out.s = s;
    out.t = t;
    out.first = p1 + d1 * s;
    out.second = p2 + d2 * t;
    out.sqrDistance = SqrLength(out.first - out.second);
    return out;
}

Vec3 ClosestPointOnBox(Vec3 p, Vec3 center, Quat rotation, Vec3 halfExtents) {
    return ToWorld(ClampToBox(ToLocal(p, center, rotation), halfExtents), center, rotation);
}

Vec3 ClosestPointOnBoxSurface(Vec3 p, Vec3 center, Quat rotation, Vec3 h, Vec3* normal) {
    const Vec3 local = ToLocal(p, center, rotation);
    const bool inside = std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z;
    Vec3 onSurface, n;
    if (inside) {
        // Push out through the face with the least depth.
        int axis = 0;
        float best = h.x - std::fabs(local.x);
        for (int i = 1; i < 3; ++i) {
            const float depth = h[i] - std::fabs(local[i]);
            if (depth < best) {
                best = depth;
                axis = i;
            }
        }
        onSurface = local;
        // A coordinate of exactly 0 goes to the positive face.
        const float side = local[axis] < 0 ? -1.0f : 1.0f;
        onSurface[axis] = side * h[axis];
        n[axis] = side;
    } else {
        onSurface = ClampToBox(local, h);
        // Outside, the normal runs from the surface point to p, so off an edge or corner it slants
        // between the faces.
        n = Normalized(local - onSurface);
    }
    if (normal) *normal = rotation * n;
    return ToWorld(onSurface, center, rotation);
}

ClosestPair ClosestPointsSegmentBox(Vec3 a, Vec3 b, Vec3 center, Quat rotation, Vec3 h) {
    const Vec3 la = ToLocal(a, center, rotation), lb = ToLocal(b, center, rotation);
    ClosestPair best;
    float tEnter = 0;
    if (ClipSegmentToBox(la, lb, h, tEnter)) {
        best.s = tEnter;
        // The parameter is the same in both frames, so the world ends can be used without turning
        // anything back.
        best.first = best.second = a + (b - a) * tEnter;
        best.sqrDistance = 0;
        return best;
    }
    // Apart, the nearest pair joins an end of the segment to the box, or the segment to an edge:
    // a face can only be nearest to the interior of a segment parallel to it, and then an end or an
    // edge of that face is as near.
    best.sqrDistance = INFINITY;
    auto consider = [&](Vec3 onSegment, float s, Vec3 onBox) {
        const float d = SqrLength(onSegment - onBox);
        // On a tie the earlier candidate stays, so an end wins over an edge.
        if (d < best.sqrDistance) {
            best.sqrDistance = d;
            best.s = s;
            best.first = onSegment;
            best.second = onBox;
        }
    };
    consider(la, 0, ClampToBox(la, h));
    consider(lb, 1, ClampToBox(lb, h));
    for (int edge = 0; edge < 12; ++edge) {
        Vec3 e0, e1;
        BoxEdge(h, edge, e0, e1);
        const ClosestPair pair = ClosestPointsOfSegments(la, lb, e0, e1);
        consider(pair.first, pair.s, pair.second);
    }
    best.first = ToWorld(best.first, center, rotation);
    best.second = ToWorld(best.second, center, rotation);
    return best;
}

bool BoxesOverlap(Vec3 centerA, Quat rotationA, Vec3 ha, Vec3 centerB, Quat rotationB, Vec3 hb) {
    const Axes A = AxesOf(rotationA), B = AxesOf(rotationB);
    const Vec3 a[3] = {A.x, A.y, A.z}, b[3] = {B.x, B.y, B.z};
    const Vec3 d = centerB - centerA;
    float r[3][3], absR[3][3];
    // The small padding keeps nearly parallel edge pairs from making a cross product of noise.
    constexpr float kPad = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a[i], b[j]);
            absR[i][j] = std::fabs(r[i][j]) + kPad;
        }
    // The offset between centres in A's frame; the later tests reuse it in place of d.
    const float t[3] = {Dot(d, a[0]), Dot(d, a[1]), Dot(d, a[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        // Strict, so touching boxes pass: with half extents of 1 and centres 2 apart, unrotated, 2
        // is not above 2 plus the padding.
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        const float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tb) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            // The offset along the cross product of A's axis i and B's axis j. That product isn't
            // normalised, but ra and rb carry the same scale, so the comparison holds.
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace sb
