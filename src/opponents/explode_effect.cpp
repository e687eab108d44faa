#include "opponents/explode_effect.h"

#include <vector>

#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"
#include "utility/game_tags.h"

namespace {

constexpr float kExplodeDelay = 0.05f;
// The player's sword, told apart from the thrown blades that share its tag.
constexpr const char* kSwordName = "Sword";

// One push: along the offset from the centre, not normalised, so the farther the harder, and
// upward. Each piece draws its own strengths.
sb::Vec3 Push(sb::Vec3 offset, float forceMultiplier) {
    const int along = sb::GlobalRandom().Range(80, 130);
    const int up = sb::GlobalRandom().Range(50, 100);
    return offset * static_cast<float>(along) * forceMultiplier +
           sb::Vec3::Up() * static_cast<float>(up) * forceMultiplier;
}

}  // namespace

void ExplodeEffect::Explode(sb::Vec3 center, float forceMultiplier) {
    DoExplode(center, kExplodeDelay, forceMultiplier);
}

void ExplodeEffect::DoExplode(sb::Vec3 center, float delay, float forceMultiplier) {
    // The routine sets isExploding before its first wait, so a second strike in the same frame sees it.
    StartRoutine(Break(center, delay, forceMultiplier));
}

void ExplodeEffect::StartExplode(sb::Vec3 center, float delay, float forceMultiplier) {
    DoExplode(center, delay, forceMultiplier);
}

void ExplodeEffect::OnTriggerEnter(sb::Volume& other) {
    const sb::SceneObject& object = other.Owner();
    if (!object.CompareTag(GameTags::kBullet) || object.Name() != kSwordName) return;
    if (isExploding || makeStatic) return;
    DoExplode(object.GetTransform().Position(), 0, swordForce);
}

sb::Routine ExplodeEffect::Break(sb::Vec3 center, float delay, float forceMultiplier) {
    isExploding = true;
    co_await sb::WaitSeconds(delay);

    sb::SceneObject& root = Owner();
    const sb::Vec3 at = root.GetTransform().Position();
    const sb::Vec3 offset = at - center;
    if (sb::Body* own = root.GetComponent<sb::Body>()) {
        own->isKinematic = false;
        own->AddImpulseAtPosition(Push(offset, forceMultiplier), at);
        co_return;
    }
    // Every piece flies off from the root's place, and the empty root goes.
    for (sb::Body* piece : root.GetComponentsInChildren<sb::Body>(true)) {
        sb::SceneObject& pieceObject = piece->Owner();
        pieceObject.SetActive(true);
        pieceObject.GetTransform().SetParent(nullptr, true);
        piece->isKinematic = false;
        piece->AddImpulseAtPosition(Push(offset, forceMultiplier), at);
    }
    root.SetActive(false);
}
