// Once tweens are running, a frame allocates nothing: counted by replacing the global allocator in
// this program, as the engine's own steady-frame test does.
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "tween_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define SB_COUNT_ALLOCATIONS 0  // the sanitizer owns the allocator
#else
#define SB_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> allocations{0};
}

#if SB_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();  // no exceptions in the web build
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The tween system's blocks are cache-line aligned: their allocations count too.
void* operator new(std::size_t size, std::align_val_t align) {
    ++allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    std::abort();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif

using namespace sb;

using SteadyTweenTest = TweenTest;

TEST_F(SteadyTweenTest, AFrameWithRunningTweensAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    int pops = 0, rings = 0;
    for (int i = 0; i < 40; ++i) {
        SceneObject& enemy = scene.CreateObject("enemy");
        Gauge& gauge = enemy.AddComponent<Gauge>();
        Transform& rig = Make("rig", &enemy.GetTransform());
        LocalMoveAxisTo(rig, TweenAxis::Y, 1, 1.5f).SetEase(Ease::InOutSine).SetLoops(kEndless, LoopKind::Yoyo).SetRealTime();
        RotateBy(enemy.GetTransform(), {0, 0, 360}, 0.5f, RotateAbout::OwnAxes).SetLoops(kEndless, LoopKind::Incremental);
        TweenFloat(gauge, [&gauge] { return gauge.shown; }, [&gauge](float v) { gauge.shown = v; }, 1, 0.3f)
            .SetLoops(kEndless, LoopKind::Yoyo);
        NewSequence()
            .AppendInterval(0.1f)
            .Append(ScaleTo(rig, 0.1f, 0.1f).SetLoops(2, LoopKind::Yoyo))
            .AppendCallback([&rings] { ++rings; })
            .SetLoops(kEndless);
    }
    // Short tweens and calls come and go all the time: each pop makes the next one.
    Transform& star = Make("star");
    std::function<void()> pop = [&] {
        ++pops;
        ScaleTo(star, pops % 2 ? 0.f : 1.f, 0.05f).OnComplete([&pops] { ++pops; });
        DelayedCall(0.1f, [&pop] { pop(); });
    };
    pop();
    Frames(120);  // warm up: every list and pool reaches its size

    const long before = allocations.load();
    Frames(600);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(pops, 200);
    EXPECT_GT(rings, 40 * 20);
}
