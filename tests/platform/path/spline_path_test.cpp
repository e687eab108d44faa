// The path as a curve: through every control point in world space, measured by arc length, the
// nearest point found on the curve, and paths with nowhere to go.
#include <cmath>

#include "path_fixture.h"
#include "platform/core/log.h"

using namespace sb;

TEST_F(PathTest, PassesThroughEveryControlPointInWorldSpaceAndFollowsItsObject) {
    SplinePath& flat = MakePath(BentPoints(), "flat");
    SplinePath& path = MakePath(BentPoints());
    Transform& t = path.GetTransform();
    t.SetPosition({5, 1, -3});
    t.SetEulerAngles({10, 30, 0});
    t.SetLocalScale({2, 2, 2});

    float previous = -1;
    for (Vec3 local : BentPoints()) {
        const Vec3 point = t.TransformPoint(local);
        const float along = path.NearestDistance(point);
        EXPECT_TRUE(VecNear(path.PointAt(along), point, 1e-3f));
        EXPECT_GT(along, previous) << "control points come in order along the path";
        previous = along;
    }
    EXPECT_TRUE(VecNear(path.PointAt(-5), t.TransformPoint(BentPoints().front()), 1e-4f)) << "clamped to the start";
    EXPECT_TRUE(VecNear(path.PointAt(1e6f), t.TransformPoint(BentPoints().back()), 1e-3f)) << "clamped to the end";
    EXPECT_NEAR(path.Length(), 2 * flat.Length(), 1e-3f * flat.Length()) << "lengths are in world units";

    t.SetPosition({-7, 0, 0});  // the world curve is remade when its object moves
    EXPECT_TRUE(VecNear(path.PointAt(0), t.TransformPoint(BentPoints().front()), 1e-4f));
}

TEST_F(PathTest, DistancesAlongThePathAreArcLength) {
    // Control points far apart and close together: the curve parameter runs at very uneven speed.
    SplinePath& path = MakePath({{0, 0, 0}, {1, 0, 1}, {30, 0, 4}, {31, 2, 4}, {10, 0, 20}});
    const int steps = 4000;
    const float step = path.Length() / steps;
    float travelled = 0, shortest = INFINITY, longest = 0;
    for (int i = 0; i < steps; ++i) {
        const float chord = Distance(path.PointAt(i * step), path.PointAt((i + 1) * step));
        travelled += chord;
        shortest = std::fmin(shortest, chord);
        longest = std::fmax(longest, chord);
    }
    EXPECT_NEAR(travelled, path.Length(), 1e-3f * path.Length()) << "the length is the curve's own";
    EXPECT_GT(shortest, 0.99f * step) << "equal distances are equal steps along the curve";
    EXPECT_LT(longest, 1.01f * step);
}

TEST_F(PathTest, NearestIsOnTheCurveNotTheNearestControlPoint) {
    SplinePath& path = MakePath(BentPoints());
    const Vec3 beside{10, 0, 11};  // off the middle of the first, bulging span
    const float along = path.NearestDistance(beside);
    const float truth = BruteNearest(path, beside);
    EXPECT_NEAR(along, truth, 0.01f);
    EXPECT_LE(Distance(path.PointAt(along), beside), Distance(path.PointAt(truth), beside) + 1e-4f);

    for (Vec3 control : BentPoints()) {
        EXPECT_LT(Distance(path.PointAt(along), beside), Distance(control, beside) - 1) << "beats every control point";
        EXPECT_GT(std::fabs(path.NearestDistance(control) - along), 5) << "and lies far from each along the path";
    }
    // The straight chord between the first two control points would put the nearest point elsewhere.
    EXPECT_GT(Distance(path.PointAt(along), Vec3{12, 0, 6}), 1);
}

TEST_F(PathTest, TooFewPointsMakeAnEmptyPathAndBadPointsAreLeftOut) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
    };
    const Case cases[] = {
        {"none", {}},
        {"one", {{1, 2, 3}}},
        {"repeated", {{1, 2, 3}, {1, 2, 3}}},
        {"one finite", {{1, 2, 3}, {NAN, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SplinePath& path = MakePath(c.points);
        EXPECT_FALSE(path.HasCurve());
        EXPECT_EQ(path.Length(), 0);
        EXPECT_EQ(path.NearestDistance({5, 5, 5}), 0);
        const Vec3 p = path.PointAt(3), tangent = path.TangentAt(3);
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z + tangent.x + tangent.y + tangent.z));
        EXPECT_EQ(log.Contains("control point 1 is not a finite position"),
                  c.points.size() == 2 && std::isnan(c.points[1].x));
    }
}
