#pragma once

#include "content/level_layout.h"
#include "platform/path/spline_path.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "player/do_jump.h"

/// Jump zone `number` of a level under `parent`: a trigger across `path` at the layout's position,
/// its DoJump with the layout's settings (the spin lasting the whole jump), and its landing point
/// `end`, marked on the ground.
DoJump& BuildJumpZone(sb::Scene& scene, sb::SceneObject& parent, const sb::SplinePath& path,
                      const JumpZoneLayout& layout, int number);
