// The jump and run zones of a level layout: a zone the player could not use, or that would break
// the run, is refused with a line that names it; a usable one is built as its layout says, with
// the zones' own defaults where the layout says nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/level_prefab.h"
#include "platform/core/log.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/tween/ease.h"
#include "player/do_jump.h"
#include "player/no_jump.h"
#include "refused_layout.h"
#include "support/non_finite.h"

namespace {

// A straight path of 30 units: a jump from 4 to 11, the first checkpoint at 15, a run from 20 to 26
// and the last checkpoint at the end.
LevelLayout WithZones() {
    // The sound layout that the tests start from. Its spacing matters to the cases below: the jump
    // rejoins the path at 11, short of the checkpoint at 15, and the run starts at 20, beyond it.
    // Settings are left out, so the defaults apply. Moving a number here changes the distances and
    // times quoted in the expected messages.
    return {.name = "zones",
            .path = {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}},
            .segment = 2,
            .checkpoints = {{{0, 0, 15}, {0, 0, 17}}, {{0, 0, 30}, {0, 0, 30}, true}},
            .jumpZones = {{.position = {0, 0, 4}, .end = {0, 0, 11}}},
            .runZones = {{.position = {0, 0, 20}, .end = {0, 0, 26}}}};
}

// Returns a reference, so a case changes the layout itself and not a copy. The layout must already
// hold at least one jump zone; the messages count from one, so this is their "jump zone 1".
JumpZoneLayout& JumpZone(LevelLayout& l) { return l.jumpZones[0]; }
RunZoneLayout& RunZone(LevelLayout& l) { return l.runZones[0]; }

}  // namespace

// Each row makes its change to a fresh sound layout and names the text its refusal must carry.
// Many rows give just a part of the line, without the level's name at the front or the explanation
// at the end.
TEST(ZoneLayouts, ZonesThatCannotBeUsedAreRefusedWithTheZoneAndTheProblemNamed) {
    const struct {
        const char* what;
        // A function rather than a value, since some cases change several fields or add a zone.
        std::function<void(LevelLayout&)> spoil;
        const char* message;
    } cases[] = {
        {"a jump zone off the path",
         [](LevelLayout& l) {
             // The path runs along x = 0 here, so x = 10 is the 10.0 units of the message, against
             // a limit of 3.0.
             JumpZone(l).position = {10, 0, 4};
         },
         "level 'zones', jump zone 1: position (10, 0, 4) lies 10.0 units from the path (at most 3.0): the player "
         "would never touch it"},
        {"a run zone above the path",
         [](LevelLayout& l) {
             // The path lies at height 0, so y is the height above it: 2.5 against a limit of 1.0.
             RunZone(l).position = {0, 2.5f, 20};
         },
         "level 'zones', run zone 1: position (0, 2.5, 20) stands 2.5 units above the path (at most 1.0): the player "
         "would run beneath its trigger"},
        {"a zone's position not a number", [](LevelLayout& l) { JumpZone(l).position.x = kNan; },
         "jump zone 1: position (nan, 0, 4) is not a finite position"},
        {"an end beyond the level's space", [](LevelLayout& l) { RunZone(l).end.z = 3e38f; },
         "run zone 1: end (0, 0, 3e+38) lies outside the level's space"},
        {"an end the player cannot rejoin the path from",
         [](LevelLayout& l) {
             // Only x leaves the path. The end still lies at z = 11, ahead of the zone, so the
             // case is about the sideways distance alone.
             JumpZone(l).end = {9, 0, 11};
         },
         "jump zone 1: end (9, 0, 11) lies 9.0 units from the path (at most 3.0): the player could not rejoin the "
         "path from it"},
        {"an end behind its zone",
         [](LevelLayout& l) {
             // The zone is at 20, so an end at 18 joins the path 2.0 units before it, where at
             // least 2.0 units ahead are required.
             RunZone(l).end = {0, 0, 18};
         },
         "run zone 1: end (0, 0, 18) lies behind the zone: it joins the path 2.0 units before it (at least 2.0 ahead "
         "of it), and the player would come back behind its trigger and start it again"},
        {"an end inside its zone's trigger",
         [](LevelLayout& l) {
             // From 4 to 5 is 1.0 unit ahead, half of what is required. The 0.5 sideways is well
             // within the 3.0 allowed, so it is not what spoils the end.
             JumpZone(l).end = {0.5f, 0, 5};
         },
         "jump zone 1: end (0.5, 0, 5) joins the path 1.0 units past the zone"},
        {"a jump's end with no ground under it", [](LevelLayout& l) { JumpZone(l).end.y = 1.5f; },
         "jump zone 1: end (0, 1.5, 11) stands 1.5 units above the ground's top at 0 (at most 0.0005): there is no "
         "ground under it, and the player would never land"},
        {"a jump's end a hair above the ground", [](LevelLayout& l) { JumpZone(l).end.y = 0.01f; },
         "jump zone 1: end (0, 0.01, 11) stands 0.01 units above the ground's top"},
        {"a jump's end inside the ground", [](LevelLayout& l) { JumpZone(l).end.y = -0.5f; },
         "jump zone 1: end (0, -0.5, 11) lies 0.5 units below the ground's top at 0 (at most 0.0005): the player "
         "would come down inside the ground"},
        {"a jump that skims the ground", [](LevelLayout& l) { JumpZone(l).settings.jumpPower = 0.2f; },
         "jump zone 1: height 0.2: at least 0.5, or the arc would skim the ground and the player land before it is "
         "over"},
        {"a height not a number", [](LevelLayout& l) { JumpZone(l).settings.jumpPower = kNan; },
         "jump zone 1: height nan: at least"},
        {"a jump of no time", [](LevelLayout& l) { JumpZone(l).settings.jumpDuration = 0; },
         "jump zone 1: duration 0.0 s: a jump lasts from 0.5 to 10.0 s of game time"},
        {"an endless jump", [](LevelLayout& l) { JumpZone(l).settings.jumpDuration = kInfinity; },
         "jump zone 1: duration inf s"},
        {"a spin of a quarter turn", [](LevelLayout& l) { JumpZone(l).settings.rotateAmount = 90; },
         "jump zone 1: spin 90.0 degrees: not a whole number of turns, the player would land turned"},
        {"an aim sweep back in time", [](LevelLayout& l) { JumpZone(l).settings.aimRotationDuration = -1; },
         "jump zone 1: aim sweep from 0.0 to 0.0 degrees over -1.0 s: its angles are numbers and it lasts from 0 to "
         "10.0 s of game time"},
        {"an aim angle not a number", [](LevelLayout& l) { RunZone(l).settings.aimRotationEnd = kNan; },
         "run zone 1: aim sweep from 0.0 to nan degrees"},
        {"a follow offset not a number", [](LevelLayout& l) { JumpZone(l).settings.followTargetOffset.x = kInfinity; },
         "jump zone 1: follow offset (inf, 0, 0) is not a finite position"},
        {"a run standing still", [](LevelLayout& l) { RunZone(l).settings.runSpeed = 0; },
         "run zone 1: speed 0.0: a run moves at more than 0 units a second"},
        {"a run backwards", [](LevelLayout& l) { RunZone(l).settings.runSpeed = -7; },
         "run zone 1: speed -7.0: a run moves"},
        {"a speed not a number", [](LevelLayout& l) { RunZone(l).settings.runSpeed = kNan; },
         "run zone 1: speed nan: a run moves"},
        {"a crawl", [](LevelLayout& l) { RunZone(l).settings.runSpeed = 0.5f; },
         "run zone 1: speed 0.5: the move of 6.0 units to its end would last 12.0 s of game time (at most 10.0)"},
        {"not a pose", [](LevelLayout& l) { RunZone(l).settings.runType = static_cast<RunType>(9); },
         "run zone 1: pose 9 is not a run pose"},
        {"a run over before its hands come on", [](LevelLayout& l) { RunZone(l).settings.runSpeed = 30; },
         "run zone 1: speed 30.0: the move to its end would last 0.2 s of game time from where the runner leaves its "
         "trigger (at least 0.3): its hands would come on, and a slide's slow motion begin, after it has ended"},
        {"a jump armed before the last run's waits are over",
         [](LevelLayout& l) {
             // Appended, so it becomes jump zone 2. Its own move is long enough, 2.0 units from
             // 27.5 to 29.5, and ends short of the checkpoint at 30; what is wrong is how soon it
             // follows the run zone that starts at 20.
             l.jumpZones.push_back({.position = {0, 0, 27.5f}, .end = {0, 0, 29.5f}});
         },
         "jump zone 2: starts 0.9 s of game time after run zone 1 does (at least 2.0): that zone would still switch "
         "the hands off, and a run zone the pose back to running, in the middle of this one"},
        {"a run started before a short jump's waits are over",
         [](LevelLayout& l) { JumpZone(l).settings.jumpDuration = 0.5f; },
         "run zone 1: starts 1.8 s of game time after jump zone 1 does (at least 2.0)"},
        {"a zone entered while the last one's follow point glides back",
         [](LevelLayout& l) {
             // The offset gives the jump's follow point something to glide back from.
             JumpZone(l).settings.followTargetOffset = {0.5f, 0.5f};
             // Starts 1.5 units past the jump's end at 11 and ends at 14.5, before the checkpoint
             // at 15. The low speed of 3 makes a move of just 2.0 units last about 0.7 s, so that
             // it is not over too soon.
             RunZone(l) = {.position = {0, 0, 12.5f}, .end = {0, 0, 14.5f}, .settings = {.runSpeed = 3}};
         },
         "run zone 1: is entered 0.1 s after jump zone 1 ends (at least 0.8): that zone's follow point would still be "
         "gliding back, and would stay shifted"},
        {"a checkpoint passed off the path",
         [](LevelLayout& l) {
             // The jump now spans 4 to 18 and so passes over the checkpoint at 15. It still ends
             // before the run zone at 20, so the two zones do not overlap.
             JumpZone(l).end = {0, 0, 18};
         },
         "jump zone 1: checkpoint 1 lies between the zone and where its end joins the path: the player would pass "
         "it off the path and never reach it"},
        {"a zone inside another's move",
         [](LevelLayout& l) {
             // 8 lies inside the jump's span of 4 to 11. The end at 13 is 5.0 units ahead and
             // short of the checkpoint at 15, so the run's own move is sound.
             RunZone(l) = {.position = {0, 0, 8}, .end = {0, 0, 13}};
         },
         "run zone 1: lies between jump zone 1 and where its end joins the path: it would start in the middle of "
         "that zone's move"},
    };
    // An ASSERT, because a refusal below would prove nothing about the change if the starting
    // layout were already refused.
    ASSERT_EQ(LayoutProblems(WithZones()), std::vector<std::string>{}) << "each case spoils a sound layout";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, so that one case's change does not carry over into the next.
        LevelLayout layout = WithZones();
        c.spoil(layout);
        ExpectRefused(layout, c.message);
    }
}

// Compares default-constructed layouts with default-constructed zones. A default changed on one
// side alone would make a layout that leaves the field out build a zone that behaves differently
// from a plain one, and this test would fail.
TEST(ZoneLayouts, ALayoutSaysNothingTheZonesWouldNotDo) {
    const DoJump doJump;
    const NoJump noJump;
    EXPECT_EQ(JumpZoneLayout{}.settings, doJump.settings);
    EXPECT_EQ(RunZoneLayout{}.settings, noJump.settings);

    // The waits that the spacing of zones counts on are the zones' own.
    EXPECT_EQ(kZoneWaits, doJump.settings.weaponDisableDelay);
    // If a zone's delay grew without kZoneWaits, the spacing check would accept zones so close
    // that the earlier one still switches hands or pose during the later one. A run zone has two
    // such waits, hence the separate check of runDelay.
    EXPECT_EQ(kZoneWaits, noJump.settings.weaponDisableDelay);
    EXPECT_EQ(kZoneWaits, noJump.settings.runDelay);
}

// Follows one layout all the way: it must pass LayoutProblems, BuildLevel turns it into objects,
// and the zones found under the level are compared with the layout's values.
TEST(ZoneLayouts, ZonesAreBuiltAcrossThePathWithTheirLayoutsValues) {
    LevelLayout layout = WithZones();
    // A bend, so that "across the path" is not simply across the z axis.
    layout.path = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 0, 30}};
    // The checkpoints from WithZones belong to the straight path, so they are replaced by a single
    // one at the end of the bent path.
    layout.checkpoints = {{{10, 0, 30}, {10, 0, 30}, true}};
    layout.segment = 1;
    // Besides what the level checks look at, a few settings they leave alone, and a spin duration
    // that the jump's own replaces.
    layout.jumpZones = {{.position = {2, 0, 12.3f},
                         .end = {6.4f, 0, 17.6f},
                         .settings = {.followTargetOffset = {0.5f, -0.25f},
                                      .jumpPower = 2.5f,
                                      .jumpDuration = 1.5f,
                                      .rotateAmount = 720,
                                      .rotateDuration = 0.5f,
                                      .rotationEase = sb::Ease::OutQuad,
                                      .aimRotationStart = 10,
                                      .aimRotationEnd = -30,
                                      .aimRotationDuration = 1.2f,
                                      .enableDashJump = true,
                                      .weaponEnableDelay = 0.2f,
                                      .enableDualWeapon = true,
                                      .endRotation = {0, 15, 0}}}};
    // Lies on the last straight stretch, at x = 10, while the jump lies on the bend; the two zones
    // thus check two different directions of the path. Its 5 units at speed 5 take about a second,
    // within the limits for a run.
    layout.runZones = {{.position = {10, 0, 23},
                        .end = {10, 0, 28},
                        .settings = {.followTargetOffset = {-1, 0.5f},
                                     .runType = RunType::LookDown,
                                     .runSpeed = 5,
                                     .enableDualWeapon = true,
                                     .secondWeaponAngle = 25,
                                     .aimRotationStart = -5,
                                     .aimRotationEnd = 15,
                                     .aimRotationDuration = 0.8f,
                                     .lookMultiplier = 0.5f}}};
    // The unusual values must still be usable ones: a spin of 720 is two whole turns, a height of
    // 2.5 is above the least 0.5, and 1.5 s lies between 0.5 and 10.
    ASSERT_EQ(LayoutProblems(layout), std::vector<std::string>{});
    sb::World world;
    sb::Scene& scene = world.CreateScene("levels");
    Level* level = BuildLevel(scene, layout, nullptr);
    ASSERT_NE(level, nullptr);
    // The spline of the built level, not the layout's points, so directions are measured on the
    // path that was really made.
    const sb::SplinePath& path = *level->startSpline;

    // Standing across the path where it is laid, its box wider than the path's reach.
    auto expectAcross = [&](const sb::Component& zone, sb::Vec3 at) {
        const sb::Transform& t = zone.GetTransform();
        EXPECT_LT(sb::Distance(t.Position(), at), 1e-4f);
        // Finds how far along the spline the point nearest to the zone lies, then takes the path's
        // direction there; the zone itself may stand a little to the side.
        const sb::Vec3 along = path.TangentAt(path.NearestDistance(at));
        // For unit vectors 0.999 allows about 2.5 degrees. A zone left facing along z on a 45
        // degree diagonal would give about 0.71 and fail.
        EXPECT_GT(sb::Dot(t.Forward(), along), 0.999f) << "facing along the path";
        const auto* box = zone.Owner().GetComponent<sb::BoxVolume>();
        // Inside a lambda ASSERT returns from the lambda only. It protects the reads of the box
        // below, while the test itself goes on.
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
        // `size` is the full width, so half of it must exceed kZoneReach for the box to cover that
        // distance on both sides.
        EXPECT_GT(box->size.x, 2 * kZoneReach);
        // The top edge is the centre plus half the height: a centre at 1 with a height of 2
        // reaches 2.
        EXPECT_GT(box->center.y + box->size.y / 2, 1.85f) << "as tall as the runner";
    };

    // The argument `true` includes inactive objects. It is needed because the built zones are not
    // active in the hierarchy, as the last checks confirm; without it the list would come back
    // empty.
    const std::vector<DoJump*> jumps = level->Owner().GetComponentsInChildren<DoJump>(true);
    ASSERT_EQ(jumps.size(), 1u);
    const DoJump& jump = *jumps[0];
    const JumpZoneLayout& j = layout.jumpZones[0];
    expectAcross(jump, j.position);
    ASSERT_TRUE(jump.end);
    EXPECT_LT(sb::Distance(jump.end->Position(), j.end), 1e-4f);
    JumpSettings spinLastingTheJump = j.settings;
    // The layout asks for a spin of 0.5 s in a jump of 1.5 s, and the built zone must hold 1.5.
    // The other settings have to arrive unchanged, so the rest of the copy stays as the layout has
    // it.
    spinLastingTheJump.rotateDuration = j.settings.jumpDuration;
    EXPECT_EQ(jump.settings, spinLastingTheJump) << "the layout's settings, the spin lasting the jump";

    const std::vector<NoJump*> runs = level->Owner().GetComponentsInChildren<NoJump>(true);
    ASSERT_EQ(runs.size(), 1u);
    const NoJump& run = *runs[0];
    const RunZoneLayout& r = layout.runZones[0];
    expectAcross(run, r.position);
    ASSERT_TRUE(run.end);
    EXPECT_LT(sb::Distance(run.end->Position(), r.end), 1e-4f);
    // Compared whole and without any replacement: unlike the jump, a run zone takes its settings
    // exactly as laid out.
    EXPECT_EQ(run.settings, r.settings);

    // The zones wait with their level: only the chosen level's hear a take-off.
    EXPECT_FALSE(jump.Owner().ActiveInHierarchy());
    EXPECT_FALSE(run.Owner().ActiveInHierarchy());
}
