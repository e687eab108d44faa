#pragma once

#include "content/level_layout.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

/// The piece of dressing `layout` describes, built under `levelRoot` so that it wakes with its level
/// only: a spinning blade on its post, a pop-in that grows in `delay` seconds after its level wakes,
/// a lamp whose glow the level's look switches on at night, or the backdrop's far silhouette that
/// follows the camera sideways. A lamp glows in its `color`; the others take it as a tint over their
/// own colours. It is for the eye alone: no volume, no tag, the default layer.
sb::SceneObject& BuildDressing(sb::Scene& scene, sb::SceneObject& levelRoot, const DressingLayout& layout);

/// How far across the ground a spinning blade, a pop-in or a lamp reaches from its position at its
/// scale (0 for a backdrop, which stands past the level).
float DressingReach(const DressingLayout& layout);
