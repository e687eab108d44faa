/*
 * Checks where a layout's enemies and hostages stand and hands each problem to the caller's sink,
 * enemies first, in list order. Both pass the same test of position and depth; enemies that pass
 * are then measured against the straight line from each zone's position to its end. An entry
 * yields at most one problem.
 */
#include "content/opponent_layout_problems.h"

#include <algorithm>
#include <string>

#include "content/layout_text.h"

using LayoutText::Number;
using LayoutText::PositionProblem;
using LayoutText::Text;

namespace {

// How far `p` lies from the straight stretch from `a` to `b`.
float DistanceToStretch(sb::Vec3 p, sb::Vec3 a, sb::Vec3 b) {
    const sb::Vec3 ab = b - a;
    const float length2 = sb::SqrLength(ab);
    // Clamping measures a point past either end to that end: from (0,0,0) to (0,0,10), the point
    // (3,0,14) gives 1.4, held to 1, so 5 units. A stretch of no length would divide by zero, so
    // it counts as the point `a`.
    const float t = length2 > 0 ? std::clamp(sb::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return sb::Distance(p, a + ab * t);
}

// Where a character's feet may stand: a position that can be used, not buried in the ground.
bool Placeable(const LevelLayout& layout, const std::string& entry, sb::Vec3 at, const LayoutProblemSink& problem) {
    if (const std::string why = PositionProblem(at); !why.empty()) {
        problem(entry, "position " + Text(at) + why);
        return false;
    }
    // GroundOf needs at least one path point, so without a path the depth goes unchecked.
    if (layout.path.empty()) return true;
    const float ground = GroundOf(layout).low.y;
    if (at.y < ground - kBuriedDepth) {
        problem(entry, "position " + Text(at) + " stands " + Number(ground - at.y) +
                           " units below the ground's top (at most " + Number(kBuriedDepth) +
                           "): its body would be buried out of every blade's reach");
        return false;
    }
    return true;
}

}  // namespace

void AddOpponentProblems(const LevelLayout& layout, const LayoutProblemSink& problem) {
    for (size_t i = 0; i < layout.enemies.size(); ++i) {
        const EnemyLayout& enemy = layout.enemies[i];
        const std::string entry = "enemy " + std::to_string(i + 1);
        if (!Placeable(layout, entry, enemy.position, problem)) continue;
        // Below 0 means no zone measured yet; a real distance is never negative.
        float nearest = -1;
        auto consider = [&](sb::Vec3 from, sb::Vec3 to) {
            if (!PositionProblem(from).empty() || !PositionProblem(to).empty()) return;
            const float away = DistanceToStretch(enemy.position, from, to);
            if (nearest < 0 || away < nearest) nearest = away;
        };
        for (const JumpZoneLayout& zone : layout.jumpZones) consider(zone.position, zone.end);
        for (const RunZoneLayout& zone : layout.runZones) consider(zone.position, zone.end);
        if (nearest < 0)
            problem(entry, "position " + Text(enemy.position) +
                               ": the level has no zone, so no slow motion or aim line ever reaches it");
        else if (nearest > kAimReach)
            problem(entry, "position " + Text(enemy.position) + " lies " + Number(nearest) +
                               " units from the nearest zone's move (at most " + Number(kAimReach) +
                               "): out of every aim line's reach, it could never be hit or start its throw");
    }
    // Hostages have no reach limit, so the result is not needed.
    for (size_t i = 0; i < layout.hostages.size(); ++i)
        Placeable(layout, "hostage " + std::to_string(i + 1), layout.hostages[i].position, problem);
}
