// How tweens and delayed calls count time: speed-based durations, game and real time, the
// process-wide tween speed, when start values are read, and which tween wins a shared property.
#include <cmath>

#include "platform/core/log.h"
#include "tween_fixture.h"

using namespace sb;

namespace {

// Counts the calls made to an operation that is started by its name.
class Waiter : public ComponentOf<Waiter> {
public:
    // CallLater names the operation by this string, so the two spellings have to match.
    static void RegisterOperations(OperationRegistrar<Waiter>& ops) { ops.Add("Ring", &Waiter::Ring); }
    int rings = 0;
    void Ring() { ++rings; }
};

using TimingTest = TweenTest;

}  // namespace

TEST_F(TimingTest, SpeedBasedMoveLastsDistanceOverSpeedAndStillEases) {
    Transform& root = Make("root");
    root.SetPosition({1, 2, 3});
    bool done = false;
    // Being speed-based, the tween takes 80 as units per second. From z 3 to 15 is 12 units, so it
    // lasts 12 / 80 = 0.15 s, or nine frames, and the ease is applied over that length.
    Tween dash = MoveTo(root, {1, 2, 15}, 80).SetSpeedBased().SetEase(Ease::InSine).OnComplete([&] { done = true; });
    Frames(8);
    EXPECT_FLOAT_EQ(dash.Duration(), 0.15f) << "12 units at 80 units per second";
    EXPECT_FALSE(done);
    EXPECT_NEAR(root.Position().z, 3 + 12 * Evaluate(Ease::InSine, 8.0f / 9), 1e-4f);
    Frames(1);
    EXPECT_TRUE(done) << "ends on the ninth frame of 1/60 s";
    EXPECT_EQ(root.Position(), (Vec3{1, 2, 15})) << "exactly on the end value";
}

TEST_F(TimingTest, RealTimeIgnoresTheTimeScaleButNotTheTweenSpeed) {
    Dial real, game;
    TweenFloat(real, real.value, 1, 1).SetEase(Ease::Linear).SetRealTime();
    TweenFloat(game, game.value, 1, 1).SetEase(Ease::Linear);
    // Half a second of frames now gives the real-time tween 0.5 s and the other one 0.5 × 0.2 =
    // 0.1 s.
    world.Time().SetTimeScale(0.2f);
    Frames(30);
    EXPECT_NEAR(real.value, 0.5f, 1e-4f);
    EXPECT_NEAR(game.value, 0.1f, 1e-4f);
    // The new speed applies from here on and keeps the progress already made: the next half second
    // adds 0.5 × 0.4 = 0.2 to one and 0.5 × 0.2 × 0.4 = 0.04 to the other.
    SetTweenSpeed(0.4f);
    Frames(30);
    EXPECT_NEAR(real.value, 0.7f, 1e-4f) << "the tween speed slows real-time tweens too";
    EXPECT_NEAR(game.value, 0.14f, 1e-4f);
}

TEST_F(TimingTest, DelayedCallsAreSlowedByTheirClocksAndTheTweenSpeedOnly) {
    world.Time().SetTimeScale(0.2f);
    SetTweenSpeed(0.4f);
    int game = 0, real = 0;
    DelayedCall(0.1f, [&] { ++game; });                // 0.1 s at 0.2 × 0.4: 1.25 s
    DelayedCall(0.5f, [&] { ++real; }).SetRealTime();  // 0.5 s at 0.4: 1.25 s
    auto& waiter = scene.CreateObject("waiter").AddComponent<Waiter>();
    waiter.CallLater("Ring", 0.1f);  // timed calls by name know nothing of the tween speed: 0.5 s
    Frames(30);
    EXPECT_EQ(waiter.rings, 1);
    // 1.25 s is 75 frames; this stops at 74, so a call that came one frame early would be caught.
    Frames(44);
    EXPECT_EQ(game + real, 0);
    Frames(1);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

// This test makes its own worlds instead of using the fixture, because the first has to be gone
// before the second is made.
TEST(TweenSpeedTest, BelongsToTheProcessAndRefusesNonsense) {
    {
        World first;
        SetTweenSpeed(0.4f);
    }
    World second;
    EXPECT_EQ(TweenSpeed(), 0.4f) << "a new world keeps the factor";
    LogCapture log;
    SetTweenSpeed(-1);
    SetTweenSpeed(NAN);
    EXPECT_EQ(TweenSpeed(), 0.4f);
    EXPECT_TRUE(log.Contains("tween speed -1.000000 refused"));
    // The speed outlives both worlds, and no fixture puts it back here, so leaving 0.4 would slow
    // the tweens of later tests in the same process.
    SetTweenSpeed(1);
}

TEST_F(TimingTest, StartValuesAreReadWhenTheDelayEnds) {
    Dial dial;
    bool started = false;
    Tween fill =
        TweenFloat(dial, dial.value, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
    Frames(15);
    dial.value = 4;  // changed while the tween waits
    // 29 frames are about 0.483 s, just short of the 0.5 s delay.
    Frames(14);
    EXPECT_FALSE(started);
    EXPECT_FALSE(fill.HasStarted());
    // At 60 frames, 1 s in all, the tween has run for half of its second: 4 + (10 - 4) × 0.5 = 7.
    Frames(31);
    EXPECT_TRUE(started);
    EXPECT_NEAR(dial.value, 7, 1e-3f) << "half way from 4, the value at the start, to 10";
}

TEST_F(TimingTest, TweensEndExactlyOnTheirEndValues) {
    Dial opacity;
    opacity.value = 1;
    Transform& label = Make("label");
    label.SetLocalPosition({0.1f, 0.2f, 0.3f});
    TweenFloat(opacity, opacity.value, 0, 0.3f);
    // An elastic ease swings past its target on the way, and these decimals are not exact in
    // binary. The exact comparisons below therefore need the last write to be the end value
    // itself.
    LocalMoveTo(label, {0.7f, -0.3f, 1.9f}, 0.7f).SetEase(Ease::OutElastic);
    Frames(60);
    EXPECT_EQ(opacity.value, 0.0f);
    EXPECT_EQ(label.LocalPosition(), (Vec3{0.7f, -0.3f, 1.9f}));
}

TEST_F(TimingTest, TheLaterTweenOfAPropertyWinsTheFrame) {
    Transform& model = Make("model");
    Tween first = LocalMoveAxisTo(model, TweenAxis::X, 10, 1).SetEase(Ease::Linear);
    Tween second = LocalMoveTo(model, {0, 0, 2}, 0.5f).SetEase(Ease::Linear);
    // Both tweens write x in each of these frames. At 0.5 s the first would put it at 5, but the
    // second, made later, leaves 0.
    Frames(30);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(model.LocalPosition(), (Vec3{0, 0, 2})) << "the later tween wrote last, up to its end";
    // At 0.75 s the first tween gives 10 × 0.75 = 7.5: it kept counting while its writes were
    // being covered.
    Frames(15);
    EXPECT_NEAR(model.LocalPosition().x, 7.5f, 1e-4f) << "once it is done, the earlier one writes again";
    EXPECT_TRUE(first.IsActive());
}

TEST_F(TimingTest, TweensMadeDuringAFrameCountFromTheNextOne) {
    Dial dial;
    // Made in a component's step or a tween's callback, a tween must not be advanced by the frame
    // that made it: the frame's time had passed before it existed.
    DelayedCall(0, [&] { TweenFloat(dial, dial.value, 1, 2 * kFrame).SetEase(Ease::Linear); });
    // The call fires in this frame and makes the tween, which must still stand at 0 afterwards.
    // The next frame is the first of its two, hence 0.5.
    Frames(1);
    EXPECT_EQ(dial.value, 0);
    Frames(1);
    EXPECT_NEAR(dial.value, 0.5f, 1e-4f);
}

TEST_F(TimingTest, BadSettingsAreLoggedAndLeaveSafeValues) {
    LogCapture log;
    Transform& t = Make();
    Tween empty;
    empty.SetDelay(1).SetLoops(3).Kill();  // an empty handle does nothing
    // A target that is not a number yields a handle that is not active, so the position is never
    // tweened towards it.
    EXPECT_FALSE(MoveTo(t, {NAN, 0, 0}, 1).IsActive());
    // Each bad setting is refused separately and the tween itself still runs, so the scale reaches
    // 2 on all three axes.
    Tween bad = ScaleTo(t, 2, -1).SetDelay(-3).SetLoops(0).SetEase(static_cast<Ease>(99));
    Tween spin = RotateBy(t, {0, 0, 90}, 0, RotateAbout::OwnAxes).SetLoops(kEndless);
    Frames(2);
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 2})) << "a negative duration ends at the first update";
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(spin.IsActive()) << "an endless tween of no duration plays once";
    for (const char* line : {"end value (nan", "duration -1.000000 is not 0 or more seconds", "delay -3.000000 refused",
                             "loops 0 refused", "ease 99 is not an ease", "an endless tween needs a duration"})
        EXPECT_TRUE(log.Contains(line)) << line;
}
