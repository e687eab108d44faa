#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "levels/level_list.h"
#include "levels/map_canvas.h"

/// The colours a map draws in by the level's look: a pale field for day, a dark one for night.
struct MapScheme {
    Rgba background, ground, path, text;
    /// The outline that keeps a symbol apart from the ground.
    Rgba edge;
};
MapScheme SchemeOf(bool night);

/// The pieces' colours, which read on either look.
inline constexpr Rgba kMapEnemy{214, 40, 40};
inline constexpr Rgba kMapHostage{30, 170, 80};
inline constexpr Rgba kMapBarrel{240, 120, 20};
inline constexpr Rgba kMapBreakable{150, 98, 50};
inline constexpr Rgba kMapBoss{140, 50, 200};
inline constexpr Rgba kMapCheckpoint{40, 110, 235};
inline constexpr Rgba kMapLastCheckpoint{235, 185, 20};
inline constexpr Rgba kMapJumpZone{0, 180, 200};
inline constexpr Rgba kMapRunZone{230, 90, 170};

/// A map's size in pixels.
inline constexpr int kMapWidth = 1000, kMapHeight = 1300;

/// Where the level's space lands on its map, seen from above: x to the right and z (the way the run
/// heads) up, every piece and the ground in the map's area at one scale.
class MapFrame {
public:
    explicit MapFrame(const LevelLayout& layout);
    sb::Vec2 ToPixel(sb::Vec3 position) const;
    /// Pixels a level unit.
    float Scale() const { return scale_; }

private:
    float minX_ = 0, minZ_ = 0, scale_ = 1, left_ = 0, bottom_ = 0;
};

/// The top-down map of one level, the `number`th of the list: the ground, the path, the zones with
/// arrows to their ends, the checkpoints, every piece as its symbol, with a legend, the level's
/// number, name and look; a refused level's title says why (`refusal`).
MapCanvas DrawLevelMap(const LevelLayout& layout, int number, const std::string& refusal = "");

/// "level-01.png" for the first level.
std::string MapFileName(int number);

/// Writes the map of every level of `list` into `folder` (made when missing). A refused level's map
/// shows what its file gives, and its refusal is said on `errors`. True when every map was written
/// and no level is refused.
bool WriteLevelMaps(const std::vector<ListedLevel>& list, const std::string& folder, std::ostream& errors);
