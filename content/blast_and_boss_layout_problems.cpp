/*
 * Checks the barrels, breakables and boss of a level layout and reports each fault as an entry
 * name with a sentence saying what is wrong. AddBlastAndBossProblems runs four independent passes
 * that only read the layout and send their findings to the same sink. Most checks carry on after a
 * fault, so one entry can be reported several times; the boss pass stops early where its later
 * checks would have nothing sound to work on. Entry numbers start at 1, while the vectors are
 * indexed from 0.
 */
#include "content/blast_and_boss_layout_problems.h"

#include <cmath>
#include <string>

#include "content/layout_text.h"

using LayoutText::Number;
using LayoutText::PositionProblem;
using LayoutText::Text;

namespace {

// The farthest the boss throws at the player: its weapon's reach.
constexpr float kBossThrowReach = 10;

bool Finite(float v) { return std::isfinite(v); }

// The nearest a zone's straight move from its position to its end comes to `at`.
float NearestOnMove(sb::Vec3 from, sb::Vec3 to, sb::Vec3 at) {
    const sb::Vec3 along = to - from;
    const float length2 = sb::Dot(along, along);
    // Projects `at` onto the move and clamps the result to its two ends. For a move from z 0 to z
    // 20 and a point at x 3, z 25, the raw value 500 / 400 = 1.25 becomes 1, so the distance is
    // taken from the end: about 5.83. A move of zero length keeps t at 0, which avoids dividing by
    // zero and measures from the start.
    const float t = length2 > 0 ? std::fmin(1.0f, std::fmax(0.0f, sb::Dot(at - from, along) / length2)) : 0;
    return sb::Distance(from + along * t, at);
}

void BarrelProblems(const LevelLayout& layout, const LayoutProblemSink& problem) {
    for (size_t i = 0; i < layout.barrels.size(); ++i) {
        const BarrelLayout& barrel = layout.barrels[i];
        const std::string entry = "barrel " + std::to_string(i + 1);
        if (const std::string why = PositionProblem(barrel.position); !why.empty())
            problem(entry, "position " + Text(barrel.position) + why);
        // Finite has to be asked as well, because NaN compares false with everything and would
        // pass the range test alone.
        if (!Finite(barrel.radius) || barrel.radius <= 0)
            problem(entry, "radius " + Number(barrel.radius) + ": a blast reaches more than 0 units");
        if (!Finite(barrel.forceMul) || barrel.forceMul < 0)
            problem(entry, "force " + Number(barrel.forceMul) + ": a blast pushes with 0 or more");
    }
}

void BreakableProblems(const LevelLayout& layout, const LayoutProblemSink& problem) {
    for (size_t i = 0; i < layout.breakables.size(); ++i) {
        const BreakableLayout& breakable = layout.breakables[i];
        const std::string entry = "breakable " + std::to_string(i + 1);
        if (const std::string why = PositionProblem(breakable.position); !why.empty())
            problem(entry, "position " + Text(breakable.position) + why);
        // An enum read from data can hold a value that names no enumerator, so the kind is
        // compared and printed as a plain integer.
        const int kind = static_cast<int>(breakable.kind);
        if (kind != static_cast<int>(BreakableKind::Crate) && kind != static_cast<int>(BreakableKind::Stack))
            problem(entry, "kind " + std::to_string(kind) + " is not a breakable (0 crate, 1 stack)");
    }
}

void BossProblems(const LevelLayout& layout, const LayoutProblemSink& problem) {
    // The flag and the placement must agree. A flag without a placement ends the pass, since there
    // is no boss to examine; a placement without the flag is reported below and still checked in
    // full. A level with neither has no boss problems.
    if (layout.boss && !layout.bossPlacement) {
        problem("boss", "the level is a boss level but places no boss: nothing could fall to complete it");
        return;
    }
    if (!layout.bossPlacement) return;
    const BossLayout& boss = *layout.bossPlacement;
    if (!layout.boss) {
        problem("boss", "placed on a level that is not a boss level: the HUD would show no health bar for it");
    }
    // The reach test below measures from this position, so with a bad one it would only add a
    // misleading second report.
    if (const std::string why = PositionProblem(boss.position); !why.empty()) {
        problem("boss", "position " + Text(boss.position) + why);
        return;
    }
    if (!Finite(boss.yaw)) problem("boss", "facing " + Number(boss.yaw) + " degrees is not a number");
    if (!Finite(boss.fireDelay) || boss.fireDelay < 0 || boss.fireDelay > kLongestZoneMove)
        problem("boss", "throw delay " + Number(boss.fireDelay) + " s: from 0 to " + Number(kLongestZoneMove) +
                            " s of game time, within a slow-motion move");
    // The boss throws only while slow motion runs, so some zone's move must bring the player within
    // its reach.
    float nearest = INFINITY;
    // Zones with a bad position at either end are skipped, so they cannot distort the minimum. One
    // move within reach is enough, whether it belongs to a jump zone or a run zone.
    auto consider = [&](sb::Vec3 from, sb::Vec3 to) {
        if (PositionProblem(from).empty() && PositionProblem(to).empty())
            nearest = std::fmin(nearest, NearestOnMove(from, to, boss.position));
    };
    for (const JumpZoneLayout& zone : layout.jumpZones) consider(zone.position, zone.end);
    for (const RunZoneLayout& zone : layout.runZones) consider(zone.position, zone.end);
    // If no usable zone was found, nearest is still infinity and the boss is reported. A distance
    // of exactly 10 passes.
    if (!(nearest <= kBossThrowReach))
        problem("boss", "position " + Text(boss.position) + " lies " + Number(nearest) +
                            " units from the nearest zone's move (at most " + Number(kBossThrowReach) +
                            "): it would never throw at the player");
}

// A level means its barrels to be shot, so no hostage may die in their blast.
void SparedHostageProblems(const LevelLayout& layout, const LayoutProblemSink& problem) {
    for (size_t b = 0; b < layout.barrels.size(); ++b) {
        const BarrelLayout& barrel = layout.barrels[b];
        for (size_t h = 0; h < layout.hostages.size(); ++h) {
            const float away = sb::Distance(barrel.position, layout.hostages[h].position);
            // The edge counts as inside: with a radius of 4, a hostage exactly 4 units away is
            // reported. Each barrel and hostage pair gets its own report, so a hostage near two
            // barrels appears twice.
            if (away <= barrel.radius)
                problem("barrel " + std::to_string(b + 1),
                        "hostage " + std::to_string(h + 1) + " stands " + Number(away) +
                            " units from it, within its radius of " + Number(barrel.radius) +
                            ": shooting it would kill the hostage and fail the level");
        }
    }
}

}  // namespace

// The order of the passes decides only the order of the reports: barrels, breakables, boss, then
// hostages. A layout with no faults never calls the sink.
void AddBlastAndBossProblems(const LevelLayout& layout, const sb::SplineCurve* /*path*/,
                             const LayoutProblemSink& problem) {
    BarrelProblems(layout, problem);
    BreakableProblems(layout, problem);
    BossProblems(layout, problem);
    SparedHostageProblems(layout, problem);
}
