#include "opponents/bullet.h"
#include "opponents_fixture.h"
#include "platform/core/log.h"
#include "utility/tween_rotate_anim.h"

namespace {

struct WeaponScene : OpponentScene {
    EnemyController& ReadyEnemy(sb::Vec3 at) {
        EnemyController& enemy = Enemy(at);
        Frames(1);
        return enemy;
    }
    // The blades in flight: copies of an enemy template with no parent.
    std::vector<Bullet*> Thrown() const {
        std::vector<Bullet*> out;
        for (Bullet* bullet : world.FindObjectsOfType<Bullet>())
            if (bullet->Owner().CompareTag(GameTags::kEnemyBullet) && !bullet->GetTransform().Parent())
                out.push_back(bullet);
        return out;
    }
};

// The enemy holds one of its blades and throws a copy of that same one, once: the hand's blade goes,
// the tween layer slows to 0.4, and the blade spins on its way with its volume on.
TEST_F(WeaponScene, ThrowsTheBladeItHeldOnceAndSlowsTheTweenLayer) {
    EnemyController& enemy = ReadyEnemy({0, 0, 6});
    EnemyWeapon& weapon = *enemy.enemyWeapon;
    ASSERT_TRUE(weapon.starThrow);
    const std::string held = weapon.starThrow->Name();
    EXPECT_EQ(weapon.starThrow->GetTransform().Parent(), weapon.throwPoint.Get());
    EXPECT_EQ(held, weapon.weaponTemplates[weapon.weaponIndex]->Name());
    EXPECT_FALSE(weapon.aimLine->Owner().ActiveSelf()) << "the weapon hides its aim line";

    enemy.ThrowSingleWeapon();
    enemy.ThrowSingleWeapon();
    EXPECT_FLOAT_EQ(sb::TweenSpeed(), 0.4f);
    EXPECT_EQ(SoundsOf("throwBlade"), 1);
    Frames(1);
    EXPECT_FALSE(weapon.starThrow) << "the held blade is destroyed";
    const std::vector<Bullet*> thrown = Thrown();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->Owner().Name(), held);
    EXPECT_TRUE(thrown[0]->Owner().GetComponent<sb::BoxVolume>()->Enabled());
    EXPECT_TRUE(thrown[0]->GetTransform().Child(0).Owner().GetComponent<TweenRotateAnim>()->Enabled());
    EXPECT_NEAR(Length(thrown[0]->rBody->velocity), thrown[0]->speed, 1e-4f);
}

// Out of reach (10 units from the player's body) a throw is refused and stays possible: a later
// request with the player in reach throws.
TEST_F(WeaponScene, OutOfReachIsRefusedAndALaterRequestInReachThrows) {
    EnemyController& enemy = ReadyEnemy({0, 0, 12});
    enemy.ThrowSingleWeapon();
    EXPECT_FALSE(enemy.enemyWeapon->hasThrow);
    EXPECT_FLOAT_EQ(sb::TweenSpeed(), 1);
    EXPECT_TRUE(Thrown().empty());

    player->GetTransform().SetPosition({0, 0, 4});
    Frames(1);
    enemy.ThrowSingleWeapon();
    EXPECT_TRUE(enemy.enemyWeapon->hasThrow);
    Frames(1);
    EXPECT_EQ(Thrown().size(), 1u);
}

// Neither a dead enemy nor one facing a dead player throws.
TEST_F(WeaponScene, ADeadEnemyOrADeadPlayerMeansNoThrow) {
    EnemyController& dead = ReadyEnemy({0, 0, 6});
    dead.DieFromExplosion({0, 0, 6});
    dead.ThrowSingleWeapon();
    EXPECT_FALSE(dead.enemyWeapon->hasThrow);

    EnemyController& alive = ReadyEnemy({2, 0, 6});
    alive.ThrowSingleWeapon();
    Frames(60);
    ASSERT_TRUE(player->IsDead());
    EnemyController& late = ReadyEnemy({-2, 0, 6});
    late.ThrowSingleWeapon();
    EXPECT_FALSE(late.enemyWeapon->hasThrow);
}

// The blade reaches the player's body and kills it once: the level fails once, the tween layer is
// back at full speed, and the blade is spent there.
TEST_F(WeaponScene, AnEnemyBladeThatReachesThePlayerKillsItOnce) {
    EnemyController& enemy = ReadyEnemy({0, 0, 7});
    enemy.ThrowSingleWeapon();
    Frames(1);
    Bullet* blade = Thrown().at(0);
    for (int i = 0; i < 120 && !player->IsDead(); ++i) Frames(1);
    ASSERT_TRUE(player->IsDead());
    EXPECT_FLOAT_EQ(sb::TweenSpeed(), 1);
    EXPECT_FALSE(blade->GetTransform().Child(0).Owner().ActiveSelf());
    Frames(60);
    EXPECT_EQ(hub.levelFailed, 1);
}

// A blade that misses leaves the tween layer slowed.
TEST_F(WeaponScene, AMissLeavesTheTweenLayerSlowed) {
    EnemyController& enemy = ReadyEnemy({0, 0, 7});
    enemy.ThrowSingleWeapon();
    player->GetTransform().SetPosition({30, 0, 0});  // the blade flies at where the body was
    Frames(120);
    EXPECT_FALSE(player->IsDead());
    EXPECT_FLOAT_EQ(sb::TweenSpeed(), 0.4f);
}

// A weapon with nothing to hold is refused as the scene is built, naming the enemy's hand, and never
// throws.
TEST_F(WeaponScene, AWeaponWithoutTemplatesIsRefusedWhenBuilt) {
    sb::LogCapture log;
    blades.clear();
    EnemyController& enemy = Enemy({0, 0, 6}, {.name = "Enemy 3"});
    Frames(1);
    EXPECT_TRUE(log.Contains("EnemyWeapon on 'WeaponPoint' of 'Enemy 3': no weaponTemplates"))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_FALSE(enemy.enemyWeapon->Enabled());
    EXPECT_FALSE(enemy.enemyWeapon->starThrow);
    enemy.ThrowSingleWeapon();
    EXPECT_FALSE(enemy.enemyWeapon->hasThrow);
}

}  // namespace
