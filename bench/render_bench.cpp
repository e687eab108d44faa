// The road's frames drawn offscreen at the phone size (540 x 960) on this machine's GL (software
// Mesa here, so the time is for the record, not a phone's). The frame drawn is the busiest of the
// road's first three levels played from the golden taps files: the one with the most draw calls,
// then the most triangles, among frames sampled through each run.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench_main.h"
#include "content/road_scene.h"
#include "level/game_run.h"
#include "level/level_manager.h"
#include "platform/backend/headless/runner.h"
#include "platform/backend/offscreen/offscreen_target.h"
#include "platform/backend/shared/frame_drawing.h"
#include "platform/backend/shared/tap_file.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/render/gl/gl.h"
#include "platform/scene/world.h"

namespace {

constexpr sb::SurfaceSize kPhone{540, 960};
constexpr int kSampleEvery = 20;  // frames
constexpr int kRunFrames = 40 * 60;

struct Busiest {
    int level = 1;
    uint64_t frame = 0;
    sb::FrameDrawStats stats;
};

// A road run of `level` from its golden taps file, in a world of its own.
struct RoadRun {
    std::unique_ptr<sb::World> world;
    std::optional<sb::HeadlessRunner> runner;

    explicit RoadRun(int level) {
        ResetGameRun();
        sb::GlobalRandom().Seed(1);
        sb::Prefs().SetInt(LevelManager::LevelKey, level);
        std::string error;
        auto taps = sb::ReadTapFile(
            std::string(STILLBLADE_SOURCE_DIR) + "/tests/scenario/golden_taps/level" + std::to_string(level) + ".taps",
            error);
        world = std::make_unique<sb::World>();
        world->SetBuildList({{"road", BuildRoadScene}});
        world->LoadScene(0);
        runner.emplace(*world, taps ? *taps : sb::TapScript{});
    }
};

sb::OffscreenTarget* Target(std::string& error) {
    static std::string failure;
    static std::unique_ptr<sb::OffscreenTarget> target = sb::OffscreenTarget::Open(kPhone, failure);
    error = failure;
    return target.get();
}

const Busiest& FindBusiest(sb::OffscreenTarget& target) {
    static const Busiest busiest = [&] {
        Busiest most;
        for (int level = 1; level <= 3; ++level) {
            RoadRun run(level);
            for (int frame = 1; frame <= kRunFrames; ++frame) {
                run.runner->Step();
                if (frame % kSampleEvery) continue;
                target.Bind();
                sb::DrawWorldFrame(*run.world, target.Size());
                const sb::FrameDrawStats stats = sb::LastFrameDrawStats();
                if (stats.drawCalls > most.stats.drawCalls ||
                    (stats.drawCalls == most.stats.drawCalls && stats.triangles > most.stats.triangles))
                    most = {level, run.world->FrameCount(), stats};
            }
        }
        return most;
    }();
    return busiest;
}

void BM_BusiestRoadFrame540x960(benchmark::State& state) {
    std::string error;
    sb::OffscreenTarget* target = Target(error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Busiest& busiest = FindBusiest(*target);
    RoadRun run(busiest.level);
    while (run.world->FrameCount() < busiest.frame) run.runner->Step();
    target->Bind();
    // Mesa compiles its pipeline for a new state at the first draw that needs it: not a frame's cost.
    for (int warm = 0; warm < 3; ++warm) sb::DrawWorldFrame(*run.world, target->Size());
    glFinish();
    for (auto _ : state) {
        sb::DrawWorldFrame(*run.world, target->Size());
        glFinish();  // the frame is drawn when GL has finished it, not when the calls are made
    }
    const sb::FrameDrawStats stats = sb::LastFrameDrawStats();
    state.counters["calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["level"] = busiest.level;
    state.counters["frame"] = static_cast<double>(busiest.frame);
}
BENCHMARK(BM_BusiestRoadFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

SB_BUDGET_COUNT("render_draw_calls", "BM_BusiestRoadFrame540x960", "calls", "calls");
SB_BUDGET_COUNT("render_triangles", "BM_BusiestRoadFrame540x960", "triangles", "triangles");
SB_BUDGET("render_frame_540x960", "BM_BusiestRoadFrame540x960", "ms");
