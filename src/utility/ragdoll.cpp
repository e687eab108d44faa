/*
 * Switches a character's bodies and volumes between animation and physics. PutRagdollToSleep
 * gathers them into the caller's lists, and WakeRagdoll walks such lists to release them.
 */
#include "utility/ragdoll.h"

#include "platform/scene/scene_object.h"

void WakeRagdoll(std::span<const sb::Ref<sb::Body>> bodies, std::span<const sb::Ref<sb::Volume>> colliders) {
    for (const sb::Ref<sb::Body>& body : bodies) {
        if (!body) continue;
        body->isKinematic = false;
        body->interpolate = true;
    }
    for (const sb::Ref<sb::Volume>& volume : colliders)
        if (volume) volume->SetEnabled(true);
}

void PutRagdollToSleep(sb::Transform& pivot, std::vector<sb::Ref<sb::Body>>& bodies,
                       std::vector<sb::Ref<sb::Volume>>& colliders) {
    for (sb::Body* body : pivot.Owner().GetComponentsInChildren<sb::Body>(true)) {
        body->isKinematic = true;
        // Appended without clearing the list, so sleeping the same pivot twice enters each body
        // twice.
        bodies.emplace_back(body);
    }
    for (sb::Volume* volume : pivot.Owner().GetComponentsInChildren<sb::Volume>(true)) {
        volume->SetEnabled(false);
        colliders.emplace_back(volume);
    }
}
