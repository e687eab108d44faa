#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "level/level.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"

/// The level of `layout` as the level manager expects it: an inactive sub-tree whose root carries
/// the Level, with the path the run starts on, the ground (layer "Ground", drawn with the shared
/// `groundMaterial`), the checkpoints in layout order, each a trigger across the path with its
/// marker, text and replay position, the jump and run zones, and the enemies (drawn with the shared
/// `enemyMaterial`, when given) and hostages. A malformed layout is refused: each problem is logged,
/// nothing is built, and the result is null.
Level* BuildLevel(sb::Scene& scene, const LevelLayout& layout, const std::shared_ptr<sb::Material>& groundMaterial,
                  const std::shared_ptr<sb::Material>& enemyMaterial = nullptr);

/// The place in the level list of a level that cannot be played: an inactive root carrying a Level
/// whose `refusal` holds the lines that say why (and whether it is a boss level, for the strip).
Level& BuildRefusedLevel(sb::Scene& scene, const std::string& name, std::vector<std::string> refusal, bool boss);
