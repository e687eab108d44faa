// The player's animation machine as the game drives it: "MoveState" picks the movement, each
// "ActionState_" trigger plays its hand action over the arms and returns to rest, and the bones
// that code turns are never keyed.

#include <algorithm>
#include <string>

#include "content/player_animation.h"
#include "content/player_rig.h"
#include "player/move_state.h"
#include "scenario/road_fixture.h"

TEST(PlayerAnimation, MoveStatePicksTheMovement) {
    RoadRun run;
    run.Load();
    run.RunFor(0.1);
    sb::Animator& anim = *run.Player().anim;
    const struct {
        MoveState move;
        const char* state;
    } cases[] = {
        {MoveState::Running, "Run"},           {MoveState::Jumping, "Jump"},       {MoveState::Sliding, "Slide"},
        {MoveState::RunLookUp, "RunLookUp"},   {MoveState::RunLookDown, "RunLookDown"}, {MoveState::Running, "Run"},
        {MoveState::Idle, "Idle"},
    };
    for (const auto& c : cases) {
        anim.SetInteger(kMoveStateParameter, static_cast<int>(c.move));
        run.RunFor(2.0 / 60);
        EXPECT_EQ(anim.CurrentState(0), c.state) << "MoveState " << static_cast<int>(c.move);
        EXPECT_EQ(anim.CurrentState(1), "Rest") << "movement leaves the hands alone";
    }
    // The look runs play at "LookMul" times their speed.
    anim.SetInteger(kMoveStateParameter, static_cast<int>(MoveState::RunLookUp));
    anim.SetFloat("LookMul", 2);
    run.RunFor(0.5);
    const double lookTime = anim.StateTime(0);
    run.RunFor(0.5);
    EXPECT_NEAR(anim.StateTime(0) - lookTime, 1.0, 0.05);
}

TEST(PlayerAnimation, EachHandActionPlaysOnceAndReturnsToRest) {
    RoadRun run;
    run.Load();
    run.RunFor(0.1);
    sb::Animator& anim = *run.Player().anim;
    anim.SetInteger(kMoveStateParameter, static_cast<int>(MoveState::Running));
    for (int action = 1; action <= 6; ++action) {
        const std::string trigger = ActionStateTrigger(static_cast<ActionState>(action));
        anim.SetTrigger(trigger);
        run.RunFor(2.0 / 60);
        EXPECT_EQ(anim.CurrentState(1), trigger);
        EXPECT_EQ(anim.CurrentState(0), "Run") << "the legs run on beneath the arms";
        run.RunFor(0.6);
        EXPECT_EQ(anim.CurrentState(1), "Rest") << trigger << " went back to rest";
    }
}

TEST(PlayerAnimation, TheNeckAndTheHandsAreNeverKeyed) {
    const auto controller = PlayerAnimatorController();
    EXPECT_EQ(controller->Problems(), 0);
    const auto& bones = controller->Bones();
    for (const char* free : {PlayerRig::kNeck, PlayerRig::kHands, PlayerRig::kAimingHand, PlayerRig::kSecondHand})
        EXPECT_EQ(std::count(bones.begin(), bones.end(), free), 0) << free;
    EXPECT_GE(bones.size(), 10u) << "the clips move the figure";
}
