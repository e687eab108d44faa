#pragma once

#include <span>

#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/ref.h"

/// Lets a character's bones fall: every body stops following the animation and is smoothed between
/// physics steps, and every bone volume starts meeting the world. Missing entries are skipped.
void WakeRagdoll(std::span<const sb::Ref<sb::Body>> bodies, std::span<const sb::Ref<sb::Volume>> colliders);
