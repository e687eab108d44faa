#include "content/player_prefab.h"

#include <memory>

#include "content/level_layout.h"
#include "content/player_animation.h"
#include "content/player_figure.h"
#include "content/player_rig.h"
#include "content/shapes.h"
#include "opponents/bullet.h"
#include "platform/animation/animator.h"
#include "platform/path/path_follower.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "player/animation_event.h"
#include "player/weapon_controller.h"
#include "utility/game_tags.h"

namespace {

using namespace PlayerRig;
using namespace PlayerLook;
using sb::PrimitiveShape;

constexpr sb::Color kAim = {1, 0.85f, 0.2f, 0.6f};

// A trigger that speaks for its own object: with a body of its own, its contacts never reach the
// player's root (an aim line or the sword touching the ground is no landing).
template <class V>
V& OwnTrigger(sb::SceneObject& object) {
    auto& body = object.AddComponent<sb::Body>();
    body.isKinematic = true;
    body.useGravity = false;
    V& volume = object.AddComponent<V>();
    volume.isTrigger = true;
    return volume;
}

sb::ParticleEffect& Effect(sb::SceneObject& object, int burst, float lifetime, float speed, float spread,
                           sb::Color color, float size) {
    auto& effect = object.AddComponent<sb::ParticleEffect>();
    effect.burstCount = burst;
    effect.lifetime = lifetime;
    effect.speed = speed;
    effect.spread = spread;
    effect.color = color;
    effect.size = size;
    return effect;
}

// A hand of the player: never keyed, so the zones may turn and lower it. Its aim line, shown only
// while the hand is on, points along the hand's right axis and sweeps enemies as a "Line" trigger.
WeaponController& BuildHand(sb::Scene& scene, sb::SceneObject& hands, const char* name, float side,
                            sb::SceneObject& blade) {
    // In the hands' frame z points to the player's left.
    sb::SceneObject& hand = MakeChild(scene, name, &hands, {0.15f, 0, -side * 0.3f});
    AddShape(hand, PrimitiveShape::Box, {}, {0.1f, 0.1f, 0.1f}, kSkin);
    auto& weapon = hand.AddComponent<WeaponController>();
    weapon.bulletTemplate = blade;

    sb::SceneObject& aimLine = MakeChild(scene, "AimLine", &hand, {});
    aimLine.SetTag(GameTags::kLine);
    constexpr float kAimLength = 20;
    auto& line = OwnTrigger<sb::BoxVolume>(aimLine);
    line.center = {kAimLength / 2, 0, 0};
    line.size = {kAimLength, 0.1f, 0.1f};
    AddShape(aimLine, PrimitiveShape::Box, line.center, {kAimLength, 0.02f, 0.02f}, kAim);
    aimLine.SetActive(false);
    weapon.aimLine = aimLine;

    weapon.spawnPoint = MakeChild(scene, "SpawnPoint", &hand, {0.25f, 0, 0}).GetTransform();
    return weapon;
}

// A blade as the hands throw it: a flat star tagged "Bullet", flying without gravity, spent at the
// first enemy body it reaches.
sb::SceneObject& BuildBladeTemplate(sb::Scene& scene) {
    sb::SceneObject& blade = scene.CreateTemplate("PlayerBlade");
    blade.SetTag(GameTags::kBullet);
    blade.AddComponent<Bullet>().compareTag = GameTags::kEnemy;
    auto& body = blade.AddComponent<sb::Body>();
    body.useGravity = false;
    body.mass = 0.2f;
    auto& volume = blade.AddComponent<sb::BoxVolume>();
    volume.isTrigger = true;
    volume.size = {0.35f, 0.05f, 0.35f};
    AddShape(blade, PrimitiveShape::Box, {}, {0.3f, 0.03f, 0.3f}, kSteel);
    return blade;
}

sb::SceneObject& BuildBloodTemplate(sb::Scene& scene) {
    sb::SceneObject& blood = scene.CreateTemplate("PlayerBlood");
    auto& effect = Effect(blood, 24, 0.6f, 3, 50, {0.7f, 0.02f, 0.02f, 1}, 0.06f);
    effect.playOnAwake = true;
    return blood;
}

// A visual that plays its burst each time it is shown.
sb::SceneObject& ShownEffect(sb::Scene& scene, const char* name, sb::SceneObject& parent, sb::Vec3 at,
                             sb::Color color) {
    sb::SceneObject& object = MakeChild(scene, name, &parent, at);
    Effect(object, 16, 0.3f, 1.5f, 90, color, 0.08f).playOnAwake = true;
    object.SetActive(false);
    return object;
}

}  // namespace

PlayerController& BuildPlayer(sb::Scene& scene, const PlayerSetup& setup) {
    sb::SceneObject& root = scene.CreateObject("Player");
    root.SetTag(GameTags::kPlayer);
    // The body comes first: the controller finds it on the root when it is created.
    auto& body = root.AddComponent<sb::Body>();
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = 60;
    // The feet reach just into the ground while running, so that a jump leaves it and a landing
    // enters it again.
    constexpr float kHeadTop = 1.85f;
    auto& trigger = root.AddComponent<sb::CapsuleVolume>();
    trigger.isTrigger = true;
    trigger.center = {0, (kHeadTop - kFeetReach) / 2, 0};
    trigger.radius = 0.35f;
    trigger.height = kHeadTop + kFeetReach;
    auto& follower = root.AddComponent<sb::PathFollower>();
    follower.speed = setup.runSpeed;
    follower.startAtWorldPosition = true;
    follower.SetEnabled(false);  // the first tap starts the run
    auto& player = root.AddComponent<PlayerController>();
    player.splineWalker = follower;

    const PlayerFigure figure = BuildPlayerFigure(scene, root);
    player.model = figure.model->GetTransform();
    player.anim = figure.model->AddComponent<sb::Animator>(PlayerAnimatorController());
    // The clips' events are messages on the animated object; the relay there passes them up to the
    // root.
    figure.model->AddComponent<AnimationEvent>();
    player.neckTransform = figure.neck->GetTransform();
    player.ragdollPivot = figure.hips->GetTransform();

    sb::SceneObject& blade = BuildBladeTemplate(scene);
    sb::SceneObject& hands = MakeChild(scene, kHands, figure.model, {0, 1.42f, 0.12f}, {0, -90, 0});
    WeaponController& aiming = BuildHand(scene, hands, kAimingHand, 1, blade);
    WeaponController& second = BuildHand(scene, hands, kSecondHand, -1, blade);
    player.weaponControllers = {sb::Ref<WeaponController>(aiming), sb::Ref<WeaponController>(second)};

    // The dash sword is what kills on the way down: a "Bullet" trigger named "Sword", which the
    // breakables recognise by that name.
    sb::SceneObject& dashSword = MakeChild(scene, "Sword", figure.model, {0.3f, 1.1f, 0.7f});
    dashSword.SetTag(GameTags::kBullet);
    OwnTrigger<sb::BoxVolume>(dashSword).size = {0.3f, 0.3f, 1.6f};
    AddShape(dashSword, PrimitiveShape::Box, {}, {0.06f, 0.02f, 1.4f}, kSteel);
    dashSword.SetActive(false);
    player.dashSword = dashSword;

    sb::SceneObject& heldSword = MakeChild(scene, "HeldSword", &aiming.Owner(), {0.4f, 0, 0});
    AddShape(heldSword, PrimitiveShape::Box, {}, {0.8f, 0.03f, 0.06f}, kSteel);
    heldSword.SetActive(false);
    player.swordObject = heldSword;
    sb::SceneObject& spareSword = MakeChild(scene, "SpareSword", &second.Owner(), {0.4f, 0, 0});
    AddShape(spareSword, PrimitiveShape::Box, {}, {0.8f, 0.03f, 0.06f}, kSteel);
    spareSword.SetActive(false);
    player.swordObject2 = spareSword;
    sb::SceneObject& backSword = MakeChild(scene, "BackSword", figure.spine, {0, 0.25f, -0.14f}, {0, 0, 35});
    AddShape(backSword, PrimitiveShape::Box, {}, {0.04f, 0.9f, 0.03f}, kSteel);
    player.backSword = backSword;

    player.staticSlash = ShownEffect(scene, "StaticSlash", *figure.model, {0, 1.1f, 0.6f}, kSteel);
    player.slash = ShownEffect(scene, "Slash", *figure.model, {0, 1.1f, 0.6f}, kSteel);
    player.playerTrail = ShownEffect(scene, "Trail", *figure.model, {0, 1.0f, -0.3f}, {0.6f, 0.8f, 1, 0.8f});
    sb::SceneObject& shockWave = MakeChild(scene, "ShockWave", &root, {0, 0.05f, 0});
    sb::SceneObject& burst = MakeChild(scene, "Burst", &shockWave, {});
    Effect(burst, 32, 0.4f, 4, 88, {0.9f, 0.9f, 1, 1}, 0.1f);
    shockWave.SetActive(false);
    player.shockWave = shockWave;

    constexpr sb::Color kDust = {0.62f, 0.55f, 0.45f, 1};
    player.runParticle = Effect(MakeChild(scene, "RunDust", &root, {0, 0.05f, -0.15f}), 6, 0.4f, 1, 60, kDust, 0.06f);
    player.jumpParticle = Effect(MakeChild(scene, "JumpDust", &root, {0, 0.05f, 0}), 16, 0.5f, 2, 80, kDust, 0.08f);
    player.bloodTemplate = BuildBloodTemplate(scene);

    player.followTarget = MakeChild(scene, "FollowTarget", &root, {0, 1.2f, 0}).GetTransform();
    return player;
}
