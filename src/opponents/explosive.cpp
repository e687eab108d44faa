#include "opponents/explosive.h"

#include <vector>

#include "events/event_controller.h"
#include "opponents/enemy_controller.h"
#include "opponents/explode_effect.h"
#include "opponents/hostage_controller.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tweens.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

namespace {

// Game seconds from the blast to the pieces flying (on the tween layer).
constexpr float kBreakDelay = 0.06f;
// The blast is a sphere moved this far up from the barrel, found against these layers.
constexpr float kSweepRise = 2;
constexpr sb::LayerMask kBlastLayers =
    sb::LayerMask::Layer(GameLayers::kEnemy) | sb::LayerMask::Layer(GameLayers::kObject);
// What the blast hands a breakable: always the full push, a moment later.
constexpr float kBreakableDelay = 0.05f;
constexpr float kBreakableForce = 1;
constexpr float kPieceSpin = 10;

}  // namespace

void Explosive::OnTriggerEnter(sb::Volume& other) {
    if (other.Owner().CompareTag(GameTags::kBullet)) DoExplode(&other);
}

void Explosive::DoExplode(sb::Volume* other) {
    EventController::PlayHeavyHaptic();
    if (sb::AudioSource* sound = missing_.Need(explosion, *this, "explosion")) sound->Play();
    // A blade's visible model goes; its volume stays on and may reach what lies behind.
    if (other && other->GetTransform().ChildCount() > 0) other->GetTransform().Child(0).Owner().SetActive(false);
    if (sb::SceneObject* blast = missing_.Need(particles, *this, "particles")) {
        const bool shown = blast->ActiveSelf();
        blast->SetActive(true);
        // Shown already by an earlier blast: play its bursts again.
        if (shown)
            for (sb::ParticleEffect* effect : blast->GetComponentsInChildren<sb::ParticleEffect>()) effect->Play();
    }
    const sb::Ref<Explosive> self(*this);
    sb::DelayedCall(kBreakDelay, [self] {
        if (Explosive* barrel = self.Get()) barrel->Break();
    });

    // Before the pieces fly: whatever stands within reach, those it overlaps already included.
    const sb::Vec3 center = GetTransform().Position();
    const std::vector<sb::PhysicsHit> hits =
        sb::Physics().SphereCastAll(center, radius, sb::Vec3::Up(), kSweepRise, kBlastLayers);
    for (const sb::PhysicsHit& hit : hits) {
        sb::SceneObject& struck = hit.volume->Owner();
        if (EnemyController* enemy = struck.GetComponent<EnemyController>())
            enemy->DieFromExplosion(center, forceMul);
        else if (HostageController* hostage = struck.GetComponent<HostageController>())
            hostage->DieFromExplosion(center, forceMul);
        else if (ExplodeEffect* breakable = struck.GetComponent<ExplodeEffect>())
            breakable->DoExplode(center, kBreakableDelay, kBreakableForce);
    }
}

void Explosive::Break() {
    if (sb::SceneObject* intact = missing_.Need(model, *this, "model")) intact->SetActive(false);
    sb::Transform* parts = brokenBarrelParts.Get();
    if (!parts) return;  // nothing flies
    parts->Owner().SetActive(true);
    sb::Random& random = sb::GlobalRandom();
    for (sb::Transform* piece : parts->Children()) {
        sb::Body* body = piece->Owner().GetComponent<sb::Body>();
        if (!body) continue;
        body->isKinematic = false;
        const sb::Vec3 push{static_cast<float>(random.Range(-10, 10)), static_cast<float>(random.Range(8, 15)), 1};
        body->AddImpulseAtPosition(push, body->WorldCenterOfMass());
        body->angularVelocity = random.InsideUnitSphere() * kPieceSpin;
    }
}
