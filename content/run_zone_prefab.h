#pragma once

#include "content/level_layout.h"
#include "platform/path/spline_path.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "player/no_jump.h"

/// Run zone `number` of a level under `parent`: a trigger across `path` at the layout's position,
/// its NoJump with the layout's settings, and the point `end` where the straight move stops.
NoJump& BuildRunZone(sb::Scene& scene, sb::SceneObject& parent, const sb::SplinePath& path, const RunZoneLayout& layout,
                     int number);
