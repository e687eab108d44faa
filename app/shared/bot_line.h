#pragma once

#include <optional>

#include "platform/core/vec.h"
#include "platform/physics/shape.h"

/// Where a blade's straight flight first comes within `margin` of a shape: the distance along the
/// ray from `origin` (direction `dir`, unit length) to that point, or nothing when it passes wide or
/// the shape lies behind. The bot asks it of every body a throw or a dash could reach.
std::optional<float> LineMeets(sb::Vec3 origin, sb::Vec3 dir, const sb::WorldShape& shape, float margin);
