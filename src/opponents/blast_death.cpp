/*
 * Takes one direction, from the blast to the character, and uses it both to push the ragdoll and
 * to tilt the blood.
 */
#include "opponents/blast_death.h"

#include "platform/core/random.h"
#include "platform/scene/world.h"

sb::Vec3 BloodSpot(const sb::Transform& root) {
    const sb::Vec3 model = root.ChildCount() > 0 ? root.Child(0).Position() : root.Position();
    return model - sb::Vec3{0, 0, 1};
}

void FallFromBlast(sb::SceneObject& character, sb::Body* pivot, const sb::SceneObject* blood, sb::Vec3 center,
                   float forceMultiplier) {
    const sb::Vec3 position = character.GetTransform().Position();
    const sb::Vec3 d = sb::Normalized(position - center);
    if (pivot) {
        // Drawn apart from the upward share: 60 here and 80 below with a multiplier of 2 push 120
        // outward and 160 up.
        const float a = static_cast<float>(sb::GlobalRandom().Range(40, 110));
        const float b = static_cast<float>(sb::GlobalRandom().Range(50, 100));
        pivot->AddImpulseAtPosition(d * a * forceMultiplier + sb::Vec3::Up() * b * forceMultiplier, position);
    }
    if (blood) {
        sb::SceneObject& copy = character.GetWorld().Spawn(*blood, position, sb::Quat::Identity());
        copy.GetTransform().SetRotation(sb::FromToRotation(sb::Vec3::Up(), d));
        // Replaces the spawn position, so the blood ends up at the model.
        copy.GetTransform().SetPosition(BloodSpot(character.GetTransform()));
    }
}
