#include "opponents/boss_weapon.h"

#include "opponents/boss_controller.h"
#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"
#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "player/projectile.h"
#include "services/audio_controller.h"

namespace {

// The farthest the boss throws at the player's body.
constexpr float kReach = 10;
// Real seconds until the hand holds a blade again.
constexpr float kReload = 0.4f;
// A fake throw's angles off the direct line: toward a player on the low-x side, and otherwise.
constexpr float kFakeLowSide = 25;
constexpr float kFakeHighSide = 30;
// A player whose body is this much above the weapon is thrown under.
constexpr float kFakeAbove = 1;

// `d` turned by `degrees` about the world z axis: positive angles turn +x toward +y.
sb::Vec3 TurnAboutZ(sb::Vec3 d, float degrees) {
    const float r = degrees * sb::kDeg2Rad;
    const float c = sb::Cos(r), s = sb::Sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c, d.z};
}

}  // namespace

void BossWeapon::RegisterOperations(sb::OperationRegistrar<BossWeapon>& ops) {
    ops.Add("ThrowWeapon", &BossWeapon::ThrowWeapon)
        .Add("ActivateWeapon", &BossWeapon::ActivateWeapon)
        .Add("ResetLocalPos", &BossWeapon::ResetLocalPos)
        .Add("FireWeapon", &BossWeapon::FireWeapon);
}

void BossWeapon::OnCreate() {
    bossController = Owner().GetComponentInParent<BossController>(true);
    if (sb::SceneObject* line = missing_.Need(aimLine, *this, "aimLine")) line->SetActive(false);
}

void BossWeapon::OnStart() {
    sb::Transform* hand = weaponPoint.Get();
    if (!hand) return;  // no blade is held; throws still work
    sb::SceneObject* blade = missing_.Need(bulletTemplate, *this, "bulletTemplate");
    sb::Transform* from = missing_.Need(spawnPoint, *this, "spawnPoint");
    if (!blade || !from) return;
    sb::SceneObject& held = GetWorld().Spawn(*blade, from->Position(), sb::Quat::Identity(), hand);
    held.GetTransform().SetLocalPosition({});
    held.GetTransform().SetLocalEulerAngles({});
    if (sb::Body* body = held.GetComponent<sb::Body>()) {
        body->isKinematic = false;
        body->interpolate = false;
    }
    starThrow = held;
}

void BossWeapon::ActivateWeapon(bool enable) {
    if (!enableWeapon) return;
    weaponOnline = enable;
    if (sb::SceneObject* line = missing_.Need(aimLine, *this, "aimLine")) line->SetActive(enable);
}

void BossWeapon::ResetLocalPos() { GetTransform().SetLocalPosition(initLocalPos); }

void BossWeapon::FireWeapon() {}

void BossWeapon::ThrowWeapon() {
    const BossController* boss = missing_.Need(bossController, *this, "bossController");
    const PlayerController* player = PlayerController::Instance.Get();
    if (!boss || boss->isDead || !player || player->IsDead()) return;
    const sb::Transform* body = player->model.Get();
    sb::Transform* from = missing_.Need(spawnPoint, *this, "spawnPoint");
    sb::SceneObject* blade = missing_.Need(bulletTemplate, *this, "bulletTemplate");
    if (!body || !from || !blade) return;
    sb::Transform& weapon = GetTransform();
    const sb::Vec3 target = body->Position();
    if (sb::Distance(weapon.Position(), target) > kReach || dontThrow) return;

    weapon.SetRotation(sb::FromToRotation(sb::Vec3::Right(), target - weapon.Position()));
    if (sb::SceneObject* held = starThrow.Get()) held->SetActive(false);

    sb::SceneObject& thrown = GetWorld().Spawn(*blade, from->Position(), sb::Quat::Identity());
    if (sb::BoxVolume* edge = thrown.GetComponent<sb::BoxVolume>()) edge->SetEnabled(true);
    AudioController::Instance().PlayThrowBladeAudio();

    sb::Vec3 direction = target - from->Position();
    if (fakeThrow) {
        const sb::Vec3 hand = weapon.Position();
        float degrees;
        if (target.x < hand.x)
            degrees = sb::GlobalRandom().Value() <= 0.5f ? static_cast<float>(negDir) * kFakeLowSide : kFakeLowSide;
        else
            degrees = hand.y < target.y - kFakeAbove ? -kFakeHighSide : kFakeHighSide;
        direction = TurnAboutZ(direction, degrees);
    }
    // No SetVelocity: the projectile's own first frame sets it flying at its speed along this.
    if (Projectile* projectile = thrown.GetComponent<Projectile>())
        projectile->velocity = direction;
    else
        missing_.Report(*this, "Projectile on bulletTemplate");
    if (thrown.GetTransform().ChildCount() > 0)
        thrown.GetTransform().Child(0).SetRotation(sb::FromToRotation(sb::Vec3::Right(), direction));

    // Each throw shows the blade again on its own clock, whatever other throws do.
    const sb::Ref<sb::SceneObject> reloaded = starThrow;
    sb::DelayedCall(kReload, [reloaded] {
        if (sb::SceneObject* held = reloaded.Get()) held->SetActive(true);
    }).SetRealTime();
}
