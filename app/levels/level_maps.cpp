/*
 * Draws each level as a top-down picture and writes it as a PNG. A first pass over the layout
 * finds the box around everything placed and derives one scale and offset from it; all later
 * drawing goes through that mapping. The picture is then painted from back to front, since later
 * shapes cover earlier ones, and the legend reuses most of the same symbol helpers so that both
 * stay alike. Positions and blast radii follow the level's scale, while symbols, bars and labels
 * have fixed pixel sizes.
 */
#include "levels/level_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/backend/offscreen/png_file.h"
#include "platform/core/portable_math.h"
#include "platform/path/catmull_rom.h"
#include "platform/path/spline_curve.h"

namespace {

// The map's area on the picture, left of the legend and below the title.
constexpr float kAreaLeft = 24, kAreaTop = 92, kAreaRight = 700, kAreaBottom = 1276;
constexpr float kLegendLeft = 724;
// A small level is not blown up past this many pixels a unit, so its symbols keep their place.
constexpr float kLargestScale = 28;
constexpr float kPathWidth = 7;
constexpr float kSymbol = 8;
constexpr Rgba kWhite{255, 255, 255};

Rgba Faded(Rgba colour, uint8_t alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// Moves `a` along `b` by `times`; with a unit `b`, `times` is a distance in pixels, and a negative
// one goes the other way.
sb::Vec2 Add(sb::Vec2 a, sb::Vec2 b, float times = 1) { return {a.x + b.x * times, a.y + b.y * times}; }

sb::Vec2 Unit(sb::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector has no direction, so it becomes "right" instead of dividing by zero.
    return length > 0 ? sb::Vec2{v.x / length, v.y / length} : sb::Vec2{1, 0};
}

// The path as the game lays it: the same curve through the same points.
sb::SplineCurve CurveOf(const LevelLayout& layout) {
    std::vector<sb::CubicSegment> segments;
    sb::BuildCatmullRom(layout.path, segments);
    sb::SplineCurve curve;
    curve.Rebuild(segments);
    return curve;
}

// The symbols, each centred on its piece; the legend draws them with the same calls.
void DrawEnemy(MapCanvas& map, sb::Vec2 at, EnemyPose pose, Rgba edge) {
    // Each pose paints a larger shape in the edge colour and then a smaller one over it, which
    // leaves a rim. Swapping the two calls would hide the red.
    switch (pose) {
        case EnemyPose::Standing:
            map.FillCircle(at, kSymbol + 1.5f, edge);
            map.FillCircle(at, kSymbol, kMapEnemy);
            break;
        case EnemyPose::Rope: {
            const float r = kSymbol + 2.5f;
            map.FillPolygon(
                {{at.x, at.y - r - 1.5f}, {at.x + r + 1.5f, at.y}, {at.x, at.y + r + 1.5f}, {at.x - r - 1.5f, at.y}},
                edge);
            map.FillPolygon({{at.x, at.y - r}, {at.x + r, at.y}, {at.x, at.y + r}, {at.x - r, at.y}}, kMapEnemy);
            break;
        }
        case EnemyPose::Balloon:
            map.Ring(at, kSymbol + 4, 2.5f, edge);
            map.FillCircle(at, kSymbol - 1, edge);
            map.FillCircle(at, kSymbol - 2.5f, kMapEnemy);
            break;
    }
}

// Goes on after DrawEnemy, or the body would cover the white dot. The ring's radius of 15.5 keeps
// it outside the balloon's ring at 12.
void DrawThrowMarks(MapCanvas& map, sb::Vec2 at, const EnemyLayout& enemy) {
    if (enemy.delayBasedThrow) map.FillCircle(at, 2.5f, kWhite);
    if (enemy.sendUnFreezeEvent) map.Ring(at, kSymbol + 7.5f, 2, kMapEnemy);
}

void DrawHostage(MapCanvas& map, sb::Vec2 at) {
    map.FillCircle(at, kSymbol + 1.5f, kWhite);
    map.FillCircle(at, kSymbol - 0.5f, kMapHostage);
}

void DrawBarrel(MapCanvas& map, sb::Vec2 at, Rgba edge) {
    map.FillRect(Add(at, {-7, -7}), Add(at, {7, 7}), edge);
    map.FillRect(Add(at, {-5.5f, -5.5f}), Add(at, {5.5f, 5.5f}), kMapBarrel);
}

void DrawBreakable(MapCanvas& map, sb::Vec2 at, BreakableKind kind, bool makeStatic, Rgba edge) {
    if (kind == BreakableKind::Stack) {
        // Three boxes, one on two.
        for (const sb::Vec2 box : {sb::Vec2{-5, 3.5f}, sb::Vec2{5, 3.5f}, sb::Vec2{0, -5.5f}}) {
            // Each box is 10 wide and 9 high, and y grows downwards. The upper box ends at -5.5 +
            // 4.5 = -1, just where the lower two begin at 3.5 - 4.5 = -1, so the outlines touch
            // without a gap.
            map.FillRect(Add(Add(at, box), {-5, -4.5f}), Add(Add(at, box), {5, 4.5f}), edge);
            map.FillRect(Add(Add(at, box), {-3.8f, -3.3f}), Add(Add(at, box), {3.8f, 3.3f}), kMapBreakable);
        }
    } else {
        map.FillRect(Add(at, {-8, -8}), Add(at, {8, 8}), makeStatic ? kWhite : edge);
        map.FillRect(Add(at, {-6.5f, -6.5f}), Add(at, {6.5f, 6.5f}), kMapBreakable);
        map.Line(Add(at, {-6, -6}), Add(at, {6, 6}), 1.5f, edge);
        map.Line(Add(at, {-6, 6}), Add(at, {6, -6}), 1.5f, edge);
    }
    // The ring marks either kind; a crate has a white rim as well, a stack keeps its usual edges.
    if (makeStatic) map.Ring(at, 12, 2, kWhite);
}

void DrawBoss(MapCanvas& map, sb::Vec2 at, sb::Vec2 facing, Rgba edge) {
    std::vector<sb::Vec2> star, outline;
    // Ten corners, 36 degrees apart, alternate between radius 17 and 7, which makes a five-pointed
    // star. Corner 0 has direction (0, -1), so one point looks straight up.
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 ? 7.0f : 17.0f;
        const sb::Vec2 dir{sb::Sin(angle), -sb::Cos(angle)};
        star.push_back(Add(at, dir, r));
        outline.push_back(Add(at, dir, r + 2));
    }
    // `facing` must have length 1: the arrow then ends 30 pixels out, 13 beyond the star's points.
    // It is drawn first so that the star covers its tail.
    map.Arrow(at, Add(at, facing, 30), 3, 10, kMapBoss);
    map.FillPolygon(outline, edge);
    map.FillPolygon(star, kMapBoss);
}

// A bar across the path at a checkpoint or a zone, `half` pixels to either side of it.
void DrawAcross(MapCanvas& map, sb::Vec2 at, sb::Vec2 across, float half, Rgba colour, Rgba edge) {
    // The under-line is 2.5 pixels thicker and 1.5 longer at each end, which shows as a rim around
    // the coloured bar.
    map.Line(Add(at, across, -half - 1.5f), Add(at, across, half + 1.5f), 7, edge);
    map.Line(Add(at, across, -half), Add(at, across, half), 4.5f, colour);
}

// The arrow runs beside the path, from the bar's end to beside the zone's end, so that it shows
// where the path runs straight under it.
void DrawZone(MapCanvas& map, sb::Vec2 at, sb::Vec2 end, sb::Vec2 across, Rgba colour, Rgba edge) {
    DrawAcross(map, at, across, 15, colour, edge);
    // The end is offset by the direction across the path at the zone's start, so on a bend the
    // arrow's tip need not lie square to the path there. The short line from the tip to the ring
    // ties it to the true end.
    const sb::Vec2 tip = Add(end, across, 12);
    map.Arrow(Add(at, across, 15), tip, 3, 12, colour);
    map.Line(tip, end, 2, colour);
    map.Ring(end, 5, 2.5f, colour);
}

void Label(MapCanvas& map, sb::Vec2 at, const std::string& text, Rgba colour) {
    // Text starts at its left edge, so half its width is taken off to centre it on the point.
    map.Text({at.x - MapCanvas::TextWidth(text, 16) / 2, at.y + 5}, text, 16, colour);
}

std::string TwoDigits(int number) {
    // Room for any int with its sign and terminator. The width of two is a minimum: 7 gives "07",
    // 100 gives "100".
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

// `y` is the column's running height: each entry draws at it and then moves it 34 pixels down, so
// the order of the calls is the order on the picture, and a new entry pushes the scale bar and the
// closing arrow down.
void DrawLegend(MapCanvas& map, const MapScheme& scheme, float scale) {
    float y = 112;
    map.Text({kLegendLeft, y}, "Legend", 24, scheme.text);
    y += 34;
    const sb::Vec2 across{1, 0};
    const auto entry = [&](const char* text, const auto& symbol) {
        symbol(sb::Vec2{kLegendLeft + 18, y});
        map.Text({kLegendLeft + 44, y + 6}, text, 15.5f, scheme.text);
        y += 34;
    };
    entry("path", [&](sb::Vec2 at) { map.Line(Add(at, {-14, 0}), Add(at, {14, 0}), kPathWidth, scheme.path); });
    entry("start", [&](sb::Vec2 at) { map.Ring(at, 7, 3, scheme.text); });
    entry("jump zone, arrow to end", [&](sb::Vec2 at) {
        DrawAcross(map, Add(at, {-8, 0}), {0, 1}, 10, kMapJumpZone, scheme.edge);
        map.Arrow(Add(at, {-8, 0}), Add(at, {16, 0}), 3, 10, kMapJumpZone);
    });
    entry("run zone, arrow to end", [&](sb::Vec2 at) {
        DrawAcross(map, Add(at, {-8, 0}), {0, 1}, 10, kMapRunZone, scheme.edge);
        map.Arrow(Add(at, {-8, 0}), Add(at, {16, 0}), 3, 10, kMapRunZone);
    });
    entry("checkpoint, ring: replay start", [&](sb::Vec2 at) {
        DrawAcross(map, at, across, 12, kMapCheckpoint, scheme.edge);
        map.Ring(Add(at, {0, -10}), 4, 2, kMapCheckpoint);
    });
    entry("last checkpoint", [&](sb::Vec2 at) { DrawAcross(map, at, across, 12, kMapLastCheckpoint, scheme.edge); });
    entry("enemy, standing", [&](sb::Vec2 at) { DrawEnemy(map, at, EnemyPose::Standing, scheme.edge); });
    entry("enemy on a rope", [&](sb::Vec2 at) { DrawEnemy(map, at, EnemyPose::Rope, scheme.edge); });
    entry("enemy under a balloon", [&](sb::Vec2 at) { DrawEnemy(map, at, EnemyPose::Balloon, scheme.edge); });
    entry("dot: throws on a timer", [&](sb::Vec2 at) {
        DrawEnemy(map, at, EnemyPose::Standing, scheme.edge);
        map.FillCircle(at, 2.5f, kWhite);
    });
    entry("ring: its fall ends slowmo", [&](sb::Vec2 at) {
        DrawEnemy(map, at, EnemyPose::Standing, scheme.edge);
        map.Ring(at, kSymbol + 5, 2, kMapEnemy);
    });
    entry("hostage", [&](sb::Vec2 at) { DrawHostage(map, at); });
    entry("barrel, circle: its blast", [&](sb::Vec2 at) {
        // The legend's circle has a fixed radius; on the map it is the barrel's own radius times
        // the scale.
        map.Ring(at, 14, 2, Faded(kMapBarrel, 200));
        DrawBarrel(map, at, scheme.edge);
    });
    entry("crate", [&](sb::Vec2 at) { DrawBreakable(map, at, BreakableKind::Crate, false, scheme.edge); });
    entry("stack of boxes", [&](sb::Vec2 at) { DrawBreakable(map, at, BreakableKind::Stack, false, scheme.edge); });
    entry("crate, no sword breaks it",
          [&](sb::Vec2 at) { DrawBreakable(map, at, BreakableKind::Crate, true, scheme.edge); });
    entry("boss, arrow: its facing", [&](sb::Vec2 at) { DrawBoss(map, Add(at, {-6, 0}), {0, 1}, scheme.edge); });

    // A scale bar of a round length that fits the column.
    y += 20;
    // The steps ascend, so the last one that fits in 200 pixels wins. At the largest scale, 28, 5
    // units take 140 pixels and 10 would take 280, so the bar shows 5.
    int metres = 1;
    for (int step : {2, 5, 10, 20, 50, 100})
        if (step * scale <= 200) metres = step;
    map.Line({kLegendLeft + 4, y}, {kLegendLeft + 4 + metres * scale, y}, 4, scheme.text);
    map.Line({kLegendLeft + 4, y - 7}, {kLegendLeft + 4, y + 7}, 3, scheme.text);
    map.Line({kLegendLeft + 4 + metres * scale, y - 7}, {kLegendLeft + 4 + metres * scale, y + 7}, 3, scheme.text);
    map.Text({kLegendLeft + 4, y + 30}, std::to_string(metres) + " units", 17, scheme.text);
    y += 70;
    map.Arrow({kLegendLeft + 18, y + 30}, {kLegendLeft + 18, y - 10}, 4, 14, scheme.text);
    map.Text({kLegendLeft + 44, y + 16}, "the run heads this way", 17, scheme.text);
}

}  // namespace

MapScheme SchemeOf(bool night) {
    // The colours are given by position, in the order of MapScheme's fields: background, ground,
    // path, text, edge. Reordering the fields means reordering both lists.
    if (night) return {{16, 20, 38}, {34, 46, 74}, {196, 204, 226}, {226, 230, 242}, {236, 238, 248}};
    return {{236, 238, 226}, {190, 214, 150}, {112, 78, 48}, {30, 30, 30}, {24, 24, 24}};
}

// Every kind of piece that is drawn by position must be taken in here too; one left out could land
// outside the map's area, over the legend or the title.
MapFrame::MapFrame(const LevelLayout& layout) {
    sb::Vec3 low{0, 0, 0}, high{0, 0, 0};
    bool any = false;
    // Grows the box by `reach` units around the point in x and z. The first call replaces the
    // zeros instead of joining them, so a level far from the origin is not stretched back to it.
    const auto take = [&](sb::Vec3 p, float reach = 1) {
        const sb::Vec3 a{p.x - reach, p.y, p.z - reach}, b{p.x + reach, p.y, p.z + reach};
        low = any ? sb::Min(low, a) : a;
        high = any ? sb::Max(high, b) : b;
        any = true;
    };
    if (!layout.path.empty()) {
        const GroundTop ground = GroundOf(layout);
        take(ground.low, 0);
        take(ground.high, 0);
    }
    for (const CheckpointLayout& c : layout.checkpoints) take(c.position), take(c.playerPosition);
    for (const JumpZoneLayout& z : layout.jumpZones) take(z.position), take(z.end);
    for (const RunZoneLayout& z : layout.runZones) take(z.position), take(z.end);
    for (const EnemyLayout& e : layout.enemies) take(e.position);
    for (const HostageLayout& h : layout.hostages) take(h.position);
    // The reach is the blast radius, so the whole circle stays inside the map's area.
    for (const BarrelLayout& b : layout.barrels) take(b.position, std::max(1.0f, b.radius));
    for (const BreakableLayout& b : layout.breakables) take(b.position);
    if (layout.bossPlacement) take(layout.bossPlacement->position, 2);
    // At least one unit each way, so that a level with nothing placed does not divide by zero
    // below.
    const float width = std::max(high.x - low.x, 1.0f), depth = std::max(high.z - low.z, 1.0f);
    // The tightest limit wins. For a level 20 wide and 100 deep the area of 676 by 1184 pixels
    // allows 33.8 across and 11.84 upwards, so the scale is 11.84.
    scale_ = std::min({(kAreaRight - kAreaLeft) / width, (kAreaBottom - kAreaTop) / depth, kLargestScale});
    minX_ = low.x;
    minZ_ = low.z;
    // Half the unused space goes to each side. In that example the level is 236.8 pixels wide, so
    // left_ is 24 + 439.2 / 2 = 243.6, and bottom_ stays 1276 because the depth fills the area.
    left_ = kAreaLeft + ((kAreaRight - kAreaLeft) - width * scale_) / 2;
    bottom_ = kAreaBottom - ((kAreaBottom - kAreaTop) - depth * scale_) / 2;
}

sb::Vec2 MapFrame::ToPixel(sb::Vec3 p) const {
    // z is subtracted because the picture's y grows downwards. The example level's middle, 10 and
    // 50 units from its low corner, lands at (362, 684), the centre of the area.
    return {left_ + (p.x - minX_) * scale_, bottom_ - (p.z - minZ_) * scale_};
}

MapCanvas DrawLevelMap(const LevelLayout& layout, int number, const std::string& refusal) {
    const MapScheme scheme = SchemeOf(layout.night);
    MapCanvas map(kMapWidth, kMapHeight, scheme.background);
    const MapFrame frame(layout);
    const float scale = frame.Scale();

    // The title: number, name and look.
    std::string look = layout.night ? "night" : "day";
    look += ", " + std::to_string(layout.segment) + (layout.segment == 1 ? " part" : " parts");
    if (layout.boss) look += ", boss level";
    // Text returns where the pen stopped, so the look follows the name however long it is.
    const float pen = map.Text({24, 52}, "Level " + TwoDigits(number) + "  " + layout.name, 34, scheme.text);
    map.Text({pen + 24, 52}, look, 24, scheme.text);
    if (!refusal.empty()) map.Text({24, 80}, "REFUSED: " + refusal, 15, kMapEnemy);

    // Stays empty for a level without a path; the bars then lie flat and no path is drawn.
    sb::SplineCurve curve;
    if (!layout.path.empty()) {
        const GroundTop ground = GroundOf(layout);
        const sb::Vec2 a = frame.ToPixel(ground.low), b = frame.ToPixel(ground.high);
        // The flip of z puts the low corner below the high one, so the corners are sorted again
        // for the rectangle.
        map.FillRect({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, scheme.ground);
        curve = CurveOf(layout);
    }
    // Across the path at the curve point nearest `p`, on the picture.
    const auto acrossAt = [&](sb::Vec3 p) {
        if (curve.Empty()) return sb::Vec2{1, 0};
        // The result points to the right of the run's heading: a tangent of (0, 0, 1), straight up
        // the picture, gives (1, 0). The labels below rely on this side.
        const sb::Vec3 t = curve.TangentAt(curve.NearestDistance(p));
        return Unit({t.z, t.x});  // the tangent (x, -z) on the picture, turned a quarter
    };

    // Blasts under everything, then the path, then what stands on it.
    for (const BarrelLayout& barrel : layout.barrels) {
        map.FillCircle(frame.ToPixel(barrel.position), barrel.radius * scale, Faded(kMapBarrel, 40));
        map.Ring(frame.ToPixel(barrel.position), barrel.radius * scale, 2, Faded(kMapBarrel, 200));
    }
    if (!curve.Empty()) {
        // About two pixels a step, whatever the scale, so that bends look smooth.
        const float step = std::max(0.05f, 2 / scale);
        sb::Vec2 last = frame.ToPixel(curve.PointAt(0));
        // The test stands at the end so that the last stretch is drawn too. With length 1 and step
        // 0.3 the fourth step, 1.2, is cut back to 1, drawn, and ends the loop.
        for (float along = step;; along += step) {
            const sb::Vec2 next = frame.ToPixel(curve.PointAt(std::min(along, curve.Length())));
            map.Line(last, next, kPathWidth, scheme.path);
            last = next;
            if (along >= curve.Length()) break;
        }
    }
    if (!layout.path.empty()) map.Ring(frame.ToPixel(layout.path.front()), 8, 3, scheme.text);

    for (size_t i = 0; i < layout.checkpoints.size(); ++i) {
        const CheckpointLayout& c = layout.checkpoints[i];
        const sb::Vec2 at = frame.ToPixel(c.position), across = acrossAt(c.position);
        const Rgba colour = c.last ? kMapLastCheckpoint : kMapCheckpoint;
        DrawAcross(map, at, across, 16, colour, scheme.edge);
        // The last checkpoint shows no replay position.
        if (!c.last) map.Ring(frame.ToPixel(c.playerPosition), 4, 2, colour);
        // Checkpoint labels go to the left of the run and zone labels to the right, so the two do
        // not collide where a checkpoint and a zone share a place.
        Label(map, Add(at, across, -32), std::string("C").append(std::to_string(i + 1)), colour);
    }
    for (size_t i = 0; i < layout.jumpZones.size(); ++i) {
        const JumpZoneLayout& z = layout.jumpZones[i];
        const sb::Vec2 at = frame.ToPixel(z.position), across = acrossAt(z.position);
        DrawZone(map, at, frame.ToPixel(z.end), across, kMapJumpZone, scheme.edge);
        Label(map, Add(at, across, 38), std::string("J").append(std::to_string(i + 1)), kMapJumpZone);
    }
    for (size_t i = 0; i < layout.runZones.size(); ++i) {
        const RunZoneLayout& z = layout.runZones[i];
        const sb::Vec2 at = frame.ToPixel(z.position), across = acrossAt(z.position);
        DrawZone(map, at, frame.ToPixel(z.end), across, kMapRunZone, scheme.edge);
        Label(map, Add(at, across, 38), std::string("R").append(std::to_string(i + 1)), kMapRunZone);
    }
    // Where pieces overlap, the later group stays visible: enemies cover hostages, barrels and
    // breakables, and the boss covers them all.
    for (const BreakableLayout& b : layout.breakables)
        DrawBreakable(map, frame.ToPixel(b.position), b.kind, b.makeStatic, scheme.edge);
    for (const BarrelLayout& barrel : layout.barrels) DrawBarrel(map, frame.ToPixel(barrel.position), scheme.edge);
    for (const HostageLayout& h : layout.hostages) DrawHostage(map, frame.ToPixel(h.position));
    for (const EnemyLayout& e : layout.enemies) {
        DrawEnemy(map, frame.ToPixel(e.position), e.pose, scheme.edge);
        DrawThrowMarks(map, frame.ToPixel(e.position), e);
    }
    if (layout.bossPlacement) {
        // Yaw is in degrees: 0 gives (0, -1), up the picture and along the run, 90 gives right,
        // and 180 faces the coming player.
        const float yaw = layout.bossPlacement->yaw * 3.14159265f / 180;
        DrawBoss(map, frame.ToPixel(layout.bossPlacement->position), {sb::Sin(yaw), -sb::Cos(yaw)}, scheme.edge);
    }
    DrawLegend(map, scheme, scale);
    return map;
}

std::string MapFileName(int number) { return "level-" + TwoDigits(number) + ".png"; }

bool WriteLevelMaps(const std::vector<ListedLevel>& list, const std::string& folder, std::ostream& errors) {
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no failure.
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        errors << "stillblade-levels: cannot make the folder '" << folder << "': " << failed.message() << "\n";
        return false;
    }
    // One bad level does not stop the rest: the loop goes on and only the returned value remembers
    // it.
    bool good = true;
    for (const ListedLevel& level : list) {
        // A refused file is drawn as far as it goes, so that the designer sees what it places; it
        // still fails the maps.
        if (!level.facts.problems.empty()) {
            errors << "stillblade-levels: " << level.file << " is refused: " << level.facts.problems.front() << "\n";
            good = false;
        }
        const MapCanvas map = DrawLevelMap(level.layout, level.facts.number,
                                           level.facts.problems.empty() ? "" : level.facts.problems.front());
        // Fresh for each level, so a message cannot carry over from the one before.
        std::string error;
        const std::string file = (std::filesystem::path(folder) / MapFileName(level.facts.number)).string();
        if (!sb::WritePng(file, map.Width(), map.Height(), map.Pixels(), error)) {
            errors << "stillblade-levels: " << error << "\n";
            good = false;
        }
    }
    return good;
}
