// The path's queries on a level-sized path: the nearest point (a follower's reset, a few times a
// level), a point and tangent by distance (every frame), and a follower's whole frame.
#include <vector>

#include "bench_main.h"
#include "platform/path/path_follower.h"
#include "platform/path/spline_path.h"
#include "platform/scene/world.h"

namespace {

// A winding path of `count` control points, about 10 units apart.
std::vector<sb::Vec3> Winding(int count) {
    std::vector<sb::Vec3> points;
    for (int i = 0; i < count; ++i) points.push_back({(i % 4 < 2 ? 6.0f : -6.0f), (i % 3) * 0.5f, i * 8.0f});
    return points;
}

void BM_NearestDistance(benchmark::State& state) {
    sb::World world;
    sb::SplinePath& path = world.CreateScene("bench").CreateObject("path").AddComponent<sb::SplinePath>(
        Winding(static_cast<int>(state.range(0))));
    float x = 0;
    for (auto _ : state) {
        x = x > 300 ? 0 : x + 7.3f;  // positions beside the path, all along it
        benchmark::DoNotOptimize(path.NearestDistance({3, 1, x}));
    }
}
BENCHMARK(BM_NearestDistance)->Arg(40);

void BM_SampleAtDistance(benchmark::State& state) {
    sb::World world;
    sb::SplinePath& path = world.CreateScene("bench").CreateObject("path").AddComponent<sb::SplinePath>(
        Winding(static_cast<int>(state.range(0))));
    const sb::SplineCurve& curve = path.WorldCurve();
    float d = 0;
    sb::Vec3 point, tangent;
    for (auto _ : state) {
        d = d > curve.Length() ? 0 : d + 0.37f;
        curve.Sample(d, point, tangent);
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(tangent);
    }
}
BENCHMARK(BM_SampleAtDistance)->Arg(40);

// One frame of the world with one follower on the path (the pose check of the path included).
void BM_FollowerFrame(benchmark::State& state) {
    sb::World world;
    sb::Scene& scene = world.CreateScene("bench");
    sb::SplinePath& path =
        scene.CreateObject("path").AddComponent<sb::SplinePath>(Winding(static_cast<int>(state.range(0))));
    sb::PathFollower& follower = scene.CreateObject("runner").AddComponent<sb::PathFollower>();
    follower.path = path;
    follower.speed = 1e-3f;  // never reaches the end however long the run
    world.Tick(1.0f / 60);
    for (auto _ : state) world.Tick(1.0f / 60);
}
BENCHMARK(BM_FollowerFrame)->Arg(40);

}  // namespace

SB_BUDGET("path_nearest_40_points", "BM_NearestDistance/40", "us");
SB_BUDGET("path_sample_at_distance", "BM_SampleAtDistance/40", "ns");
SB_BUDGET("path_follower_frame", "BM_FollowerFrame/40", "ns");
