// The state operations the zones call: the slide's lowered hands, switching the hands on and off,
// the dash jump's swords and its reset, and the hands' answer to an unfreeze.
#include "platform/core/math_expect.h"
#include "player_fixture.h"

using namespace sb;

TEST_F(PlayerTest, TwoSlidesLowerTheHandsTwiceAndOneJumpEndRestoresThem) {
    Vec3 rest[2], up[2];
    for (int i = 0; i < 2; ++i) {
        rest[i] = hands[i]->GetTransform().LocalPosition();
        up[i] = hands[i]->GetTransform().Up();
    }
    player->StartSlide();
    player->StartSlide();
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Sliding));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The hand's world up taken off its local position as it is.
        EXPECT_TRUE(VecNear(hands[i]->GetTransform().LocalPosition(), rest[i] - up[i], 1e-5f));
    }
    player->JumpEnded();
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Running));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(hands[i]->GetTransform().LocalPosition(), rest[i]);
}

TEST_F(PlayerTest, ActivateWeaponsSwitchesTheHandsAndAnnouncesSlowMotionOnlyWhenAsked) {
    const struct {
        bool dual, enable, disableSlomo;
        bool secondBefore;  // hand 1 on before the call
        int slowmo;
        bool first, second;  // on after the call
    } cases[] = {
        {true, true, false, false, 1, true, true},
        {true, true, true, false, 0, true, true},
        {true, false, false, true, 0, false, false},
        // Without both hands the second is locked first, so it keeps what it had.
        {false, false, false, true, 0, false, true},
        {false, true, false, false, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dual << c.enable << c.disableSlomo << c.secondBefore);
        hands[1]->enableWeapon = true;
        hands[1]->ActivateWeapon(c.secondBefore);
        heard.slowmoStarted = 0;
        player->ArmJump({.enableDualWeapon = c.dual});
        player->ActivateWeapons(c.enable, c.disableSlomo);
        EXPECT_EQ(heard.slowmoStarted, c.slowmo);
        EXPECT_EQ(hands[1]->enableWeapon, c.dual);
        EXPECT_EQ(hands[0]->weaponOnline, c.first);
        EXPECT_EQ(aimLines[0]->ActiveSelf(), c.first);
        EXPECT_EQ(hands[1]->weaponOnline, c.second);
        EXPECT_EQ(aimLines[1]->ActiveSelf(), c.second);
    }
}

TEST_F(PlayerTest, AnUnfreezeSwitchesOffEveryEnabledHand) {
    player->ArmJump({.enableDualWeapon = true});
    player->ActivateWeapons(true, true);
    hands[1]->SetEnabled(false);  // no longer listening
    EventController::OnSendUnfreezeEventCalled(false);
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_FALSE(aimLines[0]->ActiveSelf());
    EXPECT_TRUE(hands[1]->weaponOnline);

    hands[1]->SetEnabled(true);
    hands[1]->enableWeapon = false;  // a locked hand keeps its state
    EventController::OnSendUnfreezeEventCalled(true);
    EXPECT_TRUE(hands[1]->weaponOnline);
    EXPECT_TRUE(aimLines[1]->ActiveSelf());
}

TEST_F(PlayerTest, TheDashJumpDrawsItsSwordAtTakeOffAndPutsEverythingBackHalfASecondAfterLanding) {
    world.Time().SetTimeScale(0.5f);  // both waits are game time
    EventController::OnPlayerJumpCalled();
    EXPECT_FALSE(anim->GetBool(ActionStateTrigger(ActionState::Unsheathe))) << "not a dash jump";

    player->ArmJump({.enableDashJump = true, .enableDualWeapon = true});
    EventController::OnPlayerJumpCalled();
    EXPECT_TRUE(anim->GetBool(ActionStateTrigger(ActionState::Unsheathe)));
    Frames(11);  // 0.092 s of game time
    EXPECT_FALSE(dashSword->ActiveSelf());
    EXPECT_TRUE(backSword->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(dashSword->ActiveSelf());
    EXPECT_TRUE(swordObject->ActiveSelf());
    EXPECT_FALSE(backSword->ActiveSelf());

    // Each landing of a dash jump schedules its own reset.
    player->JumpEnded();
    Frames(36);  // 0.3 s
    player->JumpEnded();
    Frames(22);  // 0.483 s after the first
    EXPECT_TRUE(swordObject->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(hands[1]->enableWeapon);
    EXPECT_FALSE(swordObject->ActiveSelf());
    EXPECT_TRUE(backSword->ActiveSelf());
    EXPECT_TRUE(dashSword->ActiveSelf()) << "the reset leaves the dash sword alone";
    // No longer a dash jump, nor one with both hands.
    anim->ResetTrigger(ActionStateTrigger(ActionState::Unsheathe));
    EventController::OnPlayerJumpCalled();
    EXPECT_FALSE(anim->GetBool(ActionStateTrigger(ActionState::Unsheathe)));
    player->ActivateWeapons(true, true);
    EXPECT_FALSE(hands[1]->weaponOnline);

    hands[1]->enableWeapon = true;
    swordObject->SetActive(true);
    Frames(36);  // past 0.5 s after the second
    EXPECT_FALSE(hands[1]->enableWeapon);
    EXPECT_FALSE(swordObject->ActiveSelf());
}
