/*
 * Assembles a level's enemies and hostages as scene objects, and wires up the references their
 * controllers work through. The blade templates are made once for a level and handed to each
 * enemy, while blood templates are made per character. Each character is put together inactive and
 * switched on as the last step, so its components wake with their references already set. The
 * characters are turned to face the nearest point of the level's path.
 */
#include "content/enemy_prefab.h"

#include <string>

#include "content/enemy_animation.h"
#include "content/player_figure.h"
#include "content/shapes.h"
#include "opponents/bullet.h"
#include "opponents/enemy_weapon.h"
#include "opponents/head_shot_trigger.h"
#include "platform/animation/animator.h"
#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/label.h"
#include "player/animation_event.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"
#include "utility/tween_rotate_anim.h"

namespace {

using sb::PrimitiveShape;

constexpr sb::Color kEnemySkin = {0.85f, 0.66f, 0.5f, 1};
constexpr sb::Color kEnemySuit = {0.45f, 0.1f, 0.1f, 1};
constexpr sb::Color kEnemyBelt = {0.1f, 0.1f, 0.1f, 1};
constexpr sb::Color kBladeSteel = {0.7f, 0.72f, 0.78f, 1};
constexpr sb::Color kRope = {0.55f, 0.42f, 0.25f, 1};
constexpr sb::Color kBalloon = {0.95f, 0.2f, 0.3f, 1};
constexpr sb::Color kHelp = {1, 0.95f, 0.3f, 1};
constexpr sb::Color kDrop = {0.4f, 0.7f, 1, 1};
constexpr sb::Color kBlood = {0.7f, 0.02f, 0.02f, 1};
constexpr float kHeadHeight = 1.72f;
constexpr float kBodyHeight = 1.9f;

// The root of a character that contacts reach: a kinematic body and its trigger capsule.
void CharacterRoot(sb::SceneObject& root) {
    root.SetLayer(GameLayers::kEnemy);
    auto& body = root.AddComponent<sb::Body>();
    // Kinematic and free of gravity, so a character stays where it was placed, even when it hangs
    // above the ground.
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = 60;
    auto& capsule = root.AddComponent<sb::CapsuleVolume>();
    capsule.isTrigger = true;
    // Centred at half its height, 0.95 of 1.9, so that the capsule stands on the root's origin at
    // the feet.
    capsule.center = {0, kBodyHeight / 2, 0};
    capsule.radius = 0.35f;
    capsule.height = kBodyHeight;
}

sb::SceneObject& BloodTemplate(sb::Scene& scene, const char* name) {
    sb::SceneObject& blood = scene.CreateTemplate(name);
    auto& effect = blood.AddComponent<sb::ParticleEffect>();
    effect.burstCount = 24;
    effect.lifetime = 0.6f;
    effect.speed = 3;
    effect.spread = 50;
    effect.color = kBlood;
    effect.size = 0.06f;
    // A copy starts its single burst as it wakes, so whoever makes the copy need not start it.
    effect.playOnAwake = true;
    return blood;
}

// One blade: what it looks like is all that differs between the templates.
sb::SceneObject& BladeTemplate(sb::Scene& scene, std::string name, sb::Vec3 size) {
    sb::SceneObject& blade = scene.CreateTemplate(std::move(name));
    blade.SetTag(GameTags::kEnemyBullet);
    blade.AddComponent<Bullet>().compareTag = GameTags::kPlayer;
    auto& body = blade.AddComponent<sb::Body>();
    // Without gravity a thrown blade does not drop on its way.
    body.useGravity = false;
    body.mass = 0.2f;
    auto& box = blade.AddComponent<sb::BoxVolume>();
    box.isTrigger = true;
    // The same box serves every template, so a star, a knife and an axe hit alike however
    // different their models look.
    box.size = {0.35f, 0.1f, 0.35f};
    box.SetEnabled(false);  // the held copy touches nothing
    // The spin turns this child only; the volume and the body on the blade itself do not turn with
    // it.
    sb::SceneObject& model = MakeChild(scene, "Model", &blade, {});
    auto& spin = model.AddComponent<TweenRotateAnim>();
    spin.rotateSpeed = {0, 360, 0};
    spin.duration = 0.25f;
    spin.easeType = sb::Ease::Linear;
    spin.isLoop = true;
    // Off like the box, so a blade held in the hand neither spins nor hits until both are enabled.
    spin.SetEnabled(false);
    AddShape(model, PrimitiveShape::Box, {}, size, kBladeSteel);
    return blade;
}

sb::Label& HeadshotLabel(sb::Scene& scene, sb::SceneObject& root) {
    sb::SceneObject& text = MakeChild(scene, "HeadshotText", &root, {0, kHeadHeight + 0.8f, 0});
    auto& label = text.AddComponent<sb::Label>();
    label.text = "HEADSHOT!";
    label.fontSize = 28;
    label.color = {1, 0.85f, 0.1f, 1};
    // Hidden until the label's object is activated; enabling the label alone would not show it.
    text.SetActive(false);
    return label;
}

}  // namespace

std::vector<sb::Ref<sb::SceneObject>> BuildEnemyBladeTemplates(sb::Scene& scene) {
    return {BladeTemplate(scene, "EnemyStar", {0.3f, 0.03f, 0.3f}),
            BladeTemplate(scene, "EnemyKnife", {0.5f, 0.03f, 0.08f}),
            BladeTemplate(scene, "EnemyAxe", {0.35f, 0.05f, 0.2f})};
}

// `position` is the point on the ground below the enemy and `yaw` is in degrees. A hanging enemy's
// feet end up kHangHeight above that point, whether it hangs from a rope or a balloon.
EnemyController& BuildEnemy(sb::Scene& scene, sb::SceneObject* parent, sb::Vec3 position, float yaw,
                            const EnemySetup& setup, const std::vector<sb::Ref<sb::SceneObject>>& blades) {
    // By default the enemy goes straight under `parent`; a balloon enemy swaps in its rig as the
    // holder, with `at` local to that rig.
    sb::SceneObject* holder = parent;
    sb::Vec3 at = position;
    BalloonEnemy* balloonRig = nullptr;
    // Built asleep: the enemy's components find each other when the whole of it is there.
    sb::SceneObject* top = nullptr;
    if (setup.pose == EnemyPose::Balloon) {
        // The rig takes no yaw; only the enemy's root below it is turned.
        sb::SceneObject& rig = MakeChild(scene, "BalloonRig", parent, position);
        rig.SetActive(false);
        top = &rig;
        balloonRig = &rig.AddComponent<BalloonEnemy>();
        // Measured from the enemy's feet, the balloon's centre is at 2.5 and its underside at 1.8,
        // as it is drawn 1.4 high. The rope below is centred at 1.8 and 0.8 long, so it runs from
        // 1.4 to 2.2 and ends inside the balloon without a gap.
        sb::SceneObject& balloon = MakeChild(scene, "Balloon", &rig, {0, kHangHeight + kBodyHeight + 0.6f, 0});
        auto& body = balloon.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        body.mass = 0.5f;
        // The radius matches the drawn width of 1.2; the drawn shape is slightly taller than the
        // volume.
        balloon.AddComponent<sb::SphereVolume>().radius = 0.6f;
        AddShape(balloon, PrimitiveShape::Sphere, {}, {1.2f, 1.4f, 1.2f}, kBalloon);
        AddShape(rig, PrimitiveShape::Box, {0, kHangHeight + kBodyHeight - 0.1f, 0}, {0.02f, 0.8f, 0.02f}, kRope);
        balloonRig->balloon = body;
        holder = &rig;
        at = {0, kHangHeight, 0};
    }

    // Only the rope case adds the height here, because the balloon case has already put it in
    // `at`.
    if (setup.pose == EnemyPose::Rope) at.y += kHangHeight;
    sb::SceneObject& root = MakeChild(scene, setup.name, holder, at, {0, yaw, 0});
    // `top` is the object switched on at the end. For a balloon enemy it is the rig, which is
    // already off and keeps the root asleep beneath it.
    if (!top) {
        root.SetActive(false);
        top = &root;
    }
    root.SetTag(GameTags::kEnemy);
    CharacterRoot(root);
    auto& enemy = root.AddComponent<EnemyController>();
    enemy.delayBasedThrow = setup.delayBasedThrow;
    enemy.sendUnFreezeEvent = setup.sendUnFreezeEvent;
    enemy.fireDelay = setup.fireDelay;
    enemy.isOnRope = setup.pose == EnemyPose::Rope;
    enemy.isOnBalloon = setup.pose == EnemyPose::Balloon;
    // The rig's component was added before the enemy existed, so this link can only be made now.
    if (balloonRig) balloonRig->enemy = enemy;
    const PlayerFigure figure = BuildPlayerFigure(
        scene, root, {.skin = kEnemySkin, .suit = kEnemySuit, .belt = kEnemyBelt, .suitMaterial = setup.skin});
    // After the figure: the root's first child is its model, where the blood of a body hit goes.
    if (enemy.isOnRope) AddShape(root, PrimitiveShape::Box, {-0.25f, kBodyHeight + 2, 0}, {0.04f, 4, 0.04f}, kRope);
    enemy.animator = figure.model->AddComponent<sb::Animator>(EnemyAnimatorController());
    // Sits on the same object as the animator, where the throw clip's release event is raised, to
    // pass it up to the enemy.
    figure.model->AddComponent<AnimationEvent>();
    enemy.ragdollPivot = figure.hips->GetTransform();
    enemy.neckPoint = figure.neck->GetTransform();

    // Off the ragdoll, so that the ragdoll's dormancy leaves it alone, and with a body of its own, so
    // that a blade through the head reaches the head only.
    sb::SceneObject& head = MakeChild(scene, "HeadShot", figure.model, {0, kHeadHeight, 0});
    // The sphere spans 1.52 to 1.92 and so overlaps the top of the body's capsule, which ends at
    // 1.9. The separate layer lets the two be told apart.
    head.SetLayer(GameLayers::kHead);
    auto& headBody = head.AddComponent<sb::Body>();
    headBody.isKinematic = true;
    headBody.useGravity = false;
    auto& headVolume = head.AddComponent<sb::SphereVolume>();
    headVolume.isTrigger = true;
    headVolume.radius = 0.2f;
    enemy.headShotTrigger = head.AddComponent<HeadShotTrigger>();
    // The head starts out of play and takes no hits until its object is activated.
    head.SetActive(false);

    // Hangs from the right forearm, so a held blade follows the arm through the wind-up.
    sb::SceneObject& hand = MakeChild(scene, "WeaponPoint", figure.foreArmRight, {0, -0.3f, 0});
    auto& weapon = hand.AddComponent<EnemyWeapon>();
    weapon.weaponTemplates = blades;
    sb::SceneObject& aimLine = MakeChild(scene, "AimLine", &hand, {});
    // The box is 4 long and centred 2 along x, so it starts at the hand. Turning the `aimLine`
    // transform therefore swings the line about the hand and not about its middle.
    AddShape(aimLine, PrimitiveShape::Box, {2, 0, 0}, {4, 0.02f, 0.02f}, {1, 0.3f, 0.2f, 0.6f});
    weapon.aimLine = aimLine.GetTransform();
    enemy.weaponPoint = hand.GetTransform();
    // Ahead of the right shoulder and off the ragdoll, so that a throw leaves from where the arm lets go.
    enemy.spawnPoint = MakeChild(scene, "SpawnPoint", &root, {0.35f, 1.55f, 0.4f}).GetTransform();

    enemy.headshotText = HeadshotLabel(scene, root);
    enemy.blood = BloodTemplate(scene, "EnemyBlood");
    // Has to stay last: this wakes the whole enemy, and with a balloon the rig as well, once the
    // references above are set.
    top->SetActive(true);
    return enemy;
}

HostageController& BuildHostage(sb::Scene& scene, sb::SceneObject* parent, sb::Vec3 position, float yaw,
                                std::string name) {
    sb::SceneObject& root = MakeChild(scene, std::move(name), parent, position, {0, yaw, 0});
    root.SetActive(false);  // asleep until the whole of it is there
    CharacterRoot(root);
    auto& hostage = root.AddComponent<HostageController>();
    const FigureLook looks[] = {
        {.skin = {0.93f, 0.78f, 0.64f, 1}, .suit = {0.2f, 0.45f, 0.8f, 1}, .belt = {0.9f, 0.9f, 0.9f, 1}},
        {.skin = {0.6f, 0.42f, 0.3f, 1}, .suit = {0.3f, 0.65f, 0.3f, 1}, .belt = {0.95f, 0.8f, 0.2f, 1}},
        {.skin = {0.98f, 0.85f, 0.72f, 1}, .suit = {0.8f, 0.5f, 0.75f, 1}, .belt = {0.3f, 0.2f, 0.4f, 1}},
    };
    // All three figures stand on the same spot under one root, and this function does not choose
    // between them. The two lists are filled in step, so one index means the same figure in both;
    // anything added to one needs its match in the other.
    for (const FigureLook& look : looks) {
        const PlayerFigure figure = BuildPlayerFigure(scene, root, look);
        hostage.animator.emplace_back(figure.model->AddComponent<sb::Animator>(HostageAnimatorController()));
        hostage.ragdollPivot.emplace_back(figure.hips->GetTransform());
    }
    // The sign floats above the head, on a child of its own that the controller can move without
    // moving the hostage.
    sb::SceneObject& help = MakeChild(scene, "Help", &root, {0, 2.3f, 0});
    AddShape(help, PrimitiveShape::Box, {}, {0.7f, 0.35f, 0.05f}, kHelp);
    hostage.help = help.GetTransform();
    // The drops mirror each other, 0.3 to either side of the head. The reference is to the
    // transform, so the shape is added through its owner.
    hostage.drop1 = MakeChild(scene, "Drop1", &root, {-0.3f, 1.9f, 0.1f}).GetTransform();
    AddShape(hostage.drop1->Owner(), PrimitiveShape::Sphere, {}, {0.1f, 0.14f, 0.1f}, kDrop);
    hostage.drop2 = MakeChild(scene, "Drop2", &root, {0.3f, 1.9f, 0.1f}).GetTransform();
    AddShape(hostage.drop2->Owner(), PrimitiveShape::Sphere, {}, {0.1f, 0.14f, 0.1f}, kDrop);
    hostage.bloodTemplate = BloodTemplate(scene, "HostageBlood");
    root.SetActive(true);
    return hostage;
}

void BuildLevelOpponents(sb::Scene& scene, sb::SceneObject& root, const sb::SplinePath& path, const LevelLayout& layout,
                         const std::shared_ptr<sb::Material>& skin) {
    // A level without opponents gets no blade templates.
    if (layout.enemies.empty() && layout.hostages.empty()) return;
    // The yaw, in degrees, that points a character's +z at the nearest point of the path: a point
    // straight along +z gives 0, one along +x gives 90. The height difference is ignored, so
    // nobody tilts toward a path above or below.
    auto facingPath = [&](sb::Vec3 at) {
        const sb::Vec3 to = path.PointAt(path.NearestDistance(at)) - at;
        return sb::Atan2(to.x, to.z) * sb::kRad2Deg;
    };
    // Made before the loop, so that the enemies share one set of templates.
    const std::vector<sb::Ref<sb::SceneObject>> blades = BuildEnemyBladeTemplates(scene);
    // Numbered as the layout lists them, so that a line of the log finds its entry.
    for (size_t i = 0; i < layout.enemies.size(); ++i) {
        const EnemyLayout& placed = layout.enemies[i];
        BuildEnemy(scene, &root, placed.position, facingPath(placed.position),
                   {.name = "Enemy " + std::to_string(i + 1),
                    .pose = placed.pose,
                    .delayBasedThrow = placed.delayBasedThrow,
                    .sendUnFreezeEvent = placed.sendUnFreezeEvent,
                    .fireDelay = placed.fireDelay,
                    .skin = skin},
                   blades);
    }
    // Hostages are numbered from 1 on their own count, and they take their colours from their
    // looks, not from `skin`.
    for (size_t i = 0; i < layout.hostages.size(); ++i)
        BuildHostage(scene, &root, layout.hostages[i].position, facingPath(layout.hostages[i].position),
                     "Hostage " + std::to_string(i + 1));
}
