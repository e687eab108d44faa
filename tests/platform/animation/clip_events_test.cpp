// Clip events: once per pass of their moment, however the frame's step falls, on the scaled clock.
#include "animation_fixture.h"

using namespace sb;

namespace {

// One state playing `clip`, its speed multiplied by the float parameter "TimeScale".
std::shared_ptr<const AnimatorController> OneState(std::shared_ptr<const AnimationClip> clip) {
    ControllerSetup setup{.name = "one state", .clips = {clip}, .parameters = {{"TimeScale", ParameterKind::Float, 1}}};
    setup.layers.push_back(
        LayerSetup{.name = "base", .states = {{.name = "play", .clip = clip->Name(), .speedParameter = "TimeScale"}}});
    return AnimatorController::Build(setup);
}

using ClipEventTest = AnimationTest;

TEST_F(ClipEventTest, FiresOnceAtItsMomentOnTheScaledClock) {
    struct Case {
        float timeScale;
        float multiplier;
        double expectedReal;  // when "Release" (at 0.5 s of the clip) should be heard
    };
    const Case cases[] = {
        {1, 1, 0.5},
        {1, 2, 0.25},           // a speed parameter of 2 halves the wait
        {0.2f, 1, 2.5},         // slow motion stretches it
        {0.2f, 1 / 0.2f, 0.5},  // and 1 / time scale plays it at its real-time moment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", multiplier " << c.multiplier);
        auto clip = std::make_shared<AnimationClip>("throw", 1, false);
        clip->KeyEuler("Hand.R", 0, {}).AddEvent(0.5f, "Release", 7);
        Figure f = MakeFigure(OneState(clip));
        f.animator->SetFloat("TimeScale", c.multiplier);
        const double start = world.Time().RealTime();
        world.Time().SetTimeScale(c.timeScale);
        Frames(300);
        world.Time().SetTimeScale(1);
        ASSERT_EQ(f.log->Count("Release"), 1);
        EXPECT_NEAR(f.log->heard[0].real - start, c.expectedReal, 1.01 * kFrame);
        EXPECT_EQ(std::get<int>(f.log->heard[0].arg), 7);
        world.Destroy(*f.root);
    }
}

TEST_F(ClipEventTest, AStepThatJumpsPastAMomentStillFiresItOnce) {
    auto clip = std::make_shared<AnimationClip>("throw", 1, false);
    clip->KeyEuler("Hand.R", 0, {}).AddEvent(0.5f, "Release");
    Figure f = MakeFigure(OneState(clip));
    Frames(3);
    f.animator->SetFloat("TimeScale", 300);  // the next frame's step runs 5 s into a 1 s clip
    Frames(1);
    EXPECT_EQ(f.log->Count("Release"), 1);
    Frames(60);
    EXPECT_EQ(f.log->Count("Release"), 1);  // held at its last frame, it never passes the moment again
}

TEST_F(ClipEventTest, ALoopFiresEachPassInOrderAndAStepSpanningLoopsFiresEveryPass) {
    auto clip = std::make_shared<AnimationClip>("run", 1, true);
    clip->KeyEuler("Hips", 0, {}).AddEvent(0, "Loop").AddEvent(0.5f, "Step");
    Figure f = MakeFigure(OneState(clip));
    Frames(6);  // 0.1 s: the entry fired the event at time 0
    ASSERT_EQ(f.log->Count("Loop"), 1);
    ASSERT_EQ(f.log->Count("Step"), 0);

    f.animator->SetFloat("TimeScale", 132);  // one step of 2.2 s: from 0.1 to 2.3
    Frames(1);
    std::vector<std::string> order;
    for (const Heard& h : f.log->heard) order.push_back(h.operation);
    EXPECT_EQ(order, (std::vector<std::string>{"Loop", "Step", "Loop", "Step", "Loop"}));

    f.animator->SetFloat("TimeScale", 1);
    Frames(60);  // 2.3 to 3.3: one more of each
    EXPECT_EQ(f.log->Count("Loop"), 4);
    EXPECT_EQ(f.log->Count("Step"), 3);
}

TEST_F(ClipEventTest, AStepOverCountlessLoopsFiresAFewPassesAtMost) {
    auto clip = std::make_shared<AnimationClip>("run", 1, true);
    clip->KeyEuler("Hips", 0, {}).AddEvent(0.5f, "Step");
    Figure f = MakeFigure(OneState(clip));
    Frames(1);
    f.animator->SetFloat("TimeScale", 1e30f);  // far more loops than a 64-bit count can hold
    Frames(1);
    EXPECT_GE(f.log->Count("Step"), 1);
    EXPECT_LE(f.log->Count("Step"), 64);
}

}  // namespace
