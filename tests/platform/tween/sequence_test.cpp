/*
 * Runs sequences through a known number of frames and compares values, callbacks and lengths with
 * a timeline worked out by hand. A sequence is built first, by chaining steps, and then advanced
 * by the world's frames; once it has started it takes no more steps. Appended steps go at the end
 * of the timeline, joined ones share the start of the step before them, and inserted ones sit at a
 * given time. Loops then repeat or reverse that timeline as a whole.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_fixture.h"

using namespace sb;

namespace {

using SequenceTest = TweenTest;

// A marker's swing: turn by `angle` about its own x axis, swing twice the other way and back,
// then settle by `angle` back. Each step adds to wherever the one before it left the marker.
Sequence Swing(Transform& part, float angle) {
    // Both legs of the yoyo count towards the length: 0.15 + 2 × 0.2 + 0.25 = 0.8 s. With an angle
    // of -15 the part stands at -15, then 15, then -15 again, and the last turn of +15 brings it
    // back to 0.
    return NewSequence()
        .Append(RotateBy(part, {angle, 0, 0}, 0.15f, RotateAbout::OwnAxes).SetEase(Ease::Linear))
        .Append(RotateBy(part, {-2 * angle, 0, 0}, 0.2f, RotateAbout::OwnAxes)
                    .SetEase(Ease::Linear)
                    .SetLoops(2, LoopKind::Yoyo))
        .Append(RotateBy(part, {-angle, 0, 0}, 0.25f, RotateAbout::OwnAxes).SetEase(Ease::OutSine));
}

}  // namespace

TEST_F(SequenceTest, TheSwingEndsWhereItStartedAfterPointEightSeconds) {
    Transform& shell = Make("shell");
    Transform& bell = Make("bell");
    shell.SetLocalRotation(Quat::Euler(0, 30, 0));
    const Quat shellStart = shell.LocalRotation(), bellStart = bell.LocalRotation();
    Sequence shellSwing = Swing(shell, -15);
    Swing(bell, 8);
    EXPECT_FLOAT_EQ(shellSwing.Duration(), 0.8f);

    const struct {
        int frames;
        float shell, bell;
    } checks[] = {{9, -15, 8}, {12, 15, -8}, {12, -15, 8}};
    // The checks fall on frames 9, 21 and 33: the end of the first turn and of each yoyo leg. The
    // offset is multiplied on the right because the swing turns about the part's own axes.
    for (const auto& check : checks) {
        Frames(check.frames);
        EXPECT_TRUE(SameRotation(shell.LocalRotation(), shellStart * Quat::Euler(check.shell, 0, 0)))
            << "at frame " << world.FrameCount();
        EXPECT_TRUE(SameRotation(bell.LocalRotation(), bellStart * Quat::Euler(check.bell, 0, 0)))
            << "at frame " << world.FrameCount();
    }
    // This reaches frame 47, at about 0.783 s, while the last turn is still settling.
    Frames(14);
    EXPECT_TRUE(shellSwing.IsActive());
    Frames(1);  // 0.8 s
    EXPECT_FALSE(shellSwing.IsActive());
    EXPECT_TRUE(SameRotation(shell.LocalRotation(), shellStart));
    EXPECT_TRUE(SameRotation(bell.LocalRotation(), bellStart));
}

TEST_F(SequenceTest, StepsJoinInsertCallAndYoyoAsAWhole) {
    Dial a, b, c;
    std::vector<std::string> calls;
    Sequence sequence = NewSequence();
    // On the timeline a runs from 0 to 0.5 s and b from 0 to 0.25 s; the interval then moves the
    // end to 0.75 s. The insert puts c at 0.5 to 0.75 s, inside that length, and the appended call
    // sits at the very end.
    sequence.Append(TweenFloat(a, a.value, 1, 0.5f).SetEase(Ease::Linear))
        .Join(TweenFloat(b, b.value, 1, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .Insert(0.5f, TweenFloat(c, c.value, 1, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { calls.push_back("quarter"); })
        .AppendCallback([&] { calls.push_back("end"); })
        .SetLoops(2, LoopKind::Yoyo);
    // The duration is that of one pass; the two loops together take 1.5 s, or 90 frames.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);

    Frames(15);  // 0.25 s
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_NEAR(b.value, 1, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"quarter"});
    c.value = 0.5f;  // c has not started: it starts from whatever it holds at 0.5 s
    Frames(21);      // 0.6 s
    // c goes from 0.5 to 1 in 0.25 s, so 0.1 s after its start it holds 0.5 + 0.5 × 0.4 = 0.7.
    EXPECT_NEAR(c.value, 0.7f, 1e-3f);
    Frames(9);  // 0.75 s: the turn
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "end"}));
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(c.value, 1.0f);
    // 84 frames are 1.4 s, which leaves 0.1 s of the way back: a holds 0.1 / 0.5 = 0.2 and b holds
    // 0.1 / 0.25 = 0.4.
    Frames(39);  // back at 0.1 s of the timeline
    EXPECT_NEAR(a.value, 0.2f, 1e-3f);
    EXPECT_NEAR(b.value, 0.4f, 1e-3f);
    EXPECT_EQ(c.value, 0.5f) << "back at its own start value";
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "end", "quarter"})) << "passed backward too";
    Frames(6);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(b.value, 0.0f);
}

TEST_F(SequenceTest, ARestartingRealTimeSequenceRepeatsFromItsBeginning) {
    Transform& drop1 = Make("drop1");
    Transform& drop2 = Make("drop2");
    auto blink = [](Transform& drop) {
        return ScaleTo(drop, 0.1f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopKind::Yoyo);
    };
    // One pass lasts 0.6 s: drop1 is smallest at 0.2 s and whole again at 0.3 s, drop2 smallest at
    // 0.5 s and whole at 0.6 s. The check at 0.8 s is therefore 0.2 s into the second pass. On
    // game time the 48 frames would come to just 0.16 s at this time scale.
    Sequence drops = NewSequence()
                         .AppendInterval(0.1f)
                         .Append(blink(drop1))
                         .AppendInterval(0.1f)
                         .Append(blink(drop2))
                         .SetLoops(kEndless)
                         .SetRealTime();
    world.Time().SetTimeScale(0.2f);
    const struct {
        int frames;
        float drop1, drop2;
    } checks[] = {{12, 0.1f, 1}, {9, 1, 1}, {9, 1, 0.1f}, {9, 1, 1}, {9, 0.1f, 1}};  // 0.2, 0.35, 0.5, 0.65, 0.8 s
    for (const auto& check : checks) {
        Frames(check.frames);
        EXPECT_NEAR(drop1.LocalScale().x, check.drop1, 1e-3f) << "at frame " << world.FrameCount();
        EXPECT_NEAR(drop2.LocalScale().x, check.drop2, 1e-3f) << "at frame " << world.FrameCount();
    }
    EXPECT_TRUE(drops.IsPlaying());
}

TEST_F(SequenceTest, AStartedTweenOrSequenceTakesNoPartLater) {
    LogCapture log;
    Dial dial;
    Tween running = TweenFloat(dial, dial.value, 1, 1);
    Sequence sequence = NewSequence().AppendInterval(1);
    // This frame starts both the lone tween and the sequence, which is why the two appends that
    // follow are refused.
    Frames(1);
    sequence.Append(TweenFloat(dial, dial.value, 2, 1));
    NewSequence().Append(running);
    Tween endless = TweenFloat(dial, dial.value, 1, 0.1f).SetLoops(kEndless);
    Tween speedy = TweenFloat(dial, dial.value, 1, 2).SetSpeedBased();
    Sequence other = NewSequence().Append(endless).Append(speedy);
    EXPECT_FLOAT_EQ(other.Duration(), 0.1f) << "the endless step plays once; the speed-based one is left out";
    for (const char* line : {"takes no more steps once it has started", "has already started playing on its own",
                             "endless tween inside a sequence plays once", "speed-based tween's length"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(SequenceTest, CallsAtRoundTimesFireInTheFrameThatReachesThem) {
    // Frames of 0.01 s add up to a hair under 0.5 s by the fiftieth: every wait counts that as there.
    std::vector<int> interval, inserted, yoyo, delayed;
    // The callback keeps a reference to the list it is given, so that list must outlive the calls.
    // The frame number is read when the call fires, not when it is made.
    auto note = [&](std::vector<int>& into) {
        return [this, &into] { into.push_back(static_cast<int>(world.FrameCount())); };
    };
    NewSequence().AppendInterval(0.5f).AppendCallback(note(interval)).AppendInterval(0.5f);
    NewSequence().InsertCallback(0.5f, note(inserted)).AppendInterval(1);
    NewSequence().AppendInterval(1).InsertCallback(0.5f, note(yoyo)).SetLoops(2, LoopKind::Yoyo);
    DelayedCall(0.5f, note(delayed));
    const uint64_t start = world.FrameCount();
    // 250 frames are 2.5 s, longer than the 2 s of the yoyo sequence, so a call made twice would
    // show up in its list. That sequence turns at frame 100 and meets 0.5 s again 50 frames later.
    for (int i = 0; i < 250; ++i) world.Tick(0.01f);
    const int at = static_cast<int>(start);
    EXPECT_EQ(delayed, std::vector<int>{at + 50});
    EXPECT_EQ(interval, std::vector<int>{at + 50});
    EXPECT_EQ(inserted, std::vector<int>{at + 50});
    EXPECT_EQ(yoyo, (std::vector<int>{at + 50, at + 150})) << "forward, then back past it once";
}

TEST_F(SequenceTest, AShorterStepJoinedOrInsertedLaterLeavesTheLengthAlone) {
    const struct {
        const char* name;
        std::function<void(Sequence&, Tween)> add;
    } cases[] = {
        {"join", [](Sequence& s, Tween t) { s.Join(t); }},
        {"insert", [](Sequence& s, Tween t) { s.Insert(0, t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dial longer, shorter;
        int completions = 0;
        Sequence sequence = NewSequence().Append(TweenFloat(longer, longer.value, 1, 0.5f).SetEase(Ease::Linear));
        // Joined or inserted at 0, the shorter step begins together with the longer one and is
        // done at 0.25 s. If its end set the length, the sequence would finish after 15 frames
        // with the longer value only half way.
        c.add(sequence, TweenFloat(shorter, shorter.value, 1, 0.25f));
        sequence.OnComplete([&] { ++completions; });
        EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
        Frames(24);  // 0.4 s
        EXPECT_TRUE(sequence.IsActive());
        EXPECT_NEAR(longer.value, 0.8f, 1e-4f);
        EXPECT_EQ(shorter.value, 1.0f);
        Frames(6);  // 0.5 s
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_EQ(longer.value, 1.0f);
        EXPECT_EQ(completions, 1);
    }
}
