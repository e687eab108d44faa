/*
 * Assembles one barrel as a small object tree: the root carries the solid volume and the
 * Explosive, and separate children hold the whole model, the blast effects, the loose staves and
 * the sound. BuildBarrel hands those children to the Explosive through its fields, so it can
 * switch between them without searching the tree. Only the model starts out visible; the blast and
 * the pieces are deactivated once they are filled. Sizes derive mainly from kBarrelHeight and
 * kBarrelRadius, which keeps the volume and the drawing in step.
 */
#include "content/barrel_prefab.h"

#include <string>

#include "content/shapes.h"
#include "content/sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"

namespace {

using sb::PrimitiveShape;

constexpr float kBarrelHeight = 1.2f;
constexpr float kBarrelRadius = 0.45f;
constexpr int kStaves = 6;
constexpr sb::Color kBarrelRed = {0.75f, 0.12f, 0.08f, 1};
constexpr sb::Color kBand = {0.2f, 0.2f, 0.22f, 1};
constexpr sb::Color kFire = {1, 0.55f, 0.1f, 1};
constexpr sb::Color kSmoke = {0.3f, 0.3f, 0.3f, 1};

// Adds an effect that emits all its particles in one burst as it wakes. maxParticles equals the
// burst count, so the whole burst can be alive together.
sb::ParticleEffect& Burst(sb::SceneObject& object, int count, float lifetime, float speed, sb::Color color,
                          float size) {
    auto& effect = object.AddComponent<sb::ParticleEffect>();
    effect.burstCount = count;
    effect.lifetime = lifetime;
    effect.speed = speed;
    effect.spread = 180;
    effect.color = color;
    effect.size = size;
    effect.maxParticles = count;
    effect.playOnAwake = true;
    return effect;
}

}  // namespace

Explosive& BuildBarrel(sb::Scene& scene, sb::SceneObject* parent, const BarrelLayout& layout) {
    sb::SceneObject& root = MakeChild(scene, "Barrel", parent, layout.position);
    auto& volume = root.AddComponent<sb::CapsuleVolume>();
    // The layout's position is the barrel's foot: the centre lies 0.6 above it, half of the 1.2
    // height.
    volume.center = {0, kBarrelHeight / 2, 0};
    volume.radius = kBarrelRadius;
    volume.height = kBarrelHeight;
    auto& barrel = root.AddComponent<Explosive>();
    barrel.radius = layout.radius;
    barrel.forceMul = layout.forceMul;

    sb::SceneObject& model = MakeChild(scene, "Model", &root, {});
    // The capsule's y scale is half the height, 0.6, while x and z take the full diameter, 0.9.
    AddShape(model, PrimitiveShape::Capsule, {0, kBarrelHeight / 2, 0},
             {2 * kBarrelRadius, kBarrelHeight / 2, 2 * kBarrelRadius}, kBarrelRed);
    // The bands are 0.94 wide against the barrel's 0.9, so they stand out by 0.02 on each side.
    // Their heights are literals and must be moved by hand if kBarrelHeight changes.
    for (float y : {0.3f, 0.9f})
        AddShape(model, PrimitiveShape::Box, {0, y, 0}, {2 * kBarrelRadius + 0.04f, 0.06f, 2 * kBarrelRadius + 0.04f},
                 kBand);
    barrel.model = model;

    sb::SceneObject& blast = MakeChild(scene, "Blast", &root, {0, kBarrelHeight / 2, 0});
    Burst(blast, 60, 0.6f, 7, kFire, 0.18f);
    Burst(MakeChild(scene, "Smoke", &blast, {}), 30, 1.2f, 2.5f, kSmoke, 0.3f);
    // Smoke is a child of the blast, so this one switch holds back both bursts, and activating the
    // blast releases both.
    blast.SetActive(false);
    barrel.particles = blast;

    // The staves stand round the barrel's axis and fly apart once the blast lets them go.
    sb::SceneObject& pieces = MakeChild(scene, "Pieces", &root, {});
    for (int i = 0; i < kStaves; ++i) {
        // Six staves stand 60 degrees apart. Stave 2 has yaw 60 and lies at x 0.39, z 0.225; the
        // same angle sets place and turn, so each stave's thin side faces outwards.
        const float yaw = 360.0f * static_cast<float>(i) / kStaves;
        const float rad = yaw * sb::kDeg2Rad;
        sb::SceneObject& stave =
            MakeChild(scene, "Stave " + std::to_string(i + 1), &pieces,
                      {kBarrelRadius * sb::Sin(rad), kBarrelHeight / 2, kBarrelRadius * sb::Cos(rad)}, {0, yaw, 0});
        auto& body = stave.AddComponent<sb::Body>();
        // A kinematic body is not moved by forces or gravity, so the staves keep their ring as
        // long as this is set.
        body.isKinematic = true;
        body.mass = 1;
        stave.AddComponent<sb::BoxVolume>().size = {0.45f, kBarrelHeight, 0.08f};
        AddShape(stave, PrimitiveShape::Box, {}, {0.45f, kBarrelHeight, 0.08f}, kBarrelRed);
    }
    pieces.SetActive(false);
    barrel.brokenBarrelParts = pieces.GetTransform();

    // The sound has a child of its own beside the model, blast and pieces, so switching any of
    // those on or off does not touch it.
    auto& sound = MakeChild(scene, "Explosion", &root, {}).AddComponent<sb::AudioSource>();
    sound.clip = GameSoundClips().explosion;
    barrel.explosion = sound;
    return barrel;
}
