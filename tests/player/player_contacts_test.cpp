// What touches the player through the physics: the ground after a jump, and enemy blades.
#include "platform/audio/sound_played.h"
#include "platform/core/math_expect.h"
#include "platform/tween/tweens.h"
#include "player_fixture.h"

using namespace sb;

namespace {

// Drives the player into a solid box of ground and into flying trigger blades, then reads back the
// state each contact left. The fixture lays the ground at one spot, and a drop first lifts the
// player clear, then sets it into the box, so that every drop makes a new contact. Landings are
// tried during a jump, outside one, after death and after a completed level; a blade is followed
// through the death it causes, and a second one must change nothing.
struct ContactTest : PlayerTest {
    // Off the path, so that joining it at the nearest point shows.
    const Vec3 landingSpot{8, 0, 10};

    void SetUp() override {
        PlayerTest::SetUp();
        MakeGround(landingSpot);
    }
    // Lifts the player clear of the ground, then drops it in.
    void DropOntoGround() {
        root->SetPosition(landingSpot + Vec3{0, 3, 0});
        Frames(3);
        // The box's top is at y = 0, so at -0.05 the player already overlaps it and the contact
        // does not wait on a fall.
        root->SetPosition(landingSpot + Vec3{0, -0.05f, 0});
        Frames(3);
    }
};

}  // namespace

TEST_F(ContactTest, ALandingDuringAJumpPutsThePlayerBackOnThePathAtTheNearestPoint) {
    SoundCapture sounds;
    Tap();  // running along the path, until a jump zone takes over
    Frames(5);
    // Left on, the follower would keep moving the root along the path; off, it also lets the
    // landing's switching it on show.
    follower->SetEnabled(false);
    player->JumpStarting();
    player->TakeOff();
    rootBody->useGravity = true;
    DropOntoGround();

    EXPECT_FALSE(player->IsJumping());
    EXPECT_FALSE(player->DoesNeckRotation());
    EXPECT_FALSE(rootBody->useGravity);
    EXPECT_TRUE(follower->Enabled());
    // At speed 5 the follower covers about 0.083 a frame, so up to 0.25 in the three frames after
    // the drop.
    EXPECT_NEAR(follower->Progress(), path->NearestDistance(landingSpot), 0.4f);
    EXPECT_TRUE(VecNear(neck->LocalEulerAngles(), kNeckRest, 1e-3f)) << "the neck's rest pose";
    EXPECT_EQ(sounds.Count("landing", "landing_clip"), 1);
    Frames(2);
    EXPECT_TRUE(VecNear(root->Position(), path->PointAt(follower->Progress()), 1e-3f)) << "riding the path again";
}

TEST_F(ContactTest, TheGroundIsIgnoredWhenNotJumpingOrDead) {
    // The dead case must come last, since both share one player and nothing revives it.
    const struct { bool jumping, dead; } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumping << c.dead);
        if (c.dead) KillWithABlade();
        if (c.jumping) player->TakeOff();
        rootBody->useGravity = true;
        DropOntoGround();
        EXPECT_EQ(player->IsJumping(), c.jumping);
        EXPECT_TRUE(rootBody->useGravity);
        EXPECT_FALSE(follower->Enabled());
    }
}

TEST_F(ContactTest, ALandingAfterTheLevelCompletedStaysPutAndResetsTheAnimation) {
    EventController::OnLevelCompleteCalled();
    EXPECT_FALSE(cvm->Enabled());
    player->JumpStarting();
    player->TakeOff();
    Frames(2);
    // Without this, the idle check below could pass with no reset at all.
    ASSERT_EQ(anim->CurrentState(), "jump");
    root->SetLocalEulerAngles({0, 45, 10});

    DropOntoGround();
    EXPECT_FALSE(player->IsJumping());
    EXPECT_FALSE(follower->Enabled());
    EXPECT_EQ(anim->CurrentState(), "idle");
    // Only eight frames, about 0.13 s, have passed since the level completed, so its one-second
    // wait cannot have set this.
    EXPECT_EQ(MoveStateNow(), 0) << "the parameters at their defaults";
    EXPECT_TRUE(VecNear(root->LocalEulerAngles(), {0, 0, 0}, 1e-3f));
}

TEST_F(ContactTest, AnEnemyBladeKillsThePlayerAsARagdollOnce) {
    SoundCapture sounds;
    Tap();  // running along the path
    Frames(5);
    // Hand 1 stays locked without this, and finding it off after the death would prove nothing.
    player->ArmJump({.enableDualWeapon = true});
    player->ActivateWeapons(true, true);
    SetTweenSpeed(0.4f);  // an enemy throw slowed the tween layer
    ScaleTo(*root, 1, 10);
    ScaleTo(*model, 1, 10);
    follower->SetEnabled(false);  // hold still so the blade's flight is simple
    const Vec3 standing = root->Position();

    // At 6 units a second the blade covers 0.1 a frame, so it crosses the 1.2 to the player in
    // about 12 frames, well within the loop's 30.
    SceneObject& blade = MakeBlade(standing + Vec3{0, 1, 1.2f}, {0, 0, -6});
    for (int i = 0; i < 30 && !player->IsDead(); ++i) Frames(1);
    ASSERT_TRUE(player->IsDead());

    EXPECT_EQ(HapticCount(HapticImpact::Medium), 1);
    EXPECT_EQ(TweenSpeed(), 1);
    EXPECT_FALSE(IsTweening(*root));
    EXPECT_FALSE(IsTweening(*model));
    EXPECT_FALSE(blade.GetComponent<Volume>()->Enabled());
    EXPECT_FALSE(follower->Enabled());
    EXPECT_FALSE(cvm->Enabled());
    EXPECT_FALSE(anim->Enabled());
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_FALSE(hands[1]->weaponOnline);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Idle));
    EXPECT_EQ(sounds.Count("playerDead", "playerDead_clip"), 1);
    EXPECT_TRUE(rootBody->isKinematic);
    // Gravity does not move a kinematic body, so the root can hold its place with this on.
    EXPECT_TRUE(rootBody->useGravity);
    for (Body* body : ragdollBodies) {
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->interpolate);
    }
    for (Volume* volume : ragdollVolumes) EXPECT_TRUE(volume->Enabled());
    // Velocity times mass is momentum, so the bound does not hang on the pivot's mass; negative z
    // is the way the blade flew.
    EXPECT_LT(ragdollBodies[0]->velocity.z * ragdollBodies[0]->mass, -4) << "the pivot takes the blade's push";

    SceneObject* blood = world.Find("PlayerBlood");
    ASSERT_NE(blood, nullptr);
    EXPECT_LT(Distance(blood->GetTransform().Position(), standing + Vec3{0, 1, 0}), 0.6f) << "where the blade hit";
    EXPECT_TRUE(VecNear(blood->GetTransform().Up(), {0, 0, -1}, 1e-4f)) << "up along the blade's right axis";
    EXPECT_EQ(heard.levelFailed, 1);

    // A second blade after the death does nothing more.
    SceneObject& second = MakeBlade(standing + Vec3{0, 0.5f, 1.2f}, {0, 0, -6});
    Frames(30);
    EXPECT_TRUE(second.GetComponent<Volume>()->Enabled());
    EXPECT_EQ(heard.levelFailed, 1);
    EXPECT_EQ(HapticCount(HapticImpact::Medium), 1);
    EXPECT_EQ(sounds.Count("playerDead", "playerDead_clip"), 1);
    EXPECT_EQ(root->Position(), standing) << "the root stays; only the ragdoll falls";
}
