#pragma once

#include "platform/core/vec.h"
#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"

/// Where a character's blood shows: at its model (the root's first child, else the root itself),
/// a unit in front of it, toward the camera.
sb::Vec3 BloodSpot(const sb::Transform& root);

/// What a barrel's blast does to a character it kills: the ragdoll's pivot (if any) is pushed from
/// `center` by 40 to 109 and upward by 50 to 99, both times `forceMultiplier`, at the character's
/// position; its blood (if any) is spawned there, turned away from the blast, and shown at its
/// model.
void FallFromBlast(sb::SceneObject& character, sb::Body* pivot, const sb::SceneObject* blood, sb::Vec3 center,
                   float forceMultiplier);
