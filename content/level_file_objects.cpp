/*
 * Turns one entry of a level file's "objects" list into part of a LevelLayout. ReadLevelObject
 * looks the entry's prefab name up in a table and hands over to that prefab's reader, which fills
 * a layout struct key by key through LevelFileFields, giving the range or the choices of each
 * value as it goes. Readers of anything but dressing also note where in the file the piece came
 * from, under a name such as "enemy 2", and CheckRules in level_files.cpp later uses those notes
 * to place a broken rule. An entry whose prefab cannot be found leaves the layout as it was.
 */
#include "content/level_file_objects.h"

#include <functional>
#include <utility>

namespace {

// The ranges a value may take (README.md of content/levels lists them): wide enough for any level
// a designer means, narrow enough that a slip of a digit is caught here rather than in play.
constexpr float kExtent = kLevelExtent;
constexpr float kLongest = kLongestZoneMove;  // game seconds of any wait within a zone
constexpr float kTurns = 1440;                // degrees: four whole turns either way
constexpr float kAngle = 360;
constexpr float kOffset = 10;  // a camera follow point's shift

// Holds all three coordinates to one extent, the same kLevelExtent that ReadPath sets for the
// path's points, so objects and path share one space.
void Position(LevelFileFields& fields, const char* key, sb::Vec3& into) { fields.Triple(key, into, -kExtent, kExtent); }

// The keys are the struct's own member names, so a setting added to JumpSettings needs a line here
// before a file can give it. The rotation's ease is read apart from these, by the jumpZone reader.
void JumpSettingsFields(LevelFileFields& f, JumpSettings& s) {
    f.Pair("followTargetOffset", s.followTargetOffset, -kOffset, kOffset);
    f.Flag("resetFollowTarget", s.resetFollowTarget);
    f.Flag("disableSlowMo", s.disableSlowMo);
    f.Flag("callOnTrigger", s.callOnTrigger);
    f.Flag("enableStarUI", s.enableStarUI);
    // Power and duration have floors of their own, kLowestJump and kShortestJump, where the delays
    // below may be 0.
    f.Number("jumpPower", s.jumpPower, kLowestJump, 50);
    f.Number("jumpDuration", s.jumpDuration, kShortestJump, kLongest);
    // A turn that may go round more than once needs kTurns: a double flip of 720 degrees fits
    // within 1440 but would be refused by the 360 of kAngle, which serves for plain angles.
    f.Number("rotateAmount", s.rotateAmount, -kTurns, kTurns);
    f.Number("rotateDelay", s.rotateDelay, 0, kLongest);
    f.Number("rotateDuration", s.rotateDuration, 0, kLongest);
    f.Flag("enableYRotation", s.enableYRotation);
    f.Number("rotationZVal", s.rotationZVal, -kAngle, kAngle);
    f.Number("yRotationDelay", s.yRotationDelay, 0, kLongest);
    f.Number("aimRotationStart", s.aimRotationStart, -kAngle, kAngle);
    f.Number("aimRotationEnd", s.aimRotationEnd, -kAngle, kAngle);
    f.Number("aimRotationDuration", s.aimRotationDuration, 0, kLongest);
    f.Flag("enableDashJump", s.enableDashJump);
    f.Flag("enableExtraRotation", s.enableExtraRotation);
    f.Number("weaponEnableDelay", s.weaponEnableDelay, 0, kLongest);
    f.Number("weaponDisableDelay", s.weaponDisableDelay, 0, kLongest);
    f.Flag("enableDualWeapon", s.enableDualWeapon);
    f.Number("secondWeaponAngle", s.secondWeaponAngle, -kAngle, kAngle);
    f.Flag("endRoll", s.endRoll);
    f.Number("rollAngle", s.rollAngle, -kTurns, kTurns);
    f.Number("rollDelay", s.rollDelay, 0, kLongest);
    f.Triple("endRotation", s.endRotation, -kAngle, kAngle);
}

// Works as JumpSettingsFields does, for the settings of a run; here too the ease is left to the
// zone's reader, which calls EaseField after this.
void RunSettingsFields(LevelFileFields& f, RunSettings& s) {
    f.Flag("resetFollowTarget", s.resetFollowTarget);
    f.Flag("enableStarUI", s.enableStarUI);
    f.Pair("followTargetOffset", s.followTargetOffset, -kOffset, kOffset);
    f.Choice("runType", s.runType,
             {{"Run", RunType::Run},
              {"Slide", RunType::Slide},
              {"LookDown", RunType::LookDown},
              {"LookUp", RunType::LookUp}});
    // The range starts above 0, so neither a standstill nor a negative speed can come from a file.
    f.Number("runSpeed", s.runSpeed, 0.5f, 50);
    f.Flag("enableDualWeapon", s.enableDualWeapon);
    f.Number("secondWeaponAngle", s.secondWeaponAngle, -kAngle, kAngle);
    f.Number("weaponEnableDelay", s.weaponEnableDelay, 0, kLongest);
    f.Number("weaponDisableDelay", s.weaponDisableDelay, 0, kLongest);
    f.Number("aimRotationStart", s.aimRotationStart, -kAngle, kAngle);
    f.Number("aimRotationEnd", s.aimRotationEnd, -kAngle, kAngle);
    f.Number("aimRotationDuration", s.aimRotationDuration, 0, kLongest);
    f.Number("runDelay", s.runDelay, 0, kLongest);
    f.Number("lookMultiplier", s.lookMultiplier, -10, 10);
    f.Triple("endRotation", s.endRotation, -kAngle, kAngle);
}

// Every ease by the name it goes by.
void EaseField(LevelFileFields& f, const char* key, sb::Ease& into) {
    // Built once, on the first call, by walking the enum from 0 up to Count. An ease added before
    // Count can be used in level files without a change here, as long as the enum's values stay
    // consecutive.
    static const std::vector<std::pair<const char*, sb::Ease>> eases = [] {
        std::vector<std::pair<const char*, sb::Ease>> all;
        for (int e = 0; e < static_cast<int>(sb::Ease::Count); ++e)
            all.emplace_back(sb::EaseName(static_cast<sb::Ease>(e)), static_cast<sb::Ease>(e));
        return all;
    }();
    f.Choice(key, into, eases);
}

// Appends a default entry to `list`, notes its place in the file and returns it for filling. The
// reference holds until the list next grows, so a reader must finish with it before anything else
// is appended. The names passed in have to match those the rule checks use ("checkpoint 1"), or
// CheckRules will not find the note.
template <class T>
T& Added(std::vector<T>& list, std::map<std::string, LevelFileEntry>& entries, const std::string& entry,
         const LevelFileFields& fields) {
    list.emplace_back();
    // The size is taken after the append, so numbers start at 1: the third enemy is noted as
    // "enemy 3".
    entries[entry + " " + std::to_string(list.size())] = {fields.Pointer(), fields.Where()};
    return list.back();
}

using Reader = std::function<void(LevelFileFields&, LevelLayout&, std::map<std::string, LevelFileEntry>&)>;

// Serves the three enemy prefabs, which differ in nothing but the pose. They share one list and
// one numbering: an "enemy" followed by a "ropeEnemy" become "enemy 1" and "enemy 2".
void Enemy(LevelFileFields& f, LevelLayout& l, std::map<std::string, LevelFileEntry>& entries, EnemyPose pose) {
    EnemyLayout& enemy = Added(l.enemies, entries, "enemy", f);
    enemy.pose = pose;
    // The entry is already in the list at this point, so one without a position still takes up its
    // number.
    if (f.Require("position")) Position(f, "position", enemy.position);
    f.Flag("delayBasedThrow", enemy.delayBasedThrow);
    f.Flag("sendUnFreezeEvent", enemy.sendUnFreezeEvent);
    f.Number("fireDelay", enemy.fireDelay, 0, kLongest);
}

// Crates and box stacks go into one list and are numbered together as "breakable", whatever their
// kind.
void Breakable(LevelFileFields& f, LevelLayout& l, std::map<std::string, LevelFileEntry>& entries, BreakableKind kind) {
    BreakableLayout& breakable = Added(l.breakables, entries, "breakable", f);
    breakable.kind = kind;
    if (f.Require("position")) Position(f, "position", breakable.position);
    f.Flag("makeStatic", breakable.makeStatic);
}

// Appends a piece of the given kind. Unlike Added it notes nothing in `entries`, which is why the
// readers that call it leave that parameter unnamed. The reference holds until the next piece is
// appended.
DressingLayout& Dressing(LevelLayout& l, DressingKind kind) {
    l.dressing.emplace_back();
    l.dressing.back().kind = kind;
    return l.dressing.back();
}

// Both prefabs keep their shape in the same enum and under the same key, so the choices offered
// here are what keeps the two sets apart: "hills" is offered to a backdrop and not to a popIn.
void PopInOrBackdropShape(LevelFileFields& f, DressingLayout& d, bool backdrop) {
    if (backdrop)
        f.Choice("shape", d.shape,
                 {{"hills", DressingShape::Hills},
                  {"peaks", DressingShape::Peaks},
                  {"city", DressingShape::City},
                  {"dunes", DressingShape::Dunes}});
    else
        f.Choice("shape", d.shape,
                 {{"bush", DressingShape::Bush},
                  {"rock", DressingShape::Rock},
                  {"tree", DressingShape::Tree},
                  {"flower", DressingShape::Flower}});
}

// The table of prefab names and their readers, built on the first call. A new prefab needs one
// more entry here, and the message for an unknown prefab picks it up by itself. A reader need not
// deal with the "prefab" key or call Finish; ReadLevelObject does both.
const std::map<std::string, Reader>& Prefabs() {
    static const std::map<std::string, Reader> prefabs = {
        {"checkpoint",
         [](LevelFileFields& f, LevelLayout& l, auto& entries) {
             CheckpointLayout& c = Added(l.checkpoints, entries, "checkpoint", f);
             if (f.Require("position")) Position(f, "position", c.position);
             // The checkpoint's own position stands in for a player position the file leaves out,
             // so it must be set after "position" is read and before "playerPosition" is. A replay
             // point left that way lies 0 units ahead of its checkpoint in AddLayoutProblems, a
             // check that the last checkpoint skips.
             c.playerPosition = c.position;
             Position(f, "playerPosition", c.playerPosition);
             f.Flag("last", c.last);
         }},
        {"jumpZone",
         [](LevelFileFields& f, LevelLayout& l, auto& entries) {
             JumpZoneLayout& z = Added(l.jumpZones, entries, "jump zone", f);
             if (f.Require("position")) Position(f, "position", z.position);
             // A zone is a stretch between two points, so "end" is required along with "position".
             if (f.Require("end")) Position(f, "end", z.end);
             JumpSettingsFields(f, z.settings);
             EaseField(f, "rotationEase", z.settings.rotationEase);
         }},
        {"runZone",
         [](LevelFileFields& f, LevelLayout& l, auto& entries) {
             RunZoneLayout& z = Added(l.runZones, entries, "run zone", f);
             if (f.Require("position")) Position(f, "position", z.position);
             if (f.Require("end")) Position(f, "end", z.end);
             RunSettingsFields(f, z.settings);
             EaseField(f, "rotateEase", z.settings.rotateEase);
         }},
        {"enemy", [](LevelFileFields& f, LevelLayout& l, auto& e) { Enemy(f, l, e, EnemyPose::Standing); }},
        {"ropeEnemy", [](LevelFileFields& f, LevelLayout& l, auto& e) { Enemy(f, l, e, EnemyPose::Rope); }},
        {"balloonEnemy", [](LevelFileFields& f, LevelLayout& l, auto& e) { Enemy(f, l, e, EnemyPose::Balloon); }},
        {"hostage",
         [](LevelFileFields& f, LevelLayout& l, auto& entries) {
             HostageLayout& h = Added(l.hostages, entries, "hostage", f);
             if (f.Require("position")) Position(f, "position", h.position);
         }},
        {"barrel",
         [](LevelFileFields& f, LevelLayout& l, auto& entries) {
             BarrelLayout& b = Added(l.barrels, entries, "barrel", f);
             if (f.Require("position")) Position(f, "position", b.position);
             f.Number("radius", b.radius, 0.1f, 50);
             f.Number("forceMul", b.forceMul, 0, 10);
         }},
        {"crate", [](LevelFileFields& f, LevelLayout& l, auto& e) { Breakable(f, l, e, BreakableKind::Crate); }},
        {"boxStack", [](LevelFileFields& f, LevelLayout& l, auto& e) { Breakable(f, l, e, BreakableKind::Stack); }},
        {"boss",
         [](LevelFileFields& f, LevelLayout& l, auto& entries) {
             // Read into a local first, since the layout has room for one boss: a second one still
             // has its values checked but cannot overwrite the first.
             BossLayout boss;
             if (f.Require("position")) Position(f, "position", boss.position);
             f.Number("yaw", boss.yaw, -kAngle, kAngle);
             f.Flag("facePlayer", boss.facePlayer);
             f.Number("fireDelay", boss.fireDelay, 0, kLongest);
             // The placement and the "boss" note are set together below, so when the one is there
             // the other can be quoted: a second boss is told, say, that "object 4 (boss)" is it.
             if (l.bossPlacement) {
                 f.Problem("a level has one boss, and " + entries["boss"].where + " is it");
                 return;
             }
             l.bossPlacement = boss;
             // This name has no number, unlike those from Added, and InFileTerms passes over it
             // for that reason.
             entries["boss"] = {f.Pointer(), f.Where()};
         }},
        {"spinningBlade",
         [](LevelFileFields& f, LevelLayout& l, auto&) {
             DressingLayout& d = Dressing(l, DressingKind::SpinningBlade);
             if (f.Require("position")) Position(f, "position", d.position);
             f.Number("yaw", d.yaw, -kAngle, kAngle);
             f.Number("scale", d.scale, 0.05f, 20);
             f.Number("speed", d.speed, -kTurns, kTurns);
         }},
        {"popIn",
         [](LevelFileFields& f, LevelLayout& l, auto&) {
             DressingLayout& d = Dressing(l, DressingKind::PopIn);
             if (f.Require("position")) Position(f, "position", d.position);
             PopInOrBackdropShape(f, d, false);
             f.Number("yaw", d.yaw, -kAngle, kAngle);
             f.Number("scale", d.scale, 0.05f, 20);
             f.Number("delay", d.delay, 0, 60);
             f.Tint("color", d.color);
         }},
        {"nightLight",
         [](LevelFileFields& f, LevelLayout& l, auto&) {
             DressingLayout& d = Dressing(l, DressingKind::NightLight);
             // The default glow goes in before the key is read, so that a "color" in the file
             // replaces it.
             d.color = kNightLightGlow;
             if (f.Require("position")) Position(f, "position", d.position);
             f.Tint("color", d.color);
         }},
        {"backdrop",
         [](LevelFileFields& f, LevelLayout& l, auto&) {
             // Looks through the dressing before this backdrop is appended; afterwards the loop
             // would find the new one and object to it.
             for (const DressingLayout& other : l.dressing)
                 if (other.kind == DressingKind::Backdrop) f.Problem("a level has at most one backdrop");
             DressingLayout& d = Dressing(l, DressingKind::Backdrop);
             // Shape and position have defaults here, so neither is required, and both must be set
             // ahead of the reads that may replace them.
             d.shape = DressingShape::Hills;
             d.position = {0, 0, 120};
             PopInOrBackdropShape(f, d, true);
             f.Tint("color", d.color);
             Position(f, "position", d.position);
         }},
    };
    return prefabs;
}

}  // namespace

void ReadLevelObject(const nlohmann::json& object, size_t index, LevelLayout& layout, LevelFileProblems& problems,
                     std::map<std::string, LevelFileEntry>& entries) {
    // The pointer counts from 0, as JSON pointers do, and the wording from 1: index 2 gives
    // "/objects/2" and "object 3".
    const std::string pointer = "/objects/" + std::to_string(index);
    std::string where = "object " + std::to_string(index + 1);
    // Tested first because nlohmann's find on a value that is not an object just returns end(),
    // and a stray number would be told that it names no prefab.
    if (!object.is_object()) {
        problems.At(pointer, where, JsonText(object) + " is not an object with a \"prefab\"");
        return;
    }
    const auto prefab = object.find("prefab");
    if (prefab == object.end() || !prefab->is_string()) {
        problems.At(
            pointer, where,
            prefab == object.end() ? "it names no \"prefab\"" : "prefab " + JsonText(*prefab) + " is not a name");
        return;
    }
    // From here on problems can name the prefab too, as in "object 3 (crate)".
    const std::string& name = prefab->get_ref<const std::string&>();
    where += " (" + name + ")";
    const auto reader = Prefabs().find(name);
    if (reader == Prefabs().end()) {
        // The names come out in the map's sorted order, so the list reads the same each time.
        std::string known;
        for (const auto& [known_name, read] : Prefabs()) known += (known.empty() ? "" : ", ") + known_name;
        // Points at the "prefab" key itself, so that the problem's line is the one to correct even
        // when the object spans several.
        problems.At(pointer + "/prefab", where, "unknown prefab \"" + name + "\" (there is: " + known + ")");
        return;
    }
    LevelFileFields fields(object, pointer, where, problems);
    // "prefab" was taken straight from the JSON above, so the fields have to be told that it
    // belongs here. Finish comes last, once the reader has been through its own keys.
    fields.Known("prefab");
    reader->second(fields, layout, entries);
    fields.Finish();
}
