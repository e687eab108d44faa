#include "content/boss_prefab.h"

#include <string>

#include "content/boss_animation.h"
#include "content/player_figure.h"
#include "content/player_rig.h"
#include "content/shapes.h"
#include "content/sounds.h"
#include "opponents/boss_weapon.h"
#include "opponents/bullet.h"
#include "opponents/head_shot_trigger.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "player/animation_event.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

namespace {

using sb::PrimitiveShape;

// The boss is the player's figure, half as big again.
constexpr float kBossScale = 1.5f;
constexpr float kBossHeight = 1.85f * kBossScale;
constexpr sb::Color kBossBlade = {0.55f, 0.58f, 0.62f, 1};
// Dark red armour with a gold belt over grey skin: nobody on the road looks like it.
const FigureLook kBossLook{
    .skin = {0.55f, 0.5f, 0.48f, 1}, .suit = {0.35f, 0.05f, 0.06f, 1}, .belt = {0.85f, 0.65f, 0.15f, 1}};
constexpr sb::Color kBossBlood = {0.6f, 0.02f, 0.02f, 1};

// The blade it throws and holds: a heavy star that flies without gravity, tagged to kill the
// player and spent at the player's trigger. Its volume waits off; the weapon switches it on only
// on what it throws, and it does not spin.
sb::SceneObject& BuildBossBlade(sb::Scene& scene) {
    sb::SceneObject& blade = scene.CreateTemplate("BossBlade");
    blade.SetTag(GameTags::kEnemyBullet);
    auto& body = blade.AddComponent<sb::Body>();
    body.useGravity = false;
    body.mass = 0.4f;
    auto& volume = blade.AddComponent<sb::BoxVolume>();
    volume.isTrigger = true;
    volume.size = {0.5f, 0.06f, 0.5f};
    volume.SetEnabled(false);
    blade.AddComponent<Bullet>().compareTag = GameTags::kPlayer;
    sb::SceneObject& look = MakeChild(scene, "Blade", &blade, {});
    AddShape(look, PrimitiveShape::Box, {}, {0.45f, 0.04f, 0.45f}, kBossBlade);
    AddShape(look, PrimitiveShape::Box, {}, {0.45f, 0.04f, 0.45f}, kBossBlade)
        .GetTransform()
        .SetLocalEulerAngles({0, 45, 0});
    return blade;
}

sb::SceneObject& BuildBossBlood(sb::Scene& scene) {
    sb::SceneObject& blood = scene.CreateTemplate("BossBlood");
    auto& effect = blood.AddComponent<sb::ParticleEffect>();
    effect.burstCount = 32;
    effect.lifetime = 0.7f;
    effect.speed = 3.5f;
    effect.spread = 55;
    effect.color = kBossBlood;
    effect.size = 0.08f;
    effect.playOnAwake = true;
    return blood;
}

sb::Label& BuildHeadShotText(sb::Scene& scene, sb::SceneObject& root) {
    sb::SceneObject& text = MakeChild(scene, "HeadShotText", &root, {0, kBossHeight + 0.5f, 0});
    text.AddComponent<sb::UiRect>().SetSizeDelta({3, 0.8f});
    auto& label = text.AddComponent<sb::Label>();
    label.text = "HEADSHOT";
    label.fontSize = 0.6f;
    label.color = {1, 0.25f, 0.15f, 1};
    label.raycastTarget = false;
    text.SetActive(false);
    return label;
}

}  // namespace

BossController& BuildBoss(sb::Scene& scene, sb::SceneObject* parent, const BossLayout& layout) {
    sb::SceneObject& root = MakeChild(scene, "Boss", parent, layout.position, {0, layout.yaw, 0});
    root.SetTag(GameTags::kEnemy);
    root.SetLayer(GameLayers::kEnemy);
    auto& body = root.AddComponent<sb::Body>();
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = 120;
    // Blades reach the boss through this; it is generous, since the aim sweeps past a big body.
    auto& capsule = root.AddComponent<sb::CapsuleVolume>();
    capsule.isTrigger = true;
    capsule.center = {0, kBossHeight / 2, 0};
    capsule.radius = 0.5f * kBossScale;
    capsule.height = kBossHeight;
    // Made before the weapon, so that it hands the weapon its spawn point before the weapon's first
    // frame.
    auto& boss = root.AddComponent<BossController>();
    boss.facePlayer = layout.facePlayer;
    boss.fireDelay = layout.fireDelay;

    const PlayerFigure figure = BuildPlayerFigure(scene, root, kBossLook);
    figure.model->GetTransform().SetLocalScale({kBossScale, kBossScale, kBossScale});
    boss.animator = figure.model->AddComponent<sb::Animator>(BossAnimatorController());
    figure.model->AddComponent<AnimationEvent>();
    boss.ragdollPivot = figure.hips->GetTransform();
    boss.neckPoint = figure.neck->GetTransform();

    sb::SceneObject& head = MakeChild(scene, "HeadShot", figure.neck, {0, 0.18f, 0});
    head.SetLayer(GameLayers::kHead);
    auto& headVolume = head.AddComponent<sb::SphereVolume>();
    headVolume.isTrigger = true;
    headVolume.radius = 0.16f;
    boss.headShotTrigger = head.AddComponent<HeadShotTrigger>();
    head.SetActive(false);  // the boss wakes it before its first frame

    sb::Transform* foreArm =
        figure.spine->GetTransform().Find(std::string(PlayerRig::kUpperArmRight) + "/" + PlayerRig::kForeArmRight);
    sb::SceneObject& hand =
        MakeChild(scene, PlayerRig::kAimingHand, foreArm ? &foreArm->Owner() : figure.spine, {0, -0.28f, 0});
    boss.weaponPoint = hand.GetTransform();
    auto& weapon = hand.AddComponent<BossWeapon>();
    weapon.bulletTemplate = BuildBossBlade(scene);
    sb::SceneObject& aimLine = MakeChild(scene, "AimLine", &hand, {});
    AddShape(aimLine, PrimitiveShape::Box, {5, 0, 0}, {10, 0.02f, 0.02f}, {1, 0.3f, 0.2f, 0.6f});
    weapon.aimLine = aimLine;
    // Above its head, toward the way it faces: it throws overhead, so a fake throw turned off the
    // line passes well to the side of the player.
    boss.spawnPoint = MakeChild(scene, "SpawnPoint", &root, {0.3f, kBossHeight + 0.5f, 0.5f}).GetTransform();

    boss.blood = BuildBossBlood(scene);
    boss.headshotText = BuildHeadShotText(scene, root);
    auto& voice = MakeChild(scene, "BossVoice", &root, {0, kBossHeight, 0}).AddComponent<sb::AudioSource>();
    boss.audioSource = voice;
    boss.bossDeadClips = GameSoundClips().bossDeaths;
    return boss;
}
