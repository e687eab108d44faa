#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/math_expect.h"
#include "platform/path/path_follower.h"
#include "platform/path/spline_path.h"
#include "platform/scene/world.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;

// A bent path whose long first span bulges away from its chord: points beside that span lie
// nearest to the middle of the curve, far (along the path) from every control point.
inline std::vector<sb::Vec3> BentPoints() { return {{0, 0, 0}, {20, 0, 10}, {40, 0, 0}, {45, 0, 12}}; }

// The distance along the path of the nearest curve point, by brute force over fine steps.
inline float BruteNearest(const sb::SplinePath& path, sb::Vec3 position) {
    const int steps = 20000;
    float best = 0, bestSqr = INFINITY;
    for (int i = 0; i <= steps; ++i) {
        const float d = path.Length() * static_cast<float>(i) / steps;
        const float sqr = sb::SqrLength(path.PointAt(d) - position);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = d;
        }
    }
    return best;
}

struct PathTest : ::testing::Test {
    sb::World world;
    sb::Scene& scene = world.CreateScene("path");

    sb::SplinePath& MakePath(std::vector<sb::Vec3> points, const char* name = "path") {
        return scene.CreateObject(name).AddComponent<sb::SplinePath>(std::move(points));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
};
