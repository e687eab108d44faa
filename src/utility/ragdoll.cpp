#include "utility/ragdoll.h"

void WakeRagdoll(std::span<const sb::Ref<sb::Body>> bodies, std::span<const sb::Ref<sb::Volume>> colliders) {
    for (const sb::Ref<sb::Body>& body : bodies) {
        if (!body) continue;
        body->isKinematic = false;
        body->interpolate = true;
    }
    for (const sb::Ref<sb::Volume>& volume : colliders)
        if (volume) volume->SetEnabled(true);
}
