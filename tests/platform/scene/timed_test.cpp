/*
 * Checks everything that waits on game time: calls by name, routines and delayed destruction. The
 * tests ask for something on a component, run a counted number of frames of 1/60 s and look at the
 * counters and times the component wrote down. Delays are measured in scaled game time, while the
 * components record real time, so a test can tell how far the time scale stretched a wait. What is
 * pending belongs to its component and goes when the object is destroyed; routines also stop when
 * it is deactivated.
 */
#include <gtest/gtest.h>

#include <limits>

#include "journal.h"
#include "platform/core/log.h"

using namespace sb;

namespace {

// Counts its timed calls and can cancel itself from inside one.
class Thrower : public ComponentOf<Thrower> {
public:
    // Ties the names used by CallLater, CallRepeating and CancelCall to member functions. A name
    // that is not added here, such as "Dance" below, is refused.
    static void RegisterOperations(OperationRegistrar<Thrower>& ops) {
        ops.Add("Throw", &Thrower::Throw).Add("Check", &Thrower::Check);
    }
    int throws = 0;
    int checks = 0;
    int stopAfter = 3;
    // Stays -1 until the first throw, which sets it apart from a throw at time 0.
    double lastThrowAt = -1;
    void Throw() {
        ++throws;
        // Real time, not game time: a 0.5 s delay at scale 0.2 shows up here as 2.5 s.
        lastThrowAt = GetWorld().Time().RealTime();
    }
    void Check() {
        // Cancels the call that is running at this moment, so the scheduler has to cope with an
        // entry that goes away during its own call.
        if (++checks == stopAfter) CancelCall("Check");
    }
};

// Runs routines and records what they reached.
class Runner : public ComponentOf<Runner> {
public:
    std::vector<std::string> reached;
    // Negative until the wait is over; the table of odd delays below tests for >= 0 to see whether
    // the routine went on.
    double resumedAt = -1;
    Routine WaitThenMark(float seconds) {
        // Comes before the first co_await, so it is reached inside StartRoutine without a frame
        // being run.
        reached.push_back("begun");
        co_await WaitSeconds(seconds);
        resumedAt = GetWorld().Time().RealTime();
        reached.push_back("waited");
    }
    Routine EveryFrame() {
        // Has no end of its own; it stops when its object is deactivated or destroyed.
        for (;;) {
            reached.push_back("frame");
            co_await NextFrame();
        }
    }
};

struct TimedTest : ::testing::Test {
    TimedTest() { scene = &world.CreateScene("test"); }
    World world;
    Scene* scene;
};

}  // namespace

TEST_F(TimedTest, CallIsStretchedByTheTimeScale) {
    auto& thrower = scene->CreateObject("enemy").AddComponent<Thrower>();
    world.Time().SetTimeScale(0.2f);
    thrower.CallLater("Throw", 0.5f);
    // After 149 frames 149 / 60 * 0.2 = 0.497 s of game time has passed, just short of 0.5; frame
    // 150 completes it.
    RunFrames(world, 149);
    EXPECT_EQ(thrower.throws, 0);
    RunFrames(world, 1);
    EXPECT_EQ(thrower.throws, 1) << "0.5 s of game time at 0.2 is 2.5 s, 150 frames";
    // Further frames show that CallLater fires once and does not repeat.
    RunFrames(world, 200);
    EXPECT_EQ(thrower.throws, 1);
}

TEST_F(TimedTest, WaitsAccumulateFrameByFrameThroughAScaleChange) {
    // Started at 0.2, raised to 0.8 after 1 s: 0.2 s done, the rest 0.3 s / 0.8 = 0.375 s more.
    auto& thrower = scene->CreateObject("enemy").AddComponent<Thrower>();
    auto& runner = scene->CreateObject("zone").AddComponent<Runner>();
    world.Time().SetTimeScale(0.2f);
    thrower.CallLater("Throw", 0.5f);
    runner.StartRoutine(runner.WaitThenMark(0.5f));
    // 60 frames are 1 s of real time, worth 0.2 s of game time at this scale.
    RunFrames(world, 60);
    world.Time().SetTimeScale(0.8f);
    RunFrames(world, 60);
    // A wait ends on a frame, not between two: 0.375 s is 22.5 frames, so up to one frame of
    // lateness is allowed.
    EXPECT_NEAR(thrower.lastThrowAt, 1.375, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(runner.resumedAt, 1.375, 1.0 / 60 + 1e-6);
}

TEST_F(TimedTest, RepeatingCallCancelsItselfFromInside) {
    auto& thrower = scene->CreateObject("balloon").AddComponent<Thrower>();
    // The first check is due after 1 s, which is frame 60, and later ones 0.04 s or 2.4 frames
    // apart.
    thrower.CallRepeating("Check", 1.0f, 0.04f);
    RunFrames(world, 59);
    EXPECT_EQ(thrower.checks, 0);
    RunFrames(world, 1);
    EXPECT_EQ(thrower.checks, 1);
    // Room for about 25 more checks at that interval, so a count of exactly 3 shows that the
    // cancel took effect.
    RunFrames(world, 60);
    EXPECT_EQ(thrower.checks, 3);
    EXPECT_FALSE(thrower.IsCallPending("Check"));
}

TEST_F(TimedTest, CancelByNameRemovesEveryPendingCallOfThatName) {
    auto& thrower = scene->CreateObject("boss").AddComponent<Thrower>();
    thrower.CallLater("Throw", 0.1f);
    thrower.CallLater("Throw", 0.2f);
    thrower.CallLater("Check", 0.1f);
    thrower.CancelCall("Throw");
    // Long enough, at 0.5 s, for all three calls to have come due; "Check" still runs because the
    // cancel goes by name.
    RunFrames(world, 30);
    EXPECT_EQ(thrower.throws, 0);
    EXPECT_EQ(thrower.checks, 1);
}

TEST_F(TimedTest, UnknownOperationIsRefusedWithAMessage) {
    auto& thrower = scene->CreateObject("boss").AddComponent<Thrower>();
    LogCapture log;
    thrower.CallLater("Dance", 0.1f);
    EXPECT_FALSE(thrower.IsCallPending("Dance"));
    EXPECT_TRUE(log.Contains("no operation named Dance"));
}

TEST_F(TimedTest, CallsGoWithTheirOwner) {
    SceneObject& enemy = scene->CreateObject("enemy");
    auto& thrower = enemy.AddComponent<Thrower>();
    thrower.CallLater("Throw", 0.1f);
    world.Destroy(enemy);
    RunFrames(world, 30);  // must not call into the freed component
    EXPECT_EQ(world.Calls().PendingCount(), 0u);
}

TEST_F(TimedTest, RoutineRunsAtOnceToItsFirstWait) {
    auto& runner = scene->CreateObject("barrel").AddComponent<Runner>();
    runner.StartRoutine(runner.WaitThenMark(0.05f));
    EXPECT_EQ(runner.reached, (std::vector<std::string>{"begun"}));
    // Three frames of 1/60 s make up the 0.05 s wait.
    RunFrames(world, 3);
    EXPECT_EQ(runner.reached, (std::vector<std::string>{"begun", "waited"}));
    EXPECT_EQ(world.RoutineScheduler().RunningCount(), 0u);
}

TEST_F(TimedTest, RoutineStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    SceneObject& a = scene->CreateObject("a");
    SceneObject& b = scene->CreateObject("b");
    auto& ra = a.AddComponent<Runner>();
    auto& rb = b.AddComponent<Runner>();
    ra.StartRoutine(ra.EveryFrame());
    rb.StartRoutine(rb.EveryFrame());
    // Starting the routine notes "frame" once at once and the two frames add one each, which gives
    // the 3 expected below.
    RunFrames(world, 2);
    a.SetActive(false);
    world.Destroy(b);
    RunFrames(world, 3);
    EXPECT_EQ(ra.reached.size(), 3u);
    EXPECT_EQ(world.RoutineScheduler().RunningCount(), 0u);
    a.SetActive(true);
    RunFrames(world, 2);
    EXPECT_EQ(ra.reached.size(), 3u) << "reactivation does not restart a stopped routine";
}

TEST_F(TimedTest, RoutineOnAnInactiveObjectDoesNotStart) {
    SceneObject& a = scene->CreateObject("a");
    auto& runner = a.AddComponent<Runner>();
    // Deactivated before the start, so the routine's body must not run even as far as "begun".
    a.SetActive(false);
    LogCapture log;
    runner.StartRoutine(runner.WaitThenMark(0.1f));
    EXPECT_TRUE(runner.reached.empty());
    EXPECT_TRUE(log.Contains("not active"));
}

// A delay or interval that is no number of seconds would never come due, or come due every time it
// is looked at; it is logged once, where it is given, and taken as 0. A repeating call whose interval
// is 0 or less, or no number, repeats once per frame.
TEST_F(TimedTest, DelaysThatAreNoNumberOfSecondsAreLoggedOnceAndTakenAsZero) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        void (*ask)(Thrower&, Runner&);
        // The second count separates a single call (1, then 1) from one that repeats in each frame
        // (1, then 5).
        int throwsAfterOneFrame, throwsAfterFive;
        // Whether the routine has gone past its wait after the first frame.
        bool waited;
        bool logged;
    } cases[] = {
        {"CallLater nan", [](Thrower& t, Runner&) { t.CallLater("Throw", nan); }, 1, 1, false, true},
        {"CallLater inf", [](Thrower& t, Runner&) { t.CallLater("Throw", inf); }, 1, 1, false, true},
        {"CallLater -inf", [](Thrower& t, Runner&) { t.CallLater("Throw", -inf); }, 1, 1, false, true},
        {"CallRepeating delay nan", [](Thrower& t, Runner&) { t.CallRepeating("Throw", nan, 1); }, 1, 1, false, true},
        {"CallRepeating interval nan", [](Thrower& t, Runner&) { t.CallRepeating("Throw", 0, nan); }, 1, 5, false,
         true},
        {"CallRepeating interval inf", [](Thrower& t, Runner&) { t.CallRepeating("Throw", 0, inf); }, 1, 5, false,
         true},
        {"CallRepeating interval -1", [](Thrower& t, Runner&) { t.CallRepeating("Throw", 0, -1); }, 1, 5, false, false},
        {"WaitSeconds nan", [](Thrower&, Runner& r) { r.StartRoutine(r.WaitThenMark(nan)); }, 0, 0, true, true},
        {"WaitSeconds inf", [](Thrower&, Runner& r) { r.StartRoutine(r.WaitThenMark(inf)); }, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SceneObject& enemy = scene->CreateObject(c.what);
        auto& thrower = enemy.AddComponent<Thrower>();
        auto& runner = enemy.AddComponent<Runner>();
        // A new capture for each case, so the line count at the end belongs to this case alone.
        LogCapture log;
        c.ask(thrower, runner);
        RunFrames(world, 1);
        EXPECT_EQ(thrower.throws, c.throwsAfterOneFrame) << c.what;
        EXPECT_EQ(runner.resumedAt >= 0, c.waited) << c.what;
        // Four more frames make five. A bad interval is used again on each of them, yet must not
        // be logged again.
        RunFrames(world, 4);
        EXPECT_EQ(thrower.throws, c.throwsAfterFive) << c.what;
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << c.what;
        // Ends the calls that still repeat, so they do not run on into the next case.
        world.Destroy(enemy);
        RunFrames(world, 1);
    }
}

TEST_F(TimedTest, ADelayedDestroyThatIsNoNumberOfSecondsIsLoggedOnceAndTakenAsZero) {
    for (const float delay : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A Ref turns false once its object is destroyed, so it can be tested afterwards where a
        // plain pointer could not.
        Ref<SceneObject> slash(scene->CreateObject("slash"));
        LogCapture log;
        world.Destroy(*slash, delay);
        RunFrames(world, 2);
        EXPECT_FALSE(slash) << delay;
        EXPECT_EQ(log.Lines().size(), 1u) << delay;
    }
}

namespace {
// Waits twice in a row and notes when each wait ended.
class TwoWaits : public ComponentOf<TwoWaits> {
public:
    std::vector<double> resumedAt;
    Routine Run(float seconds) {
        // The two waits have the same length, so time left over from the first would make the
        // second end early.
        co_await WaitSeconds(seconds);
        resumedAt.push_back(GetWorld().Time().RealTime());
        co_await WaitSeconds(seconds);
        resumedAt.push_back(GetWorld().Time().RealTime());
    }
};

// Asks for something timed in its first update.
class Asker : public ComponentOf<Asker> {
public:
    static void RegisterOperations(OperationRegistrar<Asker>& ops) { ops.Add("Throw", &Asker::Throw); }
    void (*ask)(Asker&) = nullptr;
    bool asked = false;
    int throws = 0;
    void OnUpdate() override {
        if (!asked) {
            // Set before asking, so the request is made once, in the first update, and later
            // frames just let it come due.
            asked = true;
            ask(*this);
        }
    }
    void Throw() { ++throws; }
};
}  // namespace

TEST_F(TimedTest, ARoutinesSecondWaitStartsFromZero) {
    auto& waiter = scene->CreateObject("zone").AddComponent<TwoWaits>();
    waiter.StartRoutine(waiter.Run(0.5f));
    // 90 frames are 1.5 s, enough for both waits of 30 frames; the tight tolerance below asks for
    // ends at exactly frames 30 and 60.
    RunFrames(world, 90);
    ASSERT_EQ(waiter.resumedAt.size(), 2u);
    EXPECT_NEAR(waiter.resumedAt[0], 0.5, 1e-4);
    EXPECT_NEAR(waiter.resumedAt[1], 1.0, 1e-4);
}

// Game time is counted from the frame after the one that asked, wherever in that frame it asked.
TEST_F(TimedTest, WhatIsAskedForDuringAFrameDoesNotCountThatFrame) {
    struct Case {
        const char* what;
        void (*ask)(Asker&);
        // For the 0.5 s destroy the asking frame is not counted, so its 30 frames end on frame 31:
        // still there after 30, gone by 32.
        int notYetAfter, doneBy;  // frames, the asking one first
    } cases[] = {
        {"CallLater(Throw, 0)", [](Asker& a) { a.CallLater("Throw", 0); }, 1, 2},
        {"Destroy(own object, 0.5)", [](Asker& a) { a.GetWorld().Destroy(a.Owner(), 0.5f); }, 30, 32},
    };
    for (const Case& c : cases) {
        Asker& made = scene->CreateObject(c.what).AddComponent<Asker>();
        made.ask = c.ask;
        Ref<Asker> asker(made);
        // The Ref is tested first, because in the destroy case the component no longer exists when
        // the wait is over.
        auto done = [&] { return !asker || asker->throws > 0; };
        RunFrames(world, c.notYetAfter);
        EXPECT_FALSE(done()) << c.what;
        RunFrames(world, c.doneBy - c.notYetAfter);
        EXPECT_TRUE(done()) << c.what;
        // The destroy case has already removed its object; the other one is cleared away here.
        if (asker) world.Destroy(asker->Owner());
    }
}
