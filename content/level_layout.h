#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "player/jump_settings.h"
#include "player/run_settings.h"

/// A checkpoint of a level layout.
struct CheckpointLayout {
    /// Where its trigger stands across the path (level space, at ground height).
    sb::Vec3 position;
    /// Where the player stands when a failure after this checkpoint reloads the scene.
    sb::Vec3 playerPosition;
    /// Ends the level's last part: hidden and silent.
    bool last = false;

    bool operator==(const CheckpointLayout&) const = default;
};

/// A jump zone of a level layout: touching it sends the player on a slow-motion jump to `end`.
struct JumpZoneLayout {
    /// Where its trigger stands across the path (level space, at ground height).
    sb::Vec3 position;
    /// The landing point: on the ground, ahead of the zone, near the path.
    sb::Vec3 end;
    /// The zone's jump, from the zone's own defaults. The model's spin is whole turns only and lasts
    /// the whole jump (the zone's spin duration is the jump's); the aim angles are degrees, below 0
    /// aiming down.
    JumpSettings settings{};

    bool operator==(const JumpZoneLayout&) const = default;
};

/// A run zone of a level layout: leaving it sends the player on a slow-motion straight move to
/// `end`, where it rejoins the path.
struct RunZoneLayout {
    /// Where its trigger stands across the path (level space, at ground height).
    sb::Vec3 position;
    /// Where the straight move ends: ahead of the zone, near the path.
    sb::Vec3 end;
    /// The zone's run, from the zone's own defaults; the aim angles are degrees, below 0 aiming down.
    RunSettings settings{};

    bool operator==(const RunZoneLayout&) const = default;
};

/// How an enemy is placed: on its feet, hanging from a rope, or floating under a balloon.
enum class EnemyPose { Standing, Rope, Balloon };

/// An enemy of a level layout, standing (or hanging) at `position` and facing the path.
struct EnemyLayout {
    /// Where its feet are (level space); a rope or balloon holds it this high.
    sb::Vec3 position;
    EnemyPose pose = EnemyPose::Standing;
    /// Throws 0.5 s of game time after slow motion starts instead of when the aim line leaves it.
    bool delayBasedThrow = false;
    /// Its death ends the slow-motion sequence.
    bool sendUnFreezeEvent = false;
    /// Game seconds from the start of slow motion to a timed throw (the wind-up comes at 0.3 of it).
    float fireDelay = 0.5f;

    bool operator==(const EnemyLayout&) const = default;
};

/// A hostage of a level layout, standing at `position` and facing the path.
struct HostageLayout {
    sb::Vec3 position;

    bool operator==(const HostageLayout&) const = default;
};

/// An explosive barrel of a level layout: a "Bullet" into it kills what stands within `radius`.
struct BarrelLayout {
    /// Where it stands (level space, on the ground).
    sb::Vec3 position;
    float radius = 10;
    /// The push it gives the enemies and hostages it kills.
    float forceMul = 1;

    bool operator==(const BarrelLayout&) const = default;
};

/// What a breakable of a level layout is made of.
enum class BreakableKind {
    /// One crate, thrown whole.
    Crate,
    /// A stack of boxes, released one by one.
    Stack,
};

/// A breakable of a level layout, on the layer "Object": a barrel's blast, the player's explosion
/// or (unless static) the sword breaks it.
struct BreakableLayout {
    /// Where it stands (level space, on the ground).
    sb::Vec3 position;
    BreakableKind kind = BreakableKind::Crate;
    /// Ignores the sword.
    bool makeStatic = false;

    bool operator==(const BreakableLayout&) const = default;
};

/// The boss of a boss level: where it stands and which way it faces.
struct BossLayout {
    /// Where it stands (level space, on the ground).
    sb::Vec3 position;
    /// Its facing, in degrees about the up axis (0 faces +z).
    float yaw = 180;
    /// Turns its whole body toward the player's side.
    bool facePlayer = false;
    /// Game seconds from a slow-motion start to its real throw: long enough, and the player's
    /// blades reach it first and stop the throw.
    float fireDelay = 0.5f;

    bool operator==(const BossLayout&) const = default;
};

/// What a piece of dressing is: for the eye alone, nothing the game plays with.
enum class DressingKind {
    /// A blade turning on a post.
    SpinningBlade,
    /// A shape that grows in when its level wakes.
    PopIn,
    /// A lamp whose glow shows on night levels only.
    NightLight,
    /// The far silhouette behind the level, following the camera sideways.
    Backdrop,
};

/// The shape of a pop-in (bush, rock, tree, flower) or a backdrop (hills, peaks, city, dunes).
enum class DressingShape { Bush, Rock, Tree, Flower, Hills, Peaks, City, Dunes };

/// A night light's glow where its level gives none: a warm white.
inline constexpr sb::Color kNightLightGlow{1, 0.85f, 0.6f, 1};

/// A piece of a level's dressing.
struct DressingLayout {
    DressingKind kind = DressingKind::PopIn;
    /// Where it stands (level space, on the ground); a backdrop's distance ahead.
    sb::Vec3 position;
    /// Its facing, in degrees about the up axis.
    float yaw = 0;
    float scale = 1;
    /// A spinning blade's turn, in degrees a second.
    float speed = 180;
    /// Seconds of game time after its level wakes before a pop-in grows.
    float delay = 0;
    DressingShape shape = DressingShape::Bush;
    /// A tint over the piece's own colours (white: none); a night light's glow.
    sb::Color color = sb::Color::White();

    bool operator==(const DressingLayout&) const = default;
};

/// One level as data: its path, its parts, its look, its checkpoints and its zones. Positions are in
/// the level's space, which is the world's (a level's root stays at the origin), with the ground at
/// the height of the path's lowest point. The path starts at the origin, where the player waits at
/// the start of the level.
struct LevelLayout {
    std::string name;
    /// Control points of the path the run starts on, in running order.
    std::vector<sb::Vec3> path;
    /// Level parts: the level is complete when this many checkpoints have been reached.
    int segment = 2;
    bool night = false;
    bool boss = false;
    std::vector<CheckpointLayout> checkpoints;
    std::vector<JumpZoneLayout> jumpZones{};
    std::vector<RunZoneLayout> runZones{};
    std::vector<EnemyLayout> enemies{};
    std::vector<HostageLayout> hostages{};
    std::vector<BarrelLayout> barrels{};
    std::vector<BreakableLayout> breakables{};
    /// A boss level's boss (a level without the boss flag places none).
    std::optional<BossLayout> bossPlacement{};
    /// What dresses the level for the eye.
    std::vector<DressingLayout> dressing{};

    bool operator==(const LevelLayout&) const = default;
};

/// How far from the path a checkpoint or its player position may lie, and the path's start from the
/// origin: the player runs within this of the curve and must pass through the trigger; a first run
/// or a replay joins the path from there.
inline constexpr float kCheckpointReach = 3;

/// How far above the path a checkpoint may stand: its trigger rises from there, and the runner must
/// still pass through it.
inline constexpr float kCheckpointRise = 1;

/// How far along the path, at least, an ordinary checkpoint's player position lies ahead of the
/// checkpoint: a replay that started in or before its trigger would count that part a second time.
inline constexpr float kReplayClearance = 1;

/// How far the ground reaches beyond the path's control points on every side; its top is at the
/// height of the path's lowest point.
inline constexpr float kGroundMargin = 8;

/// The top face of a level's ground, from its low corner to its high one (level space).
struct GroundTop {
    sb::Vec3 low, high;
};
/// Where the ground of a layout with at least one path point lies.
GroundTop GroundOf(const LevelLayout& layout);

/// How far from the path a zone's trigger and its `end` may lie: the player runs within this of the
/// curve and must pass through the trigger; at `end` it joins the path at the nearest point.
inline constexpr float kZoneReach = 3;

/// How far along the path, at least, a zone's `end` joins it past the zone: nearer, the player
/// would come back into the trigger and start the zone again.
inline constexpr float kZoneClearance = 2;

/// The lowest jump: a lower arc skims the ground, so that the feet touch it again, and the player
/// lands, before the arc is over (and one below the feet reach never leaves it at all).
inline constexpr float kLowestJump = 0.5f;

/// How far the player's feet reach below its root: into the ground while it runs, so that a jump
/// lifts them off it and the landing touches it again. An arc meets the ground flat, so the
/// shorter the reach, the nearer to the arc's end the landing comes.
inline constexpr float kFeetReach = 0.001f;

/// How far from the ground's top a jump's `end` may stand: half the feet reach, so that the feet
/// still sink into the ground there and the landing touches it.
inline constexpr float kLandingTolerance = kFeetReach / 2;

/// The shortest jump in game time: its hands come on 0.1 s after the take-off and the running pose
/// returns 0.2 s before the end.
inline constexpr float kShortestJump = 0.5f;

/// The shortest run zone move in game time, from where the runner leaves the trigger: its hands
/// come on 0.1 s after the start and a slide slows the world 0.15 s after it; a move over by then
/// would leave the hands on, or the world slow, behind it.
inline constexpr float kShortestRun = 0.3f;

/// The longest slow-motion move in game time (five times as long in real time).
inline constexpr float kLongestZoneMove = 10;

/// How far from a zone's position, at most, the runner enters and leaves its trigger: half the
/// trigger's depth and the runner's own half width.
inline constexpr float kZoneTriggerReach = 1;

/// How long after its start a zone's own waits still act on the player, in game time: its hands go
/// off, and a run zone's pose comes back to running, 2 s after it starts. A zone started sooner
/// after it would lose its hands, and a jump zone armed then its take-off.
inline constexpr float kZoneWaits = 2;

/// How far an enemy may stand from the nearest stretch of a zone's move: the player's aim line
/// reaches this far, and an enemy farther from every move could be neither hit nor reached by slow
/// motion.
inline constexpr float kAimReach = 20;

/// How far below the ground's top, at most, an enemy's or hostage's feet may stand: deeper, its
/// body would be buried and no blade could reach it.
inline constexpr float kBuriedDepth = 0.5f;

/// How far from the origin, on each axis, a level's positions may lie; beyond it the numbers of
/// the path's measuring lose their precision long before they overflow.
inline constexpr float kLevelExtent = 10000;

/// Reports one problem of a layout entry ("jump zone 2", what is wrong).
using LayoutProblemSink = std::function<void(const std::string& entry, const std::string& what)>;

/// Every problem of the layout, entry by entry: "path point N", "path", "segment", "checkpoints",
/// "checkpoint N", "jump zone N", "run zone N", "enemy N", "hostage N", "barrel N", "breakable N"
/// and "boss", each N counted from 1 in the layout's list of that kind. A level needs a checkpoint,
/// and (unless a boss's fall completes it) one for each of its parts.
void AddLayoutProblems(const LevelLayout& layout, const LayoutProblemSink& problem);

/// Every problem of the layout, each a line that names the layout, the entry and what is wrong
/// ("level 'dunes', checkpoint 2: ...", "level 'dunes', jump zone 1: ..."); empty when the layout
/// can be built.
std::vector<std::string> LayoutProblems(const LevelLayout& layout);
