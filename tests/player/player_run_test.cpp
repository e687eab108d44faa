// Where the player stands when the scene loads, the first tap that starts the run, the neck that
// follows the aim, and a bare player that has none of its references.
#include <cmath>

#include "platform/core/log.h"
#include "player_fixture.h"

using namespace sb;

namespace {

float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

float Yaw(Vec3 direction) { return std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f; }

// The aim line's world right axis points along this yaw of the neck's parent, the model.
void AimAt(SceneObject& aimLine, float yaw) {
    aimLine.GetTransform().SetRotation(Quat::Euler(0, yaw + kModelYaw - 90, 0));
}
// The neck's forward yaw in the model's frame.
float NeckYaw(const Transform& neck) { return Yaw(neck.Forward()) - kModelYaw; }

}  // namespace

struct Placement : PlayerScene, ::testing::WithParamInterface<Vec3> {};

TEST_P(Placement, AtThePlayerPositionStoppedAndTheFirstTapJoinsThePathThere) {
    const Vec3 placed = GetParam();
    PlayerController::PlayerPos = placed;
    Build();
    EXPECT_EQ(root->Position(), placed);
    EXPECT_FALSE(follower->Enabled());
    EXPECT_EQ(PlayerController::Instance.Get(), player);
    Frames(3);
    EXPECT_EQ(root->Position(), placed) << "nothing moves before the first tap";
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Idle));

    follower->SetProgress(0);  // whatever the follower held is replaced by the nearest point
    Tap();
    EXPECT_TRUE(follower->Enabled());
    EXPECT_NEAR(follower->Progress(), path->NearestDistance(placed), 0.2f);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Running));
    EXPECT_EQ(heard.startGame, 1);
}

// The origin (the program's start, or after a completed level) and a checkpoint's player position.
INSTANTIATE_TEST_SUITE_P(PlayerPos, Placement, ::testing::Values(Vec3{0, 0, 0}, Vec3{12, 1, 30}));

TEST_F(PlayerTest, OnlyTheFirstTapStartsTheRun) {
    Tap();
    ASSERT_TRUE(follower->Enabled());
    Frames(10);
    player->LookUp();
    follower->SetEnabled(false);
    root->SetPosition({30, 0, 5});
    const float progress = follower->Progress();

    Tap();
    Tap();
    EXPECT_FALSE(follower->Enabled());
    EXPECT_EQ(follower->Progress(), progress) << "a later tap never resets the follower";
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::RunLookUp));
    EXPECT_EQ(heard.startGame, 1);
}

TEST_F(PlayerTest, TheNeckFollowsTheAimWithinItsYawClamp) {
    player->JumpStarting();
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Jumping));

    // Already looking along the aim: the neck ends on it, then the clamp has its say.
    const struct { float yaw, expected; } clamps[] = {{200, 330}, {60, 50}, {340, 340}, {20, 20}};
    for (const auto& c : clamps) {
        SCOPED_TRACE(c.yaw);
        neck->SetLocalEulerAngles({0, c.yaw, 0});
        AimAt(*aimLines[0], c.yaw);
        Frames(1);
        const Vec3 euler = neck->LocalEulerAngles();
        EXPECT_NEAR(euler.y, c.expected, 0.01f);
        EXPECT_NEAR(Signed(euler.z), 0, 0.01f) << "no roll";
    }

    // From rest, one frame of 1/60 s covers about 77% of the angle toward the aim.
    neck->SetLocalEulerAngles({0, 0, 0});
    AimAt(*aimLines[0], 40);
    Frames(1);
    EXPECT_NEAR(NeckYaw(*neck), 30.9f, 0.1f);
    Frames(5);
    EXPECT_NEAR(NeckYaw(*neck), 40, 0.05f);

    // Without the neck rotation (a run zone's move is over) the aim is ignored.
    player->EndRunZone();
    AimAt(*aimLines[0], 0);
    Frames(3);
    EXPECT_NEAR(NeckYaw(*neck), 40, 0.05f);
}

TEST(BarePlayer, LogsEachMissingReferenceOnceAndNeverCrashes) {
    World world;
    LogCapture log;
    PlayerController* player = nullptr;
    world.CreateScene("bare",
                      [&](Scene& scene) { player = &scene.CreateObject("Player").AddComponent<PlayerController>(); });
    SceneObject& blade = world.ActiveScene()->CreateObject("Blade");
    blade.SetTag(GameTags::kEnemyBullet);
    Volume& bladeVolume = blade.AddComponent<SphereVolume>();
    for (int i = 0; i < 2; ++i) {
        world.Input().Press({1, 1});
        world.Tick(kFrame);
        world.Input().Release({1, 1});
        world.Tick(kFrame);
        player->JumpStarting();
        player->JumpEnded();
        player->StartSlide();
        player->ActivateWeapons(true);
        player->StartMoving();
        player->EnableRunParticle();
        player->SendExplosion();
        EventController::OnPlayerJumpCalled();
        EventController::OnLevelCompleteCalled();
    }
    player->OnTriggerEnter(bladeVolume);
    world.Tick(kFrame);
    EXPECT_TRUE(player->IsDead());
    for (const char* field : {"splineWalker", "anim", "cvm", "neckTransform", "weaponControllers[0]", "rBody"}) {
        int lines = 0;
        for (const std::string& line : log.Lines())
            lines += line == std::string("PlayerController on 'Player': no ") + field;
        EXPECT_EQ(lines, 1) << field;
    }
    EventController::GameOver = false;
}
