#pragma once

// Rays, planes, screen rectangles and axis-aligned boxes.

#include <cmath>

#include "platform/core/vec.h"

namespace sb {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Ray() = default;
    /// The direction is normalised; a zero direction stays zero (such a ray hits nothing).
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(Normalized(direction_)) {}

    Vec3 GetPoint(float t) const { return origin + direction * t; }
};

/// Points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vec3 normal = Vec3::Up();
    float distance = 0;

    Plane() = default;
    /// From a normal (normalised here) and any point on the plane.
    Plane(Vec3 normal_, Vec3 point) : normal(Normalized(normal_)), distance(-Dot(normal, point)) {}
    Plane(Vec3 normal_, float distance_) : normal(Normalized(normal_)), distance(distance_) {}
    /// Through three points, with normal = Normalized(Cross(b - a, c - a)).
    static Plane FromPoints(Vec3 a, Vec3 b, Vec3 c) { return Plane(Cross(b - a, c - a), a); }

    /// Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vec3 p) const { return Dot(normal, p) + distance; }
    bool GetSide(Vec3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vec3 ClosestPointOnPlane(Vec3 p) const { return p - normal * GetDistanceToPoint(p); }

    /// Distance along the ray to the plane. Returns true for a hit in front of the origin; for a
    /// plane behind it, enter is that (negative) distance and the result false; for a ray parallel
    /// to the plane, enter is 0 and the result false.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Dot(ray.direction, normal);
        const float toPlane = -GetDistanceToPoint(ray.origin);
        if (std::fabs(along) < kEpsilon) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

/// A screen or canvas rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // A negative size flips the rectangle; min and max stay ordered either way.
    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }

    /// Min edges inside, max edges outside, so rectangles that share an edge never both contain a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    /// True when the interiors overlap (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

/// Axis-aligned box by centre and half-size.
struct Bounds {
    Vec3 center, extents;

    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2.0f; }

    /// Inclusive of the faces.
    constexpr bool Contains(Vec3 p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    /// Grows the box just enough to hold p (or the other box).
    constexpr void Encapsulate(Vec3 p) { *this = FromMinMax(Min(min(), p), Max(max(), p)); }
    constexpr void Encapsulate(const Bounds& b) { *this = FromMinMax(Min(min(), b.min()), Max(max(), b.max())); }
    /// True when the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& b) const {
        const Vec3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    constexpr Vec3 ClosestPoint(Vec3 p) const { return Max(min(), Min(max(), p)); }
    float SqrDistance(Vec3 p) const { return SqrLength(ClosestPoint(p) - p); }

    /// Slab test. On a hit, distance is where the ray enters the box (0 if it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        float tMin = 0.0f, tMax = INFINITY;
        const Vec3 lo = min(), hi = max();
        for (int i = 0; i < 3; ++i) {
            const float o = ray.origin[i], d = ray.direction[i];
            if (std::fabs(d) < 1e-12f) {
                if (o < lo[i] || o > hi[i]) return false;
                continue;
            }
            float t0 = (lo[i] - o) / d, t1 = (hi[i] - o) / d;
            if (t0 > t1) {
                const float t = t0;
                t0 = t1;
                t1 = t;
            }
            if (t0 > tMin) tMin = t0;
            if (t1 < tMax) tMax = t1;
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
};

}  // namespace sb
