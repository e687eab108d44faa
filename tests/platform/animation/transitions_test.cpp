// Transitions: int tests, triggers and who consumes them, exit times, any state.
#include "animation_fixture.h"

using namespace sb;

namespace {

const char* const kMoves[] = {"Idle", "Running", "Jumping", "Sliding", "RunLookUp", "RunLookDown"};

// A player-like machine. Movement: one state per "MoveState" value 1..6, each holding the hips at
// 10 degrees times its value, reached from any state. Hands: an empty state, and a throw (0.5 s,
// "Release" at 0.3 s) fired by "ActionState_1" from any state, back to empty when it has played.
std::shared_ptr<const AnimatorController> PlayerLike() {
    ControllerSetup setup{.name = "player"};
    setup.parameters = {{"MoveState", ParameterKind::Int, 1}, {"ActionState_1", ParameterKind::Trigger}};
    LayerSetup moves{.name = "movement"};
    for (int value = 1; value <= 6; ++value) {
        setup.clips.push_back(Hold(kMoves[value - 1], "Hips", 10.0f * value));
        moves.states.push_back({.name = kMoves[value - 1], .clip = kMoves[value - 1]});
        moves.transitions.push_back({.from = kAnyState,
                                     .to = kMoves[value - 1],
                                     .conditions = {IntEquals("MoveState", value)},
                                     .toSelf = false});
    }
    auto throwClip = Swing("throw", 0.5f, false, "Hand.R", 90);
    throwClip->AddEvent(0.3f, "Release");
    setup.clips.push_back(throwClip);
    LayerSetup hands{.name = "hands", .states = {{.name = "Empty"}, {.name = "Throw", .clip = "throw"}}};
    hands.transitions = {
        {.from = kAnyState, .to = "Throw", .conditions = {Triggered("ActionState_1")}},
        {.from = "Throw", .to = "Empty", .exitTime = 1.0f},
    };
    setup.layers = {moves, hands};
    return AnimatorController::Build(setup);
}

using TransitionTest = AnimationTest;

TEST_F(TransitionTest, EachMoveStateValueSelectsItsStateOnTheNextFrame) {
    Figure f = MakeFigure(PlayerLike());
    Frames(1);
    EXPECT_EQ(f.animator->CurrentState(0), "Idle");
    for (int value : {2, 3, 4, 5, 6, 2, 1}) {
        f.animator->SetInteger("MoveState", value);
        Frames(1);
        EXPECT_EQ(f.animator->CurrentState(0), kMoves[value - 1]);
        EXPECT_NEAR(ZDegrees(*f.hips), 10.0f * value, 1e-3f);
        Frames(5);                                                // an int that stays set does not restart its state
        EXPECT_NEAR(f.animator->StateTime(0), 6 * kFrame, 1e-6);  // the frame it was entered played too
    }
}

TEST_F(TransitionTest, ATriggerIsConsumedByTheOneTransitionItFires) {
    // "Go" leaves A on the base layer, and could also start either of two upper-layer states.
    ControllerSetup setup{.name = "triggers", .parameters = {{"Go", ParameterKind::Trigger}}};
    setup.layers = {
        {.name = "base",
         .states = {{.name = "A"}, {.name = "B"}},
         .transitions = {{.from = "A", .to = "B", .conditions = {Triggered("Go")}}}},
        {.name = "upper",
         .states = {{.name = "Empty"}, {.name = "X"}, {.name = "Y"}},
         .transitions = {{.from = kAnyState, .to = "X", .conditions = {Triggered("Go")}},
                         {.from = kAnyState, .to = "Y", .conditions = {Triggered("Go")}}}},
    };
    Figure f = MakeFigure(AnimatorController::Build(setup));
    Frames(1);
    f.animator->SetTrigger("Go");
    EXPECT_TRUE(f.animator->GetBool("Go"));
    Frames(3);
    EXPECT_EQ(f.animator->CurrentState(0), "B");
    EXPECT_EQ(f.animator->CurrentState(1), "Empty");
    EXPECT_FALSE(f.animator->GetBool("Go"));

    // On one layer the first transition that holds takes it; the second never sees it.
    f.animator->SetTrigger("Go");
    Frames(3);
    EXPECT_EQ(f.animator->CurrentState(1), "X");
    EXPECT_FALSE(f.animator->GetBool("Go"));
}

TEST_F(TransitionTest, AnUnconsumedTriggerWaitsUntilATransitionCanTakeIt) {
    ControllerSetup setup{.name = "wind-up",
                          .parameters = {{"Running", ParameterKind::Bool, 1}, {"PreThrow", ParameterKind::Trigger}}};
    setup.layers = {{.name = "base",
                     .initialState = "Run",
                     .states = {{.name = "Idle"}, {.name = "Run"}, {.name = "WindUp"}},
                     .transitions = {{.from = "Run", .to = "Idle", .conditions = {IsFalse("Running")}},
                                     {.from = "Idle", .to = "WindUp", .conditions = {Triggered("PreThrow")}}}}};
    Figure f = MakeFigure(AnimatorController::Build(setup));
    f.animator->SetTrigger("PreThrow");
    Frames(30);
    EXPECT_EQ(f.animator->CurrentState(), "Run");
    EXPECT_TRUE(f.animator->GetBool("PreThrow"));

    f.animator->SetBool("Running", false);
    Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "Idle");
    Frames(1);
    EXPECT_EQ(f.animator->CurrentState(), "WindUp");
    EXPECT_FALSE(f.animator->GetBool("PreThrow"));
}

TEST_F(TransitionTest, AOneShotReturnsByExitTimeAndAnInterruptedOneReleasesNothing) {
    Figure f = MakeFigure(PlayerLike());
    Frames(1);
    f.animator->SetTrigger("ActionState_1");
    Frames(1);
    EXPECT_EQ(f.animator->CurrentState(1), "Throw");
    Frames(29);  // 0.5 s of throw played: the exit time is met at the next check
    EXPECT_EQ(f.animator->CurrentState(1), "Throw");
    Frames(1);
    EXPECT_EQ(f.animator->CurrentState(1), "Empty");
    EXPECT_EQ(f.log->Count("Release"), 1);

    // A second tap before the release restarts the throw: the first one's release never comes.
    f.animator->SetTrigger("ActionState_1");
    Frames(10);
    f.animator->SetTrigger("ActionState_1");
    const double second = world.Time().RealTime();
    Frames(60);
    ASSERT_EQ(f.log->Count("Release"), 2);
    EXPECT_NEAR(f.log->heard[1].real - second, 0.3 + kFrame, 1.01 * kFrame);
    EXPECT_EQ(f.animator->CurrentState(1), "Empty");
}

TEST_F(TransitionTest, AnEventAtTheVeryEndOfAOneShotFiresBeforeItsExitTimeReturn) {
    auto clip = std::make_shared<AnimationClip>("throw", 0.5f, false);
    clip->KeyEuler("Hand.R", 0, {}).AddEvent(0.5f, "Release");
    ControllerSetup setup{.name = "end event", .clips = {clip}, .parameters = {{"Throw", ParameterKind::Trigger}}};
    setup.layers = {{.name = "hands",
                     .states = {{.name = "Empty"}, {.name = "Throw", .clip = "throw"}},
                     .transitions = {{.from = kAnyState, .to = "Throw", .conditions = {Triggered("Throw")}},
                                     {.from = "Throw", .to = "Empty", .exitTime = 1.0f}}}};
    Figure f = MakeFigure(AnimatorController::Build(setup));
    int throws = 0;
    // At some scales the summed frame times end a hair short of the clip's length (0.08 is one).
    for (float scale : {1.0f, 0.2f, 0.7f, 0.08f}) {
        world.Time().SetTimeScale(scale);
        for (int i = 0; i < 3; ++i, ++throws) {
            f.animator->SetTrigger("Throw");
            Frames(1);
            ASSERT_EQ(f.animator->CurrentState(), "Throw");
            for (int n = 0; n < 1000 && f.animator->CurrentState() == "Throw"; ++n) Frames(1);
            ASSERT_EQ(f.animator->CurrentState(), "Empty");
            ASSERT_EQ(f.log->Count("Release"), throws + 1) << "time scale " << scale;
        }
    }
}

}  // namespace
