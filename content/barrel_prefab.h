#pragma once

#include "content/level_layout.h"
#include "opponents/explosive.h"
#include "platform/scene/scene.h"

/// The barrel of `layout` under `parent`: a still solid capsule that blades meet, the Explosive,
/// the drawn barrel, the blast particles and the staves it breaks into (both waiting inactive),
/// and its blast sound.
Explosive& BuildBarrel(sb::Scene& scene, sb::SceneObject* parent, const BarrelLayout& layout);
