#pragma once

#include "content/level_layout.h"
#include "opponents/explode_effect.h"
#include "platform/scene/scene.h"

/// The breakable of `layout` under `parent`, on the layer "Object": a crate is one solid box on a
/// kinematic body of its own, thrown whole; a stack is a still trigger around three boxes, each on a
/// kinematic body, released one by one.
ExplodeEffect& BuildBreakable(sb::Scene& scene, sb::SceneObject* parent, const BreakableLayout& layout);
