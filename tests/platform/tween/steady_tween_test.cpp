// Once tweens are running, a frame allocates nothing: counted by replacing the global allocator in
// this program.
#include <functional>

#include "tween_fixture.h"

#include "support/count_allocations.h"

using namespace sb;

using SteadyTweenTest = TweenTest;

TEST_F(SteadyTweenTest, AFrameWithRunningTweensAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    int pops = 0, rings = 0;
    for (int i = 0; i < 40; ++i) {
        SceneObject& enemy = scene.CreateObject("enemy");
        Gauge& gauge = enemy.AddComponent<Gauge>();
        Transform& rig = Make("rig", &enemy.GetTransform());
        LocalMoveAxisTo(rig, TweenAxis::Y, 1, 1.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(kEndless, LoopKind::Yoyo)
            .SetRealTime();
        RotateBy(enemy.GetTransform(), {0, 0, 360}, 0.5f, RotateAbout::OwnAxes)
            .SetLoops(kEndless, LoopKind::Incremental);
        TweenFloat(
            gauge, [&gauge] { return gauge.shown; }, [&gauge](float v) { gauge.shown = v; }, 1, 0.3f)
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
