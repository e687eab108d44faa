/*
 * Checks a level's jump and run zones and reports what would go wrong in play, one message per
 * finding, through the caller's sink. Each zone's own values are checked as it is copied into a
 * Placed record; the records are then set against the path, and last compared with the checkpoints
 * and with one another. The order matters, because the comparisons read the path distances that
 * PlaceOnPath stores and skip zones it did not accept. Without a path, only the checks of values
 * and points run.
 */
#include "content/zone_layout_problems.h"

#include <cmath>
#include <vector>

#include "content/layout_text.h"
#include "content/player_prefab.h"
#include "player/zone_moves.h"

using LayoutText::Exact;
using LayoutText::Number;
using LayoutText::PositionProblem;
using LayoutText::Text;

namespace {

// A zone as the checks of where it stands see it, jump or run.
struct Placed {
    // Opens the zone's messages, as in "jump zone 1", and names it in those about other zones.
    std::string entry;
    sb::Vec3 position, end;
    // Turns on the check of the end's height against the ground, which run zones skip.
    bool jump;
    // Game seconds its own move lasts at least, once it has started.
    float move = 0;
    sb::Vec2 followOffset{};
    // True only once PlaceOnPath has accepted both the position and the end; until then `at` and
    // `joinsAt` must not be relied on.
    bool onPath = false;
    // Along the path: where the trigger stands and where `end` joins it.
    float at = 0, joinsAt = 0;
};

bool Finite(float v) { return std::isfinite(v); }

// The least game time a run's move lasts: from where the runner leaves the trigger to `end`.
float RunMove(const RunZoneLayout& zone) {
    // This runs before the zone's values have been reported on, so unusable input gives 0 here
    // instead of a division by zero or a NaN that would spread into the later sums.
    const float speed = zone.settings.runSpeed;
    if (!Finite(speed) || speed <= 0 || !PositionProblem(zone.position).empty() || !PositionProblem(zone.end).empty())
        return 0;
    // The trigger's reach comes off because the runner may leave it that much nearer the end. An
    // end within the reach gives 0, never a negative time.
    return std::fmax(0.0f, sb::Distance(zone.position, zone.end) - kZoneTriggerReach) / speed;
}

void AimProblems(const std::string& entry, float start, float end, float duration, const LayoutProblemSink& problem) {
    // The finite tests are needed beside the range: a NaN is neither below 0 nor above the limit,
    // so it would slip through. A duration of exactly 0 is accepted.
    if (!Finite(start) || !Finite(end) || !Finite(duration) || duration < 0 || duration > kLongestZoneMove)
        problem(entry, "aim sweep from " + Number(start) + " to " + Number(end) + " degrees over " + Number(duration) +
                           " s: its angles are numbers and it lasts from 0 to " + Number(kLongestZoneMove) +
                           " s of game time");
}

void FollowProblems(const std::string& entry, sb::Vec2 offset, const LayoutProblemSink& problem) {
    // The offset borrows the rules for positions by taking z = 0. PositionProblem returns an empty
    // string for a usable point, and otherwise the reason that ends the message.
    const sb::Vec3 shift{offset.x, offset.y, 0};
    if (const std::string why = PositionProblem(shift); !why.empty())
        problem(entry, "follow offset " + Text(shift) + why);
}

void JumpValueProblems(const std::string& entry, const JumpSettings& jump, const LayoutProblemSink& problem) {
    // The tests here don't depend on each other, so one jump can give several messages.
    if (!Finite(jump.jumpPower) || jump.jumpPower < kLowestJump)
        problem(entry, "height " + Number(jump.jumpPower) + ": at least " + Number(kLowestJump) +
                           ", or the arc would skim the ground and the player land before it is over");
    if (!Finite(jump.jumpDuration) || jump.jumpDuration < kShortestJump || jump.jumpDuration > kLongestZoneMove)
        problem(entry, "duration " + Number(jump.jumpDuration) + " s: a jump lasts from " + Number(kShortestJump) +
                           " to " + Number(kLongestZoneMove) + " s of game time");
    // Turns in either direction pass, and so does no spin: -720 leaves a remainder of zero, while
    // 540 leaves 180 and is reported.
    if (!Finite(jump.rotateAmount) || std::fmod(jump.rotateAmount, 360.0f) != 0)
        problem(entry, "spin " + Number(jump.rotateAmount) +
                           " degrees: not a whole number of turns, the player would land turned");
    AimProblems(entry, jump.aimRotationStart, jump.aimRotationEnd, jump.aimRotationDuration, problem);
    FollowProblems(entry, jump.followTargetOffset, problem);
}

void RunValueProblems(const std::string& entry, const RunZoneLayout& zone, const LayoutProblemSink& problem) {
    const RunSettings& run = zone.settings;
    // An enum can hold a number that none of its names has, so the pose is compared as an integer.
    // The range relies on Run being the first value and LookUp the last; a pose added after LookUp
    // needs both this bound and the message changed.
    const int pose = static_cast<int>(run.runType);
    if (pose < static_cast<int>(RunType::Run) || pose > static_cast<int>(RunType::LookUp))
        problem(entry, "pose " + std::to_string(pose) + " is not a run pose (0 run, 1 slide, 2 look down, 3 look up)");
    // Speed is tested first because the branches below divide by it, and the points next because
    // their distance means nothing if either is unusable.
    if (!Finite(run.runSpeed) || run.runSpeed <= 0) {
        problem(entry, "speed " + Number(run.runSpeed) + ": a run moves at more than 0 units a second");
    } else if (PositionProblem(zone.position).empty() && PositionProblem(zone.end).empty()) {
        const float length = sb::Distance(zone.position, zone.end);
        // The upper limit takes the full distance and the lower one RunMove's shorter distance, so
        // each is tested against the estimate more likely to break it.
        if (length / run.runSpeed > kLongestZoneMove)
            problem(entry, "speed " + Number(run.runSpeed) + ": the move of " + Number(length) +
                               " units to its end would last " + Number(length / run.runSpeed) +
                               " s of game time (at most " + Number(kLongestZoneMove) + ")");
        else if (RunMove(zone) < kShortestRun)
            problem(entry,
                    "speed " + Number(run.runSpeed) + ": the move to its end would last " + Number(RunMove(zone)) +
                        " s of game time from where the runner leaves its trigger (at least " + Number(kShortestRun) +
                        "): its hands would come on, and a slide's slow motion begin, after it has ended");
    }
    AimProblems(entry, run.aimRotationStart, run.aimRotationEnd, run.aimRotationDuration, problem);
    FollowProblems(entry, run.followTargetOffset, problem);
}

// Where the zone and its end stand against the path and, for a jump, the ground.
void PlaceOnPath(Placed& zone, const sb::SplineCurve& path, float groundTop, const LayoutProblemSink& problem) {
    // NearestDistance gives a distance along the curve and PointAt turns it back into a point, so
    // `away` is the straight gap between the zone and its closest place on the path.
    const float at = path.NearestDistance(zone.position);
    const float away = sb::Distance(zone.position, path.PointAt(at));
    bool usable = true;
    if (away > kZoneReach) {
        problem(zone.entry, "position " + Text(zone.position) + " lies " + Number(away) +
                                " units from the path (at most " + Number(kZoneReach) +
                                "): the player would never touch it");
        // Only distance rules the zone out here. One that stands too high is reported too, but
        // stays usable, so its end and its neighbours are still checked.
        usable = false;
    } else if (const float rise = zone.position.y - path.PointAt(at).y; rise > kCheckpointRise) {
        problem(zone.entry, "position " + Text(zone.position) + " stands " + Number(rise) +
                                " units above the path (at most " + Number(kCheckpointRise) +
                                "): the player would run beneath its trigger");
    }
    const float joinsAt = path.NearestDistance(zone.end);
    const float endAway = sb::Distance(zone.end, path.PointAt(joinsAt));
    if (endAway > kZoneReach) {
        problem(zone.entry, "end " + Text(zone.end) + " lies " + Number(endAway) + " units from the path (at most " +
                                Number(kZoneReach) + "): the player could not rejoin the path from it");
        usable = false;
    } else if (usable && joinsAt < at) {
        // The order along the path is compared only while the zone is usable, as `at` means little
        // for one far from the path. A zone at 40 whose end joins at 37 is reported as 3 units
        // before it.
        problem(zone.entry, "end " + Text(zone.end) + " lies behind the zone: it joins the path " +
                                Number(at - joinsAt) + " units before it (at least " + Number(kZoneClearance) +
                                " ahead of it), and the player would come back behind its trigger and start it again");
        usable = false;
    } else if (usable && joinsAt - at < kZoneClearance) {
        problem(zone.entry,
                "end " + Text(zone.end) + " joins the path " + Number(joinsAt - at) +
                    " units past the zone (at least " + Number(kZoneClearance) +
                    " ahead of it): the player would come back behind or into its trigger and start it again");
        usable = false;
    }
    // The ground is one flat box reaching well beyond the path, so a jump's end near the path has
    // ground under it exactly when it stands at the ground's height.
    if (const float rise = zone.end.y - groundTop; zone.jump && rise > kLandingTolerance)
        problem(zone.entry, "end " + Text(zone.end) + " stands " + Exact(rise) + " units above the ground's top at " +
                                Exact(groundTop) + " (at most " + Exact(kLandingTolerance) +
                                "): there is no ground under it, and the player would never land");
    else if (zone.jump && -rise > kLandingTolerance)
        problem(zone.entry, "end " + Text(zone.end) + " lies " + Exact(-rise) + " units below the ground's top at " +
                                Exact(groundTop) + " (at most " + Exact(kLandingTolerance) +
                                "): the player would come down inside the ground");
    // A wrong landing height doesn't clear `usable`, so such a jump still takes part in the
    // comparisons with checkpoints and other zones.
    zone.onPath = usable;
    zone.at = at;
    zone.joinsAt = joinsAt;
}

}  // namespace

// `path` may be null. Nothing is returned: the findings reach the caller only through `problem`.
void AddZoneProblems(const LevelLayout& layout, const sb::SplineCurve* path, const LayoutProblemSink& problem) {
    // Filled completely before any comparison. The later loops tell zones apart by address, so the
    // vector must not grow once they begin.
    std::vector<Placed> zones;
    for (size_t i = 0; i < layout.jumpZones.size(); ++i) {
        const JumpZoneLayout& zone = layout.jumpZones[i];
        const float duration = zone.settings.jumpDuration;
        // Messages count zones from 1. A duration that is not finite becomes 0 to keep the later
        // sums finite, and JumpValueProblems reports it.
        zones.push_back({"jump zone " + std::to_string(i + 1), zone.position, zone.end, true,
                         Finite(duration) ? duration : 0, zone.settings.followTargetOffset});
        JumpValueProblems(zones.back().entry, zone.settings, problem);
    }
    for (size_t i = 0; i < layout.runZones.size(); ++i) {
        const RunZoneLayout& zone = layout.runZones[i];
        zones.push_back({"run zone " + std::to_string(i + 1), zone.position, zone.end, false, RunMove(zone),
                         zone.settings.followTargetOffset});
        RunValueProblems(zones.back().entry, zone, problem);
    }

    // GroundOf is not called for a layout with an empty path; 0 takes its place.
    const float groundTop = layout.path.empty() ? 0 : GroundOf(layout).low.y;
    for (Placed& zone : zones) {
        bool finite = true;
        // Both points are tested before deciding, so a zone with two bad points gets two messages.
        // It then skips PlaceOnPath, keeps `onPath` false and drops out of the comparisons.
        for (const auto& [point, what] : {std::pair{zone.position, "position "}, std::pair{zone.end, "end "}}) {
            if (const std::string why = PositionProblem(point); !why.empty()) {
                problem(zone.entry, what + Text(point) + why);
                finite = false;
            }
        }
        if (finite && path) PlaceOnPath(zone, *path, groundTop, problem);
    }
    if (!path) return;

    // Between a zone and where its end joins the path the player is off the path: a checkpoint
    // there is never reached, and another zone there would start in the middle of this one's move.
    for (const Placed& zone : zones) {
        if (!zone.onPath) continue;
        for (size_t c = 0; c < layout.checkpoints.size(); ++c) {
            const sb::Vec3 gate = layout.checkpoints[c].position;
            // A gate with an unusable position has no place along the path to compare.
            if (!PositionProblem(gate).empty()) continue;
            const float gateAt = path->NearestDistance(gate);
            if (sb::Distance(gate, path->PointAt(gateAt)) > kCheckpointReach) continue;  // never reached anyway
            // Both bounds are exclusive. For a zone at 30 that joins at 45, a gate at 38 is
            // reported and one at 45 is not, since the player is back on the path there.
            if (gateAt > zone.at && gateAt < zone.joinsAt)
                problem(zone.entry, "checkpoint " + std::to_string(c + 1) +
                                        " lies between the zone and where its end joins the path: the player would "
                                        "pass it off the path and never reach it");
        }
        for (const Placed& other : zones) {
            if (&other == &zone || !other.onPath) continue;
            // Here both bounds are inclusive: a zone standing exactly where the other's end joins
            // counts as inside. Two zones at the same distance lie in each other's span, so each
            // gets a message.
            if (other.at <= zone.at && zone.at <= other.joinsAt)
                problem(zone.entry, "lies between " + other.entry +
                                        " and where its end joins the path: it would start in the middle of that "
                                        "zone's move");
        }
    }

    // After a zone the player runs on along the path, so a zone ahead starts that much later; it
    // must wait for the earlier zone's own waits, and for its follow point to glide back into place
    // (the time scale is back at 1 then, so that glide's real time is game time).
    const float runner = PlayerSetup{}.runSpeed;
    // Each zone is held against all those beyond its end, not just the nearest, because its waits
    // can outlast a short zone that follows.
    for (const Placed& zone : zones) {
        if (!zone.onPath) continue;
        for (const Placed& next : zones) {
            // A zone at or before the joining point either lies in this one's span, which the loop
            // above reports, or is behind it.
            if (!next.onPath || next.at <= zone.joinsAt) continue;
            // Counted from the start of the earlier zone: its own move, then the run from the
            // joining point. A move of 1.5 s and 6 units more at a speed of 6 would give 2.5 s.
            const float starts = zone.move + (next.at - zone.joinsAt) / runner;
            // Counted from the end of the earlier move to the near edge of the next trigger, hence
            // without `move` and less the reach. It is negative if that trigger already covers the
            // joining point, which still counts as too early.
            const float entered = (next.at - kZoneTriggerReach - zone.joinsAt) / runner;
            if (starts < kZoneWaits)
                problem(next.entry, "starts " + Number(starts) + " s of game time after " + zone.entry +
                                        " does (at least " + Number(kZoneWaits) +
                                        "): that zone would still switch the hands off, and a run zone the pose back "
                                        "to running, in the middle of this one");
            else if (zone.followOffset != sb::Vec2{} && entered < ZoneMoves::kFollowShiftBack)
                problem(next.entry, "is entered " + Number(entered) + " s after " + zone.entry + " ends (at least " +
                                        Number(ZoneMoves::kFollowShiftBack) +
                                        "): that zone's follow point would still be gliding back, and would stay "
                                        "shifted");
        }
    }
}
