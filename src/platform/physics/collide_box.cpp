#include <cmath>
#include <utility>

#include "platform/physics/closest_points.h"
#include "platform/physics/collide_pairs.h"

namespace sb {

namespace {

struct Box {
    Vec3 center;
    Vec3 axis[3];
    Vec3 half;
};

Box BoxOf(const WorldShape& s) {
    const Axes a = AxesOf(s.rotation);
    return {s.center, {a.x, a.y, a.z}, s.halfExtents};
}

// Half the box's extent along the unit direction `l`.
float Reach(const Box& b, Vec3 l) {
    return b.half.x * std::fabs(Dot(b.axis[0], l)) + b.half.y * std::fabs(Dot(b.axis[1], l)) +
           b.half.z * std::fabs(Dot(b.axis[2], l));
}

// A face of a box: its outward normal, centre, and the two in-plane axes with their half sizes.
struct Face {
    Vec3 normal, center, u, v;
    float hu, hv;
};

Face FaceOf(const Box& b, int axis, float side) {
    const int iu = (axis + 1) % 3, iv = (axis + 2) % 3;
    const Vec3 n = b.axis[axis] * side;
    return {n, b.center + n * b.half[axis], b.axis[iu], b.axis[iv], b.half[iu], b.half[iv]};
}

// The face of `b` whose outward normal lies nearest `direction`.
Face FaceToward(const Box& b, Vec3 direction) {
    int best = 0;
    float bestDot = -1;
    for (int i = 0; i < 3; ++i) {
        const float d = std::fabs(Dot(b.axis[i], direction));
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return FaceOf(b, best, Dot(b.axis[best], direction) < 0 ? -1.0f : 1.0f);
}

// Clips segment p0p1 to the face's rectangle (seen along its normal); false when nothing is left.
bool ClipToFace(const Face& f, Vec3& p0, Vec3& p1) {
    float t0 = 0, t1 = 1;
    const Vec3 d = p1 - p0;
    const Vec3 axes[2] = {f.u, f.v};
    const float halves[2] = {f.hu, f.hv};
    for (int k = 0; k < 2; ++k) {
        const float start = Dot(p0 - f.center, axes[k]), along = Dot(d, axes[k]);
        if (std::fabs(along) < 1e-9f) {
            if (std::fabs(start) > halves[k]) return false;
            continue;
        }
        float lo = (-halves[k] - start) / along, hi = (halves[k] - start) / along;
        if (lo > hi) std::swap(lo, hi);
        if (lo > t0) t0 = lo;
        if (hi < t1) t1 = hi;
        if (t0 > t1) return false;
    }
    const Vec3 start = p0;
    p0 = start + d * t0;
    p1 = start + d * t1;
    return true;
}

// The point of the face's plane under p, kept within the face's rectangle.
Vec3 OntoFace(const Face& f, Vec3 p) {
    const Vec3 rel = p - f.center;
    return f.center + f.u * Clamp(Dot(rel, f.u), -f.hu, f.hu) + f.v * Clamp(Dot(rel, f.v), -f.hv, f.hv);
}

// Sutherland-Hodgman: keeps the part of the polygon where Dot(p, n) <= offset.
int ClipPolygon(const Vec3* in, int count, Vec3 n, float offset, Vec3* out) {
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3 a = in[i], b = in[(i + 1) % count];
        const float da = Dot(a, n) - offset, db = Dot(b, n) - offset;
        if (da <= 0) out[written++] = a;
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out[written++] = a + (b - a) * (da / (da - db));
    }
    return written;
}

// Keeps at most four of the points: the deepest, the farthest from it, then the two that span the
// most area on either side of the line between them.
void Reduce(const Vec3* points, const float* depths, int count, Vec3 normal, ContactManifold& out) {
    if (count <= ContactManifold::kMaxPoints) {
        for (int i = 0; i < count; ++i) AddContactPoint(out, points[i], depths[i]);
        return;
    }
    int picked[4] = {0, 0, 0, 0};
    for (int i = 1; i < count; ++i)
        if (depths[i] > depths[picked[0]]) picked[0] = i;
    float best = -1;
    for (int i = 0; i < count; ++i) {
        const float d = SqrLength(points[i] - points[picked[0]]);
        if (d > best) {
            best = d;
            picked[1] = i;
        }
    }
    const Vec3 edge = points[picked[1]] - points[picked[0]];
    float most = -INFINITY, least = INFINITY;
    for (int i = 0; i < count; ++i) {
        const float area = Dot(Cross(edge, points[i] - points[picked[0]]), normal);
        if (area > most) {
            most = area;
            picked[2] = i;
        }
        if (area < least) {
            least = area;
            picked[3] = i;
        }
    }
    for (int k = 0; k < 4; ++k) {
        bool seen = false;
        for (int j = 0; j < k; ++j) seen = seen || picked[j] == picked[k];
        if (!seen) AddContactPoint(out, points[picked[k]], depths[picked[k]]);
    }
}

// A contact of capsule station p (on the core segment) with face f. At an end of the segment the cap
// reaches straight down to the face; elsewhere the side reaches down at right angles to the axis.
void AddCapsuleFacePoint(ContactManifold& out, const Face& f, Vec3 p, bool atEnd, Vec3 axis, float r) {
    Vec3 down = f.normal;
    if (!atEnd) {
        const Vec3 across = f.normal - axis * Dot(axis, f.normal);
        if (SqrLength(across) > 1e-12f) down = Normalized(across);
    }
    const Vec3 onCapsule = p - down * r;
    const float depth = -Dot(onCapsule - f.center, f.normal);
    if (depth >= 0) AddContactPoint(out, OntoFace(f, onCapsule + f.normal * depth), depth);
}

}  // namespace

bool CollideSphereBox(const WorldShape& s, const WorldShape& box, ContactManifold& out) {
    const Vec3 local = box.rotation.Conjugate() * (s.center - box.center);
    const Vec3 h = box.halfExtents;
    const bool inside = std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z;
    Vec3 faceNormal;
    const Vec3 onBox = ClosestPointOnBoxSurface(s.center, box.center, box.rotation, h, &faceNormal);
    const Vec3 d = s.center - onBox;
    const float dist = Length(d);
    out.count = 0;
    if (inside) {
        out.normal = -faceNormal;
        AddContactPoint(out, onBox, s.radius + dist);
        return true;
    }
    if (dist > s.radius) return false;
    out.normal = dist > 1e-6f ? -(d / dist) : -faceNormal;
    AddContactPoint(out, onBox, s.radius - dist);
    return true;
}

bool CollideCapsuleBox(const WorldShape& c, const WorldShape& boxShape, ContactManifold& out) {
    const Vec3 a0 = c.center - c.axis * c.halfHeight, a1 = c.center + c.axis * c.halfHeight;
    const ClosestPair pair = ClosestPointsSegmentBox(a0, a1, boxShape.center, boxShape.rotation, boxShape.halfExtents);
    const float r = c.radius;
    if (pair.sqrDistance > r * r) return false;
    const Box box = BoxOf(boxShape);
    out.count = 0;

    if (pair.sqrDistance > 1e-10f) {
        const float dist = std::sqrt(pair.sqrDistance);
        const Vec3 n = Normalized(pair.second - pair.first);  // capsule toward box
        // Lying along a face, the capsule needs both ends held or it rocks.
        const Face f = FaceToward(box, -n);
        if (Dot(f.normal, -n) > 0.98f && std::fabs(Dot(c.axis, f.normal)) < 0.25f) {
            Vec3 p0 = a0, p1 = a1;
            if (ClipToFace(f, p0, p1)) {
                out.normal = -f.normal;
                AddCapsuleFacePoint(out, f, p0, p0 == a0, c.axis, r);
                AddCapsuleFacePoint(out, f, p1, p1 == a1, c.axis, r);
                if (out.count > 0) return true;
            }
        }
        out.normal = n;
        AddContactPoint(out, pair.second, r - dist);
        return true;
    }

    // The core segment reaches into the box: push out through the face that needs the least travel.
    Face best{};
    float bestNeed = INFINITY;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const Face f = FaceOf(box, axis, side);
            const float lowest = std::fmin(Dot(a0 - f.center, f.normal), Dot(a1 - f.center, f.normal));
            const float need = r - lowest;
            if (need < bestNeed) {
                bestNeed = need;
                best = f;
            }
        }
    out.normal = -best.normal;
    // The part of the segment over that face, so each point has its partner on the capsule.
    // Along the face both ends hold it; across it, the lower end alone.
    Vec3 p0 = a0, p1 = a1;
    if (ClipToFace(best, p0, p1)) {
        const float h0 = Dot(p0 - best.center, best.normal), h1 = Dot(p1 - best.center, best.normal);
        const bool along = std::fabs(Dot(c.axis, best.normal)) < 0.25f;
        if (along || h0 <= h1) AddCapsuleFacePoint(out, best, p0, p0 == a0, c.axis, r);
        if (along || h1 < h0) AddCapsuleFacePoint(out, best, p1, p1 == a1, c.axis, r);
    }
    if (out.count == 0) AddContactPoint(out, OntoFace(best, pair.second), bestNeed);
    return true;
}

bool CollideBoxes(const WorldShape& sa, const WorldShape& sb, ContactManifold& out) {
    const Box A = BoxOf(sa), B = BoxOf(sb);
    const Vec3 d = B.center - A.center;
    out.count = 0;

    // Separating axes: the faces of each box, then the edge pairs. Keep the least overlap of each kind.
    float faceOverlap = INFINITY, edgeOverlap = INFINITY;
    int faceAxis = -1, edgeA = -1, edgeB = -1;
    Vec3 edgeNormal;
    for (int i = 0; i < 3; ++i) {
        const float overlap = A.half[i] + Reach(B, A.axis[i]) - std::fabs(Dot(d, A.axis[i]));
        if (overlap < 0) return false;
        if (overlap < faceOverlap) {
            faceOverlap = overlap;
            faceAxis = i;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float overlap = Reach(A, B.axis[j]) + B.half[j] - std::fabs(Dot(d, B.axis[j]));
        if (overlap < 0) return false;
        // A's faces win ties, so a box resting square on another keeps the same reference face.
        if (overlap < faceOverlap * 0.98f - 1e-4f) {
            faceOverlap = overlap;
            faceAxis = 3 + j;
        }
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vec3 l = Cross(A.axis[i], B.axis[j]);
            const float len = Length(l);
            if (len < 1e-4f) continue;  // parallel edges: the face axes cover them
            l = l / len;
            const float overlap = Reach(A, l) + Reach(B, l) - std::fabs(Dot(d, l));
            if (overlap < 0) return false;
            if (overlap < edgeOverlap) {
                edgeOverlap = overlap;
                edgeA = i;
                edgeB = j;
                edgeNormal = l;
            }
        }

    if (edgeA >= 0 && edgeOverlap < faceOverlap * 0.95f - 1e-3f) {
        // Edge against edge: one point, where the two supporting edges pass nearest.
        const Vec3 n = Dot(edgeNormal, d) < 0 ? -edgeNormal : edgeNormal;
        Vec3 onA = A.center, onB = B.center;
        for (int k = 0; k < 3; ++k) {
            if (k != edgeA) onA += A.axis[k] * (Dot(A.axis[k], n) < 0 ? -A.half[k] : A.half[k]);
            if (k != edgeB) onB += B.axis[k] * (Dot(B.axis[k], n) > 0 ? -B.half[k] : B.half[k]);
        }
        const Vec3 ea = A.axis[edgeA] * A.half[edgeA], eb = B.axis[edgeB] * B.half[edgeB];
        const ClosestPair pair = ClosestPointsOfSegments(onA - ea, onA + ea, onB - eb, onB + eb);
        out.normal = n;
        AddContactPoint(out, pair.second, edgeOverlap);
        return true;
    }

    // Face against face: clip the other box's most opposed face to the reference face's sides.
    const bool referenceIsA = faceAxis < 3;
    const Box& ref = referenceIsA ? A : B;
    const Box& inc = referenceIsA ? B : A;
    const int axis = referenceIsA ? faceAxis : faceAxis - 3;
    const Vec3 toInc = referenceIsA ? d : -d;
    const Face rf = FaceOf(ref, axis, Dot(ref.axis[axis], toInc) < 0 ? -1.0f : 1.0f);
    const Face incFace = FaceToward(inc, -rf.normal);

    Vec3 polygon[8] = {
        incFace.center + incFace.u * incFace.hu + incFace.v * incFace.hv,
        incFace.center - incFace.u * incFace.hu + incFace.v * incFace.hv,
        incFace.center - incFace.u * incFace.hu - incFace.v * incFace.hv,
        incFace.center + incFace.u * incFace.hu - incFace.v * incFace.hv,
    };
    Vec3 scratch[8];
    int count = 4;
    const Vec3 sides[4] = {rf.u, -rf.u, rf.v, -rf.v};
    const float reach[4] = {rf.hu, rf.hu, rf.hv, rf.hv};
    for (int k = 0; k < 4 && count > 0; ++k) {
        const Vec3 n = sides[k];
        count = ClipPolygon(polygon, count, n, Dot(rf.center, n) + reach[k], scratch);
        for (int i = 0; i < count; ++i) polygon[i] = scratch[i];
    }

    out.normal = referenceIsA ? rf.normal : -rf.normal;
    Vec3 points[8];
    float depths[8];
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const float depth = -Dot(polygon[i] - rf.center, rf.normal);
        if (depth < 0) continue;
        // Points must lie on B: the incident face is B's when A holds the reference face.
        points[kept] = referenceIsA ? polygon[i] : polygon[i] + rf.normal * depth;
        depths[kept] = depth;
        ++kept;
    }
    if (kept == 0) {
        // Clipping lost every point to rounding: fall back to the middle of the overlap.
        const Vec3 onRef = OntoFace(rf, inc.center);
        AddContactPoint(out, referenceIsA ? onRef - rf.normal * faceOverlap : onRef, faceOverlap);
        return true;
    }
    Reduce(points, depths, kept, out.normal, out);
    return true;
}

}  // namespace sb
