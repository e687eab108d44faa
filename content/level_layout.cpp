/*
 * Derives the ground from a level's path and checks a layout against the rules it must keep to be
 * played. AddLayoutProblems builds a curve from the path, checks the path, the parts and the
 * checkpoints itself, then passes the layout on to the zone, opponent, blast and boss, and
 * dressing checks. All of them report through one sink, which LayoutProblems turns into lines of
 * text and CheckRules in level_files.cpp into places in a file. A path that gives no curve does
 * not stop the checks; those that measure along it are skipped or handed a null curve.
 */
#include "content/level_layout.h"

#include "content/blast_and_boss_layout_problems.h"
#include "content/dressing_layout_problems.h"
#include "content/layout_text.h"
#include "content/opponent_layout_problems.h"
#include "content/zone_layout_problems.h"
#include "platform/path/catmull_rom.h"
#include "platform/path/spline_curve.h"

using LayoutText::Number;
using LayoutText::PositionProblem;
using LayoutText::Text;

// Needs at least one path point, since front() of an empty vector is undefined. The ground is flat
// at the path's lowest height: points at heights 0, 2 and 5 put both corners at 0, and the margin
// widens x and z alone.
GroundTop GroundOf(const LevelLayout& layout) {
    sb::Vec3 low = layout.path.front(), high = layout.path.front();
    for (sb::Vec3 p : layout.path) {
        low = sb::Min(low, p);
        high = sb::Max(high, p);
    }
    return {{low.x - kGroundMargin, low.y, low.z - kGroundMargin},
            {high.x + kGroundMargin, low.y, high.z + kGroundMargin}};
}

std::vector<std::string> LayoutProblems(const LevelLayout& layout) {
    std::vector<std::string> problems;
    const std::string level = "level '" + (layout.name.empty() ? std::string("(unnamed)") : layout.name) + "'";
    AddLayoutProblems(layout, [&](const std::string& entry, const std::string& what) {
        problems.push_back(level + ", " + entry + ": " + what);
    });
    return problems;
}

void AddLayoutProblems(const LevelLayout& layout, const LayoutProblemSink& problem) {
    // Cleared when no curve can be built or trusted to measure by. A path that merely starts too
    // far from the origin is reported but leaves this set, as distances along it still mean
    // something.
    bool pathUsable = true;
    for (size_t i = 0; i < layout.path.size(); ++i) {
        if (const std::string why = PositionProblem(layout.path[i]); !why.empty()) {
            problem("path point " + std::to_string(i + 1), Text(layout.path[i]) + why);
            pathUsable = false;
        }
    }
    sb::SplineCurve curve;
    if (pathUsable) {
        std::vector<sb::CubicSegment> segments;
        sb::BuildCatmullRom(layout.path, segments);
        curve.Rebuild(segments);
        // Points that all coincide pass the loop above and are caught here. The branch that reads
        // front() is reached when the curve has something in it.
        if (curve.Empty()) {
            problem("path", std::to_string(layout.path.size()) +
                                " control points, fewer than 2 distinct ones: there is nowhere to run");
            pathUsable = false;
        } else if (const float away = sb::Length(layout.path.front()); away > kCheckpointReach) {
            // A fresh attempt places the player at the origin, and the first tap joins the path there.
            problem("path", "starts at " + Text(layout.path.front()) + ", " + Number(away) +
                                " units from the origin (at most " + Number(kCheckpointReach) +
                                "), where the player waits at the start of the level: the run would begin "
                                "wherever the path passes nearest");
        }
    }

    // A count below 1 is kept out of the comparison with the checkpoints further down, where the
    // cast to size_t would make -1 enormous. There, 3 parts with 2 checkpoints and no boss is a
    // problem.
    if (layout.segment < 1) problem("segment", std::to_string(layout.segment) + ": a level has at least 1 part");
    // The last checkpoint ends the level's run, and a replay starts from the one reached.
    if (layout.checkpoints.empty())
        problem("checkpoints", "the level has none: nothing would end its run or count its parts");
    // Without a boss, the checkpoints are the only way to finish the level's parts.
    else if (!layout.boss && layout.segment >= 1 && layout.checkpoints.size() < static_cast<size_t>(layout.segment))
        problem("segment", std::to_string(layout.segment) + " parts but " + std::to_string(layout.checkpoints.size()) +
                               " checkpoints: the level could never be completed");

    int lastCount = 0;
    for (size_t i = 0; i < layout.checkpoints.size(); ++i) {
        const CheckpointLayout& checkpoint = layout.checkpoints[i];
        const std::string entry = "checkpoint " + std::to_string(i + 1);
        // Counted ahead of the position checks, so a flagged checkpoint counts even if it is
        // misplaced.
        if (checkpoint.last) ++lastCount;
        const struct {
            sb::Vec3 at;
            const char* what;
            const char* consequence;
        } points[] = {
            {checkpoint.position, "position", "the player would never reach it"},
            {checkpoint.playerPosition, "player position", "a replay would not start on the path"},
        };
        // Starts false without a usable path, which skips the measurements along it below; the
        // positions themselves are still checked.
        bool onPath = pathUsable;
        for (const auto& point : points) {
            const std::string where = std::string(point.what) + " " + Text(point.at);
            if (const std::string why = PositionProblem(point.at); !why.empty()) {
                problem(entry, where + why);
                onPath = false;
                continue;
            }
            if (!pathUsable) continue;
            // NearestDistance gives how far along the curve the closest point lies and PointAt
            // turns that into a position, so `away` is the gap between the two.
            const float away = sb::Distance(point.at, curve.PointAt(curve.NearestDistance(point.at)));
            if (away > kCheckpointReach) {
                problem(entry, where + " lies " + Number(away) + " units from the path (at most " +
                                   Number(kCheckpointReach) + "): " + point.consequence);
                onPath = false;
            }
        }
        // Height and clearance make sense for a checkpoint whose two points both lie near the
        // path; one that failed has been reported already.
        if (!onPath) continue;

        const float gateAt = curve.NearestDistance(checkpoint.position);
        // Measured upwards from the path: a gate at height 5 over a path at height 1 rises 4, and
        // one below the path gives a negative rise.
        const float rise = checkpoint.position.y - curve.PointAt(gateAt).y;
        if (rise > kCheckpointRise)
            problem(entry, "position " + Text(checkpoint.position) + " stands " + Number(rise) +
                               " units above the path (at most " + Number(kCheckpointRise) +
                               "): the player would run beneath its trigger");
        // The last checkpoint ends the level, so no replay has to get past it.
        const float ahead = curve.NearestDistance(checkpoint.playerPosition) - gateAt;
        // Both distances run along the path, so a gate at 40 with a player at 43 gives 3 ahead. A
        // player at 38 gives -2, behind the gate, and is reported in the same way as one too
        // close.
        if (!checkpoint.last && ahead < kReplayClearance)
            problem(entry, "player position " + Text(checkpoint.playerPosition) + " lies " + Number(ahead) +
                               " units along the path from the checkpoint (at least " + Number(kReplayClearance) +
                               " ahead of it): a replay would run through it and count its part again");
    }
    if (lastCount > 1) problem("checkpoints", std::to_string(lastCount) + " are flagged last; one ends the last part");

    // A null curve tells these checks that there is no path to measure against. The opponents'
    // check is given no curve at all.
    AddZoneProblems(layout, pathUsable ? &curve : nullptr, problem);
    AddOpponentProblems(layout, problem);
    AddBlastAndBossProblems(layout, pathUsable ? &curve : nullptr, problem);
    AddDressingProblems(layout, pathUsable ? &curve : nullptr, problem);
}
