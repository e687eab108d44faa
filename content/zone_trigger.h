#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/path/spline_path.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

/// Facing along `path` where it passes nearest to `at`, upright: a gate so stands across the path.
sb::Quat AlongPath(const sb::SplinePath& path, sb::Vec3 at);

/// The object of a zone under `parent`: standing across `path` at `position` (level space), with a
/// trigger box wider than the path that the running player passes through, and a strip of
/// `color` on the ground where it stands.
sb::SceneObject& BuildZoneTrigger(sb::Scene& scene, sb::SceneObject& parent, const sb::SplinePath& path,
                                  std::string name, sb::Vec3 position, sb::Color color);

/// The zone's `end` point: a child of the zone placed at `end` (level space).
sb::Transform& BuildZoneEnd(sb::Scene& scene, sb::SceneObject& zone, sb::Vec3 end);
