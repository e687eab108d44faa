#pragma once

#include <span>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

/// Lets a character's bones fall: every body stops following the animation and is smoothed between
/// physics steps, and every bone volume starts meeting the world. Missing entries are skipped.
void WakeRagdoll(std::span<const sb::Ref<sb::Body>> bodies, std::span<const sb::Ref<sb::Volume>> colliders);

/// Lays a character's ragdoll dormant while its clips drive the bones: every body under `pivot`
/// (inactive ones too) follows the animation and every volume there is off. Adds them to
/// `bodies` and `colliders`, which WakeRagdoll later lets go.
void PutRagdollToSleep(sb::Transform& pivot, std::vector<sb::Ref<sb::Body>>& bodies,
                       std::vector<sb::Ref<sb::Volume>>& colliders);
