#include "platform/physics/shape_sweep.h"

#include <cmath>

#include "platform/physics/closest_points.h"

namespace sb {

namespace {

// Longer moves within one step are teleports (a respawn, a placement), not travel.
constexpr float kLongestSweep = 10;
// Closer than this counts as touching: the advance below only ever comes near, and a tenth of a
// millimetre is far below what shows.
constexpr float kTouch = 1e-4f;
// Each advance closes at least a good part of the gap; a pass that merely grazes may take more.
constexpr int kMostAdvances = 64;

Vec3 SegmentStart(const WorldShape& c) { return c.center - c.axis * c.halfHeight; }
Vec3 SegmentEnd(const WorldShape& c) { return c.center + c.axis * c.halfHeight; }

// How far from its centre turning can move a point that matters to the shape's gaps.
float TurningReach(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Sphere: return 0;
        case ShapeKind::Capsule: return s.halfHeight;
        case ShapeKind::Box: return Length(s.halfExtents);
    }
    return 0;
}

// How far from its centre the shape reaches in any rotation.
float BoundingRadius(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Sphere: return s.radius;
        case ShapeKind::Capsule: return s.halfHeight + s.radius;
        case ShapeKind::Box: return Length(s.halfExtents);
    }
    return 0;
}

// The angle, in radians, of the turn from one rotation to another.
float TurnAngle(Quat from, Quat to) {
    if (from == to) return 0;
    const float d = std::fabs(Dot(from.Normalized(), to.Normalized()));
    return 2 * std::acos(d < 1 ? d : 1.0f);
}

// The gap between two boxes along the separating axis that shows it widest, and that axis (pointing
// from a to b): never more than the true gap, 0 when they overlap.
float BoxGap(const WorldShape& A, const WorldShape& B, Vec3& towardB) {
    const Axes axesA = AxesOf(A.rotation), axesB = AxesOf(B.rotation);
    const Vec3 a[3] = {axesA.x, axesA.y, axesA.z}, b[3] = {axesB.x, axesB.y, axesB.z};
    const Vec3 ha = A.halfExtents, hb = B.halfExtents;
    const Vec3 d = B.center - A.center;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a[i], b[j]);
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // padding only lowers the gap
        }
    const float t[3] = {Dot(d, a[0]), Dot(d, a[1]), Dot(d, a[2])};
    float gap = 0;
    auto consider = [&](float separation, Vec3 axis, float along) {
        if (separation <= gap) return;
        gap = separation;
        towardB = along < 0 ? -axis : axis;
    };
    for (int i = 0; i < 3; ++i) {
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        consider(std::fabs(t[i]) - ha[i] - rb, a[i], t[i]);
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        const float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        consider(std::fabs(tb) - ra - hb[j], b[j], tb);
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            // The axis a[i] x b[j] is as long as the sine between them; nearly parallel edges show
            // nothing the face axes do not.
            const float length = std::sqrt(std::fmax(0.0f, 1 - r[i][j] * r[i][j]));
            if (length < 1e-3f) continue;
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            consider((std::fabs(along) - ra - rb) / length, Cross(a[i], b[j]) / length, along);
        }
    }
    return gap;
}

// `round` is a sphere or a capsule: the gap from its core (a point or a segment) to the other shape,
// less the radii, and the direction from the one to the other where they come nearest.
float RoundGap(const WorldShape& round, const WorldShape& other, Vec3& towardOther) {
    const bool sphere = round.kind == ShapeKind::Sphere;
    const Vec3 p0 = sphere ? round.center : SegmentStart(round), p1 = sphere ? round.center : SegmentEnd(round);
    ClosestPair pair;
    float reach = round.radius;
    switch (other.kind) {
        case ShapeKind::Sphere:
            pair.first = ClosestPointOnSegment(other.center, p0, p1);
            pair.second = other.center;
            reach += other.radius;
            break;
        case ShapeKind::Capsule:
            pair = ClosestPointsOfSegments(p0, p1, SegmentStart(other), SegmentEnd(other));
            reach += other.radius;
            break;
        case ShapeKind::Box:
            pair = ClosestPointsSegmentBox(p0, p1, other.center, other.rotation, other.halfExtents);
            break;
    }
    const Vec3 between = pair.second - pair.first;
    const float distance = Length(between);
    if (!(distance > reach)) return 0;
    towardOther = between / distance;
    return distance - reach;
}

// A quick gap that is never more than the true one: from the middle of one (or the nearest point of a
// box) to the other's middle, less how far each reaches from it. Most pairs a step considers are far
// enough apart for this to settle them.
float RoughGap(const WorldShape& a, const WorldShape& b) {
    if (b.kind == ShapeKind::Box)
        return Length(a.center - ClosestPointOnBox(a.center, b.center, b.rotation, b.halfExtents)) - BoundingRadius(a);
    if (a.kind == ShapeKind::Box)
        return Length(b.center - ClosestPointOnBox(b.center, a.center, a.rotation, a.halfExtents)) - BoundingRadius(b);
    return Length(a.center - b.center) - BoundingRadius(a) - BoundingRadius(b);
}

// The gap between two shapes, never more than the true one, and the direction from a to b along
// which it lies; 0 when they touch.
float Gap(const WorldShape& a, const WorldShape& b, Vec3& towardB) {
    if (a.kind != ShapeKind::Box) return RoundGap(a, b, towardB);
    if (b.kind == ShapeKind::Box) return BoxGap(a, b, towardB);
    const float gap = RoundGap(b, a, towardB);
    towardB = -towardB;
    return gap;
}

// Half sizes of a box about the shape's centre that holds it all along its way, turning or not.
Vec3 HoldingReach(const WorldShape& s, bool turning) {
    if (turning) {
        const float r = BoundingRadius(s);
        return {r, r, r};
    }
    const Aabb box = s.Bounds();
    return box.max - s.center;
}

}  // namespace

WorldShape ShapeBetween(const WorldShape& before, const WorldShape& after, float t) {
    WorldShape s = after;
    s.center = LerpUnclamped(before.center, after.center, t);
    if (before.rotation != after.rotation) {
        s.rotation = Quat::Slerp(before.rotation, after.rotation, t);
        if (s.kind == ShapeKind::Capsule) {
            const Vec3 axis = Normalized((s.rotation * before.rotation.Conjugate()) * before.axis);
            if (SqrLength(axis) > 0) s.axis = axis;
        }
    }
    return s;
}

float HalfThickness(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: return s.radius;
        case ShapeKind::Box: {
            const Vec3 h = s.halfExtents;
            return h.x < h.y ? (h.x < h.z ? h.x : h.z) : (h.y < h.z ? h.y : h.z);
        }
    }
    return 0;
}

float FarthestMove(const WorldShape& before, const WorldShape& after) {
    return Length(after.center - before.center) + TurnAngle(before.rotation, after.rotation) * TurningReach(after);
}

bool FirstTouchAlong(const WorldShape& beforeA, const WorldShape& afterA, const WorldShape& beforeB,
                     const WorldShape& afterB, float& t) {
    const Vec3 move = (afterA.center - beforeA.center) - (afterB.center - beforeB.center);
    const float turnA = TurnAngle(beforeA.rotation, afterA.rotation);
    const float turnB = TurnAngle(beforeB.rotation, afterB.rotation);
    // No point of either shape closes the gap faster than this per whole move (a little more for the
    // evenly blended turn of nearly equal rotations).
    const float turning = (turnA * TurningReach(afterA) + turnB * TurningReach(afterB)) * 1.02f;

    // Most pairs are settled at once: too far apart at the start for the whole move to bring them
    // together.
    if (RoughGap(beforeA, beforeB) > Length(move) + turning) return false;

    // Then the boxes that hold each shape all the way: the stretch of the move where they overlap.
    const Vec3 reach = HoldingReach(afterA, turnA > 0) + HoldingReach(afterB, turnB > 0);
    const Vec3 start = beforeA.center - beforeB.center;
    float from = 0, to = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(move[i]) < 1e-12f) {
            if (std::fabs(start[i]) > reach[i]) return false;
            continue;
        }
        float enter = (-reach[i] - start[i]) / move[i], leave = (reach[i] - start[i]) / move[i];
        if (enter > leave) {
            const float swap = enter;
            enter = leave;
            leave = swap;
        }
        from = std::fmax(from, enter);
        to = std::fmin(to, leave);
        if (!(from <= to)) return false;
    }

    // Then along that stretch, from gap to gap: the shapes lie at least `gap` apart across a plane, and
    // nothing brings them together faster than their move across it and the most their turning can
    // sweep. Advancing by no more than that never steps over a touch; moving apart across the plane,
    // they never meet.
    float at = from;
    for (int i = 0; i < kMostAdvances; ++i) {
        Vec3 across;
        const float gap = Gap(ShapeBetween(beforeA, afterA, at), ShapeBetween(beforeB, afterB, at), across);
        if (gap <= kTouch) {
            t = at;
            return true;
        }
        const float closing = Dot(move, across) + turning;
        if (!(closing > 0)) return false;
        at += gap / closing;
        if (!(at <= to)) return false;
    }
    return false;
}

bool ShapesMetBeforeTheEnd(const WorldShape& beforeA, const WorldShape& afterA, const WorldShape& beforeB,
                           const WorldShape& afterB) {
    const Vec3 relative = (afterA.center - beforeA.center) - (afterB.center - beforeB.center);
    if (!(Length(relative) <= kLongestSweep)) return ShapesOverlap(beforeA, beforeB);
    float t;
    return FirstTouchAlong(beforeA, afterA, beforeB, afterB, t);
}

bool ShapesMeetAlong(const WorldShape& beforeA, const WorldShape& afterA, const WorldShape& beforeB,
                     const WorldShape& afterB) {
    return ShapesOverlap(afterA, afterB) || ShapesMetBeforeTheEnd(beforeA, afterA, beforeB, afterB);
}

}  // namespace sb
