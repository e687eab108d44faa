#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "opponents/boss_fixture.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/tween/tween_speed.h"
#include "support/case_name.h"

namespace {

// The angle in degrees by which `thrown` is turned from `direct` about the world z axis.
float FakeTurnAboutZ(sb::Vec3 direct, sb::Vec3 thrown) {
    const float cross = direct.x * thrown.y - direct.y * thrown.x;
    const float dot = direct.x * thrown.x + direct.y * thrown.y;
    return std::atan2(cross, dot) * sb::kRad2Deg;
}

struct BossThrows : BossFixture {
    // The weapon's position once it is built.
    sb::Vec3 Hand() const { return weapon->GetTransform().Position(); }
    // Puts the player's body at `offset` from the hand.
    void PlayerAt(sb::Vec3 offset) { player->GetTransform().SetPosition(Hand() + offset); }
    // One throw; the blade it launched, or null.
    BossTestBlade* Throw() {
        const size_t before = Thrown().size();
        weapon->ThrowWeapon();
        const std::vector<BossTestBlade*> now = Thrown();
        return now.size() > before ? now.back() : nullptr;
    }
};

TEST_F(BossThrows, ARealThrowGoesStraightAtThePlayersBodyWithoutSettingItsVelocity) {
    Build();
    PlayerAt({-1, -0.5f, -6});
    BossTestBlade* blade = Throw();
    ASSERT_NE(blade, nullptr);
    const sb::Vec3 direct = playerModel->Position() - weapon->spawnPoint->Position();
    EXPECT_LT(sb::Distance(blade->velocity, direct), 1e-4f);
    EXPECT_EQ(blade->setVelocityCalls, 0) << "its own first frame sets it flying";
    EXPECT_TRUE(blade->Owner().GetComponent<sb::BoxVolume>()->Enabled()) << "only the thrown copy cuts";
    EXPECT_LT(sb::Distance(blade->GetTransform().Child(0).Right(), sb::Normalized(direct)), 1e-4f);
    EXPECT_LT(sb::Distance(weapon->GetTransform().Right(), sb::Normalized(playerModel->Position() - Hand())), 1e-4f);
    EXPECT_LT(sb::Distance(blade->GetTransform().Position(), weapon->spawnPoint->Position()), 1e-4f);
    EXPECT_EQ(Sounds("throwBlade"), 1);
}

// A fake throw turns the direct line about the world z axis: toward a player on the low-x side by
// 25 degrees or negDir × 25 with equal chance; otherwise by -30 when the player's body is more
// than 1 unit above the weapon, else by +30.
struct BossFakeCase {
    const char* name;
    sb::Vec3 playerFromHand;
    int negDir;
    std::set<int> angles;
};

class BossFakes : public BossThrows, public ::testing::WithParamInterface<BossFakeCase> {};

TEST_P(BossFakes, AFakeThrowGoesOffTheLineByItsAngle) {
    const BossFakeCase& c = GetParam();
    Build();
    weapon->negDir = c.negDir;
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        sb::GlobalRandom().Seed(seed);
        PlayerAt(c.playerFromHand);
        weapon->fakeThrow = true;
        BossTestBlade* blade = Throw();
        ASSERT_NE(blade, nullptr);
        const sb::Vec3 direct = playerModel->Position() - weapon->spawnPoint->Position();
        EXPECT_NEAR(blade->velocity.z, direct.z, 1e-4f);
        EXPECT_NEAR(sb::Length(blade->velocity), sb::Length(direct), 1e-3f);
        seen.insert(static_cast<int>(std::lround(FakeTurnAboutZ(direct, blade->velocity))));
        EXPECT_LT(sb::Distance(blade->GetTransform().Child(0).Right(), sb::Normalized(blade->velocity)), 1e-4f);
    }
    EXPECT_EQ(seen, c.angles);
}

INSTANTIATE_TEST_SUITE_P(Boss, BossFakes,
                         ::testing::Values(BossFakeCase{"low_x_side", {-2, 0, -6}, -1, {25, -25}},
                                           BossFakeCase{"low_x_side_with_neg_dir_plus_one", {-2, 0, -6}, 1, {25}},
                                           BossFakeCase{"level_in_x", {0, 0, -6}, -1, {30}},
                                           BossFakeCase{"greater_x_below", {2, -1, -6}, -1, {30}},
                                           BossFakeCase{"greater_x_up_to_one_above", {2, 0.9f, -6}, -1, {30}},
                                           BossFakeCase{"greater_x_well_above", {2, 1.5f, -6}, -1, {-30}}),
                         CaseName());

// Requests the weapon refuses leave no trace; a later one that may throw does.
TEST_F(BossThrows, ThrowsReachTenUnitsAndNeitherAHitBossNorADeadOneNorADeadPlayerThrows) {
    Build();
    PlayerAt({0, 0, -10});
    EXPECT_NE(Throw(), nullptr) << "exactly 10 units";
    PlayerAt({0, 0, -10.01f});
    EXPECT_EQ(Throw(), nullptr) << "past 10 units";

    PlayerAt({0, 0, -5});
    weapon->dontThrow = true;
    EXPECT_EQ(Throw(), nullptr) << "blocked by a hit";
    weapon->dontThrow = false;
    EXPECT_NE(Throw(), nullptr);

    boss->isDead = true;
    EXPECT_EQ(Throw(), nullptr) << "the boss is dead";
    boss->isDead = false;
    sb::SceneObject& blade = scene->CreateObject("EnemyBlade");
    blade.SetTag(GameTags::kEnemyBullet);
    blade.AddComponent<sb::Body>().isKinematic = true;
    player->OnTriggerEnter(blade.AddComponent<sb::SphereVolume>());
    ASSERT_TRUE(player->IsDead());
    EXPECT_EQ(Throw(), nullptr) << "the player is dead";
    EXPECT_EQ(Sounds("throwBlade"), 2);
}

// Each throw hides the held blade and shows it again 0.4 s of real time later, on its own clock:
// two throws 0.2 s apart hide it at 0 and 0.2 and show it at 0.4 and 0.6. Only the tween layer's
// factor stretches the wait.
TEST_F(BossThrows, TheHeldBladeReappearsFourTenthsOfARealSecondAfterEachThrow) {
    Build();
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->GetTransform().Parent(), boss->weaponPoint.Get()) << "held in the hand";
    EXPECT_TRUE(Held()->ActiveSelf());
    sb::Time().SetTimeScale(0.2f);
    PlayerAt({0, 0, -5});
    ASSERT_NE(Throw(), nullptr);
    EXPECT_FALSE(Held()->ActiveSelf());
    RealSeconds(0.2f);
    ASSERT_NE(Throw(), nullptr) << "a throw while reloading still throws";
    RealSeconds(0.15f);
    EXPECT_FALSE(Held()->ActiveSelf());
    RealSeconds(0.07f);
    EXPECT_TRUE(Held()->ActiveSelf()) << "0.4 s after the first throw, though the second hid it since";

    RealSeconds(0.3f);  // the second throw's wait is over too
    sb::SetTweenSpeed(0.4f);
    ASSERT_NE(Throw(), nullptr);
    RealSeconds(0.95f);
    EXPECT_FALSE(Held()->ActiveSelf());
    RealSeconds(0.1f);
    EXPECT_TRUE(Held()->ActiveSelf());
}

TEST_F(BossThrows, TheHandsSmallOperations) {
    Build();
    EXPECT_FALSE(weapon->aimLine->ActiveSelf()) << "hidden when the weapon is made";
    weapon->ActivateWeapon(true);
    EXPECT_TRUE(weapon->weaponOnline);
    EXPECT_TRUE(weapon->aimLine->ActiveSelf());
    weapon->enableWeapon = false;
    weapon->ActivateWeapon(false);
    EXPECT_TRUE(weapon->weaponOnline) << "ignored while the weapon is not enabled";

    weapon->GetTransform().SetLocalPosition({1, 2, 3});
    EXPECT_TRUE(weapon->Invoke("ResetLocalPos"));
    EXPECT_EQ(weapon->GetTransform().LocalPosition(), sb::Vec3{}) << "nothing stored: the parent's origin";
    EXPECT_TRUE(weapon->Invoke("FireWeapon"));
}

// The throw clip's release reaches the weapon through the boss.
TEST_F(BossThrows, TheBossPassesTheReleaseToItsWeapon) {
    Build();
    PlayerAt({0, 0, -5});
    const size_t before = Thrown().size();
    boss->Owner().SendMessage("ThrowSingleWeapon");
    EXPECT_EQ(Thrown().size(), before + 1);
}

}  // namespace
