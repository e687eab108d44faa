/*
 * Ends tweens early in several ways and checks what still runs: by target, by handle, all at once,
 * from inside callbacks, and by destroying the target or the world. A plain kill leaves the value
 * where it is and skips the completion callback, while a completing kill writes the end value and
 * calls it. The fixture's Frames advances time at 60 frames a second, which the delays and
 * durations are matched to.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"
#include "tween_fixture.h"

using namespace sb;

using KillTest = TweenTest;

TEST_F(KillTest, KillByTargetKillsThatExactTargetOnlyAndNeverCompletes) {
    SceneObject& label = scene.CreateObject("label");
    // The gauge sits on the same object as the label's transform but is a target of its own, so
    // killing the transform's tweens must not reach it.
    Gauge& text = label.AddComponent<Gauge>();
    Transform& child = Make("child", &label.GetTransform());
    int completions = 0, calls = 0;
    Tween rise = LocalMoveAxisTo(label.GetTransform(), TweenAxis::Y, 4, 1).OnComplete([&] { ++completions; });
    Tween fade = TweenFloat(
                     text, [&] { return text.shown; }, [&](float v) { text.shown = v; }, 1, 0.5f)
                     .SetDelay(0.2f);
    Tween childMove = LocalMoveTo(child, {1, 1, 1}, 1);
    DelayedCall(0.5f, [&] { ++calls; });
    // 0.1 s in, the fade is still waiting out its 0.2 s delay; a waiting tween already counts as
    // active.
    Frames(6);
    EXPECT_TRUE(IsTweening(label.GetTransform()));
    EXPECT_EQ(KillTweens(label.GetTransform()), 1);
    EXPECT_FALSE(rise.IsActive());
    EXPECT_FALSE(IsTweening(label.GetTransform()));
    EXPECT_TRUE(fade.IsActive()) << "the opacity fade is the label's, not its transform's";
    EXPECT_TRUE(childMove.IsActive());
    // 1.1 s in all, enough for the call at 0.5 s and for the fade, which ends at 0.2 + 0.5 = 0.7
    // s.
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(calls, 1) << "a delayed call has no target";
    EXPECT_EQ(text.shown, 1.0f);
}

TEST_F(KillTest, KillWithCompletingJumpsToTheEndAndKillAllTakesDelayedCalls) {
    Transform& t = Make();
    Dial dial;
    int completions = 0, calls = 0;
    MoveTo(t, {0, 0, 8}, 1).SetDelay(0.5f).OnComplete([&] { ++completions; });
    // Endless, so it is still running when everything is killed, and its completion callback can't
    // have come from reaching an end.
    TweenFloat(dial, dial.value, 3, 1).SetLoops(kEndless, LoopKind::Yoyo).OnComplete([&] { ++completions; });
    Frames(3);
    EXPECT_EQ(KillTweens(t, true), 1);
    EXPECT_EQ(t.Position(), (Vec3{0, 0, 8})) << "even before its delay was over";
    EXPECT_EQ(completions, 1);
    Tween call = DelayedCall(1, [&] { ++calls; });
    Tween again = DelayedCall(1, [&] { ++calls; });
    call.Kill(true);
    EXPECT_EQ(calls, 1) << "completing a delayed call makes it";
    // The two are the endless dial tween and the second call; the first call ended when it was
    // completed. Nothing is completed here, so neither counter moves again.
    EXPECT_EQ(KillAllTweens(), 2);
    EXPECT_FALSE(again.IsActive());
    Frames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(KillTest, KillingTargetsFromInsideTheirOwnCallbacksIsSafe) {
    Transform& hud = Make("hud");
    Transform& model = Make("model");
    Transform& bell = Make("bell");
    int completions = 0;
    // Lasts longer than the move below, so it is still running when that move's callback kills the
    // tweens of hud.
    Tween follower = LocalMoveAxisTo(hud, TweenAxis::Y, 5, 1);
    Tween again;
    MoveAxisTo(hud, TweenAxis::X, 3, 0.25f).OnComplete([&] {
        ++completions;
        EXPECT_EQ(KillTweens(hud), 1) << "the follower: this one has finished";
        // Starts a tween on the target whose tweens were just killed, from inside a callback. It
        // must survive that kill and run to its end, which the scale of 2 checks later.
        again = ScaleTo(hud, 2, 0.25f);
    });
    // The tween kills itself in its start callback, before its first write, so its completion must
    // not be counted.
    LocalMoveAxisTo(model, TweenAxis::Z, 9, 1).SetDelay(0.1f).OnStart([&] { KillTweens(model); }).OnComplete([&] {
        ++completions;
    });
    // A sequence step whose completion completes every tween of its target, itself included.
    Sequence sequence = NewSequence()
                            .Append(RotateBy(bell, {0, 0, 90}, 0.1f, RotateAbout::OwnAxes).OnComplete([&] {
                                ++completions;
                                KillTweens(bell, true);
                            }))
                            .Append(ScaleTo(bell, 3, 0.2f));
    // 7 frames are just past the 0.1 s turn. Left to run, the scale step would take another 0.2 s,
    // so a scale of 3 already shows that the kill completed it.
    Frames(7);
    EXPECT_EQ(bell.LocalScale(), (Vec3{3, 3, 3})) << "the later step was completed at once";
    Frames(60);
    // One from the move on hud and one from the turn of bell. The turn's callback completes every
    // tween of bell while it runs, and must not be called a second time for that.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(follower.IsActive());
    // The follower was stopped about a quarter of the way through, so the height lies strictly
    // between its start and its end.
    EXPECT_GT(hud.LocalPosition().y, 0);
    EXPECT_LT(hud.LocalPosition().y, 5);
    EXPECT_EQ(hud.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(model.LocalPosition().z, 0) << "killed as it started, it never wrote";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(KillTest, DestroyingATargetMidTweenKillsItWithoutCompleting) {
    SceneObject& enemy = scene.CreateObject("enemy");
    Gauge& gauge = enemy.AddComponent<Gauge>();
    Gauge* raw = &gauge;  // the setter keeps a plain pointer: the tween must never call it once freed
    int completions = 0, calls = 0;
    Tween move = MoveTo(enemy.GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++completions; });
    TweenFloat(gauge, gauge.level, 1, 1).OnComplete([&] { ++completions; });
    // Endless, so it can't run out on its own; the active count of 0 at the end shows that losing
    // the target removed it.
    TweenFloat(
        gauge, [raw] { return raw->shown; }, [raw](float v) { raw->shown = v; }, 1, 1)
        .SetLoops(kEndless);
    DelayedCall(0.5f, [&] { ++calls; }).SetOwner(gauge);
    Sequence swing =
        NewSequence().Append(RotateTo(enemy.GetTransform(), {0, 90, 0}, 2)).OnComplete([&] { ++completions; });
    Frames(10);
    world.Destroy(enemy);  // between frames: at once
    // Destroying the target does not end the tween on the spot. Its handle stays active until
    // later frames run, and during those the setter must not be called.
    EXPECT_TRUE(move.IsActive());
    Frames(120);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 1) << "only the sequence, whose step died with the enemy, ran on to its end";
    EXPECT_EQ(calls, 0) << "a call whose owner is gone never runs";
    EXPECT_FALSE(swing.IsActive());
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

TEST(TweenHandleTest, AHandleFromAnEarlierWorldNamesNothing) {
    Tween old;
    {
        World first;
        Dial dial;
        old = TweenFloat(dial, dial.value, 1, 10);
        EXPECT_TRUE(old.IsActive());
    }
    World second;
    Dial other;
    TweenFloat(other, other.value, 1, 10);  // takes the same slot number in the new world
    // The slot number now belongs to a live tween, so the old handle must not match by number
    // alone. Killing through it has to leave the new tween running.
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(IsTweening(other));
}

// The second callback completes the very sequence that is running it. The steps after it must then
// run in order, the callback itself must not run again, and the completion comes last.
TEST_F(KillTest, ASequenceKilledWithCompletingByItsOwnCallbackRunsEachCallOnceThenItsCompletion) {
    const struct {
        const char* name;
        bool inner;  // the calls sit in a sequence inside the one that is killed
        std::function<void(Sequence&)> kill;
    } cases[] = {
        {"its handle", false, [](Sequence& s) { s.Kill(true); }},
        {"kill all", false, [](Sequence&) { KillAllTweens(true); }},
        {"its handle, from a sequence inside it", true, [](Sequence& s) { s.Kill(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dial dial;
        std::vector<std::string> heard;
        // Declared before the callbacks are built because the kill callback captures it by
        // reference; it gets its value further down, before any frame runs.
        Sequence whole;
        Sequence calls = NewSequence();
        calls.AppendCallback([&] { heard.push_back("first"); })
            .AppendInterval(0.1f)
            .AppendCallback([&] {
                heard.push_back("kill");
                c.kill(whole);
            })
            .AppendCallback([&] { heard.push_back("same moment"); })
            .Append(TweenFloat(dial, dial.value, 1, 0.2f))
            .AppendCallback([&] { heard.push_back("last"); });
        std::vector<std::string> expected{"first", "kill", "same moment", "last"};
        if (c.inner) {
            // Here the kill goes to the outer sequence from a callback of the inner one, so the
            // rest of the inner sequence has to finish before the outer one goes on to "after".
            whole = NewSequence().Append(calls).AppendCallback([&] { heard.push_back("after"); });
            expected.push_back("after");
        } else {
            // Both handles name the same sequence, so the completion callback set through whole
            // below belongs to the one that holds the calls.
            whole = calls;
        }
        whole.OnComplete([&] { heard.push_back("complete"); });
        expected.push_back("complete");
        Frames(60);
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(dial.value, 1.0f) << "the later step was completed on the way";
        // The callbacks refer to locals of this loop body, so the sequence has to be over before
        // the next case begins.
        EXPECT_FALSE(whole.IsActive());
    }
}
