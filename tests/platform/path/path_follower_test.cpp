// The follower: speed along the path in game time, facing along it, the reset to the nearest point,
// what enabling and disabling do (and do not) do to the object, and the end of the path.
#include <cmath>

#include "path_fixture.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"

using namespace sb;

namespace {

// A runner on the bent path, ready to be ticked. Members are built in the order written, after the
// world and scene of PathTest. Follower() reads path and runner, so follower must stay below both.
struct FollowerTest : PathTest {
    SplinePath& path = MakePath(BentPoints());
    Transform& runner = scene.CreateObject("runner").GetTransform();
    PathFollower& follower = Follower();

    PathFollower& Follower() {
        PathFollower& f = runner.Owner().AddComponent<PathFollower>();
        f.path = path;
        f.speed = 5;
        return f;
    }
    // Facing along the path at the follower's progress.
    bool Facing() const { return Dot(runner.Forward(), path.TangentAt(follower.Progress())) > 0.9999f; }
};

}  // namespace

TEST_F(FollowerTest, TravelsSpeedTimesGameTimeAlongTheCurveFacingAlongIt) {
    for (float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        world.Time().SetTimeScale(scale);
        // The second scale starts where the first ended, so progress goes back to 2. The one frame
        // before measuring puts the runner there; otherwise that jump would count as distance
        // travelled.
        follower.SetProgress(2);
        Frames(1);
        const float start = follower.Progress();
        Vec3 last = runner.Position();
        float travelled = 0;
        const int frames = 300;  // across the bend of the first span
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Straight distances between frames add up to slightly less than the arc, which the
            // tolerance of half a percent below allows for.
            travelled += Distance(last, runner.Position());
            last = runner.Position();
            ASSERT_TRUE(Facing()) << "frame " << i;
        }
        // At speed 5, 300 frames are 5 seconds: 25 units at scale 1 and 5 units at scale 0.2.
        const float expected = follower.speed * scale * frames * kFrame;
        EXPECT_NEAR(travelled, expected, 0.005f * expected) << "measured along the curve itself";
        EXPECT_NEAR(follower.Progress() - start, expected, 1e-3f * expected);
        EXPECT_TRUE(VecNear(runner.Position(), path.PointAt(follower.Progress()), 1e-4f));
    }
}

TEST_F(FollowerTest, ResetJoinsTheNearestCurvePointWithoutMovingTheObject) {
    follower.SetEnabled(false);
    Frames(1);
    const Vec3 beside{10, 0, 11};
    runner.SetPosition(beside);
    follower.ResetPosition();
    EXPECT_NEAR(follower.Progress(), BruteNearest(path, beside), 0.01f);
    EXPECT_EQ(runner.Position(), beside);
    // Shows that this position can tell the two apart: a reset that joined a control point would
    // land more than 5 units of path away.
    for (Vec3 control : BentPoints()) EXPECT_GT(std::fabs(path.NearestDistance(control) - follower.Progress()), 5);

    const float joined = follower.Progress();
    follower.SetEnabled(true);
    EXPECT_EQ(runner.Position(), beside) << "enabling moves nothing";
    Frames(2);  // the first frame starts it; steps come from there
    EXPECT_GT(follower.Progress(), joined);
    // One step is 5 / 60, about 0.083, so the limit leaves room for two steps but not for three.
    EXPECT_LT(follower.Progress(), joined + 0.2f);
    EXPECT_TRUE(VecNear(runner.Position(), path.PointAt(follower.Progress()), 1e-4f));
}

TEST_F(FollowerTest, ADisabledFollowerNeverWritesAndEnablingGoesOnFromItsProgress) {
    Frames(30);
    follower.SetEnabled(false);
    const float progress = follower.Progress();
    const Quat turned = runner.Rotation();
    // The tween takes 15 frames and 30 are run, so the second half shows that nothing moves the
    // object once the tween is done.
    MoveTo(runner, {0, 5, 50}, 0.25f);  // a zone's tween drives the object now
    Frames(30);
    EXPECT_EQ(runner.Position(), (Vec3{0, 5, 50}));
    EXPECT_EQ(runner.Rotation(), turned);
    EXPECT_EQ(follower.Progress(), progress);

    follower.SetEnabled(true);
    EXPECT_EQ(runner.Position(), (Vec3{0, 5, 50}));
    Frames(1);
    // This follower had run before it was disabled, so its first frame back takes a full step of
    // about 0.083. In the reset test it had not, and the first frame only starts it.
    EXPECT_NEAR(follower.Progress(), progress + follower.speed * kFrame, 1e-4f);
    EXPECT_TRUE(VecNear(runner.Position(), path.PointAt(follower.Progress()), 1e-4f));
}

TEST_F(FollowerTest, EnableThenResetInOneFrameRejoinsAtTheNearestPointWithNoJumpBetween) {
    Frames(30);
    follower.SetEnabled(false);
    const float before = follower.Progress();
    const Vec3 end{30, 0, 7};  // a run zone's end, further along the path and off it
    bool ended = false;
    // The lambda holds locals by reference, so they must outlive the tween; the loop below stays
    // in this scope until the callback has run.
    MoveTo(runner, end, 0.5f).OnComplete([&] {
        follower.SetEnabled(true);  // the zone's end routine: enable, then reset
        EXPECT_EQ(runner.Position(), end);
        follower.ResetPosition();
        EXPECT_EQ(runner.Position(), end);
        ended = true;
    });
    while (!ended) Frames(1);
    // Enabling from inside a frame earns no step in that same frame; the follower first writes in
    // the next one.
    EXPECT_EQ(runner.Position(), end) << "still where the tween left it";

    const float joined = path.NearestDistance(end);
    // Before is at most 2.5, from 30 frames at 5 units a second, so a follower that went on from
    // there would fail the checks below.
    EXPECT_GT(joined, before + 10) << "ahead of where the follower stopped";
    Frames(1);
    EXPECT_NEAR(follower.Progress(), joined + follower.speed * kFrame, 1e-3f);
    EXPECT_TRUE(VecNear(runner.Position(), path.PointAt(follower.Progress()), 1e-4f));
    // By the triangle inequality, the runner can be no further from end than the gap to the curve
    // plus one step of about 0.083.
    EXPECT_LT(Distance(runner.Position(), end), Distance(end, path.PointAt(joined)) + follower.speed * kFrame + 1e-3f)
        << "one step from the nearest point: no jump back to where the follower stopped";
}

TEST_F(FollowerTest, StopsOnTheEndPointStillEnabledAndHoldsTheEndPose) {
    // That is 200 units in the 60 frames, while the straight lines between the control points
    // total less than 58.
    follower.speed = 200;
    Frames(60);
    const Vec3 last = BentPoints().back();
    EXPECT_TRUE(follower.AtEnd());
    EXPECT_TRUE(follower.Enabled());
    EXPECT_FLOAT_EQ(follower.Progress(), path.Length());
    EXPECT_TRUE(VecNear(runner.Position(), last, 1e-3f));
    EXPECT_TRUE(Facing());

    // Moved and turned away on purpose: a follower that went idle at the end would leave the
    // object at {0, 9, 0}.
    runner.SetPosition({0, 9, 0});
    runner.SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_TRUE(VecNear(runner.Position(), last, 1e-3f)) << "the end pose is written every frame";
    EXPECT_TRUE(Facing());
}

TEST_F(FollowerTest, WithoutAPathOrWithNowhereToGoItLeavesTheObjectAlone) {
    LogCapture log;
    SplinePath& lonely = MakePath({{3, 0, 3}}, "lonely");
    runner.SetPosition({1, 2, 3});
    // Cleared before any frame has run, so the follower has had no chance to place the runner on
    // the bent path.
    follower.path = nullptr;
    Frames(3);
    EXPECT_EQ(runner.Position(), (Vec3{1, 2, 3}));
    // One control point makes no curve. The reset and three frames all meet that, and together
    // they may log one line.
    follower.path = lonely;
    follower.ResetPosition();
    Frames(3);
    EXPECT_EQ(runner.Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(follower.Progress(), 0);
    int lines = 0;
    // The comparison adds 1 for each matching line.
    for (const std::string& line : log.Lines()) lines += line.find("nowhere to go") != std::string::npos;
    EXPECT_EQ(lines, 1) << "logged once";
    EXPECT_TRUE(log.Contains("'lonely'"));
}
