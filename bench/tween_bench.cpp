// The tween layer's frame against tweeny's stepping, in one program: the cost of one active tween
// per frame, for eased floats and for world positions of transforms. Ours also checks every target
// for life, keeps it findable for kill-by-target and applies the global speed factor; tweeny does
// none of that. Its values are written to the same places ours are, inside its loop.
#include <cstdint>
#include <memory>
#include <vector>

#include "bench_main.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

#if SB_HAVE_TWEENY
#include <tweeny/tweeny.h>
#include <cstdint>  // tweeny's headers use the fixed-width types without including this
#endif

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrameMs = 16;

struct Dial : sb::Object {
    float value = 0;
};

// Values spread so that the tweens are not all at the same point of their curve.
float Spread(int i) { return static_cast<float>(i % 97) / 97.0f; }

void BM_OursFloat(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sb::World world;
    std::vector<Dial> dials(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Dial& dial = dials[static_cast<size_t>(i)];
        sb::TweenFloat(dial, dial.value, 1 + Spread(i), 1).SetLoops(sb::kEndless).SetEase(sb::Ease::OutQuad);
    }
    world.Tick(kFrame);  // the first frame starts them
    for (auto _ : state) world.Tick(kFrame);
    benchmark::DoNotOptimize(dials.back().value);
    state.counters["tweens"] = count;
}
BENCHMARK(BM_OursFloat)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OursPosition(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sb::World world;
    sb::Scene& scene = world.CreateScene("bench");
    for (int i = 0; i < count; ++i) {
        sb::Transform& t = scene.CreateObject("enemy").GetTransform();
        sb::MoveTo(t, {Spread(i), 2, 10}, 1).SetLoops(sb::kEndless).SetEase(sb::Ease::OutQuad);
    }
    world.Tick(kFrame);
    for (auto _ : state) world.Tick(kFrame);
    state.counters["tweens"] = count;
}
BENCHMARK(BM_OursPosition)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Killing one target's tweens among many: a scan, paid when a zone or a death asks for it.
void BM_OursKillByTarget(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sb::World world;
    std::vector<Dial> dials(static_cast<size_t>(count));
    for (Dial& dial : dials) sb::TweenFloat(dial, dial.value, 1, 1).SetLoops(sb::kEndless);
    world.Tick(kFrame);
    Dial& victim = dials[static_cast<size_t>(count / 2)];
    for (auto _ : state) {
        sb::TweenFloat(victim, victim.value, 1, 1);
        benchmark::DoNotOptimize(sb::KillTweens(victim));
    }
    state.counters["tweens"] = count;
}
BENCHMARK(BM_OursKillByTarget)->Arg(10000)->Unit(benchmark::kMicrosecond);

#if SB_HAVE_TWEENY
void BM_TweenyFloat(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(count));
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        tweens.push_back(tweeny::from(0.f).to(1 + Spread(i)).during(1000).via(tweeny::easing::quadraticOut));
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            tweeny::tween<float>& t = tweens[i];
            values[i] = t.step(kFrameMs);
            if (t.progress() >= 1) t.seek(0.0f);  // loops, as ours do
        }
    }
    benchmark::DoNotOptimize(values.back());
    state.counters["tweens"] = count;
}
BENCHMARK(BM_TweenyFloat)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TweenyPosition(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sb::World world;
    sb::Scene& scene = world.CreateScene("bench");
    std::vector<sb::Transform*> transforms;
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        transforms.push_back(&scene.CreateObject("enemy").GetTransform());
        tweens.push_back(
            tweeny::from(0.f, 0.f, 0.f).to(Spread(i), 2.f, 10.f).during(1000).via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            auto& t = tweens[i];
            const auto& p = t.step(kFrameMs);
            transforms[i]->SetPosition({p[0], p[1], p[2]});
            if (t.progress() >= 1) t.seek(0.0f);
        }
    }
    state.counters["tweens"] = count;
}
BENCHMARK(BM_TweenyPosition)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

#if SB_HAVE_TWEENY
SB_RATIO_PER("tween_float_1000", "BM_OursFloat/1000", "BM_TweenyFloat/1000", "tweens");
SB_RATIO_PER("tween_float_10000", "BM_OursFloat/10000", "BM_TweenyFloat/10000", "tweens");
SB_RATIO_PER("tween_float_100000", "BM_OursFloat/100000", "BM_TweenyFloat/100000", "tweens");
SB_RATIO_PER("tween_position_1000", "BM_OursPosition/1000", "BM_TweenyPosition/1000", "tweens");
SB_RATIO_PER("tween_position_10000", "BM_OursPosition/10000", "BM_TweenyPosition/10000", "tweens");
SB_RATIO_PER("tween_position_100000", "BM_OursPosition/100000", "BM_TweenyPosition/100000", "tweens");
#endif
SB_BUDGET_PER("tween_float_per_tween_10000", "BM_OursFloat/10000", "ns", "tweens");
SB_BUDGET_PER("tween_position_per_tween_10000", "BM_OursPosition/10000", "ns", "tweens");
SB_BUDGET("tween_kill_by_target_among_10000", "BM_OursKillByTarget/10000", "us");
