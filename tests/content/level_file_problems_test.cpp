// A level file that cannot be played is refused with lines that name the file, the line and the
// object, and say what is wrong; the rest of the file is never played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_files.h"

namespace {

// A level of two parts on a straight path of 30 units: line 5 opens the objects, the two
// checkpoints stand on lines 6 and 7 and each object given comes a line after the one before.
// `top` adds members (one a line) after the path, moving the objects down.
std::string LevelText(const std::vector<std::string>& objects, const std::string& top = "",
                      const std::string& parts = "2") {
    std::string text = "{\n  \"look\": \"day\",\n  \"parts\": " + parts +
                       ",\n  \"path\": [[0, 0, 0], [0, 0, 15], [0, 0, 30]],\n" + top + "  \"objects\": [\n";
    // These two count as objects 1 and 2, which is why the first object a case gives is reported
    // as object 3. The second leaves out playerPosition on purpose: the defaults test below reads
    // what is filled in for it.
    std::vector<std::string> all = {R"({"prefab": "checkpoint", "position": [0, 0, 15], "playerPosition": [0, 0, 17]})",
                                    R"({"prefab": "checkpoint", "position": [0, 0, 30], "last": true})"};
    // The marker empties the list only when it comes first. The loop below skips it, so it never
    // lands in the JSON as an object.
    if (!objects.empty() && objects.front() == "no checkpoints") all.clear();
    for (const std::string& object : objects)
        if (object != "no checkpoints") all.push_back(object);
    // JSON allows no comma after the last element. A stray one would turn each case into a syntax
    // error and hide the problem it is meant to show.
    for (size_t i = 0; i < all.size(); ++i) text += "    " + all[i] + (i + 1 < all.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

// Matches a part of a line, so a message may stop before a long list of choices ends, and other
// problems may be reported beside the expected one.
bool Names(const LevelFileRead& read, const std::string& message) {
    for (const std::string& problem : read.problems)
        if (problem.find(message) != std::string::npos) return true;
    return false;
}

const char* const kRunZone = R"({"prefab": "runZone", "position": [0, 0, 2], "end": [0, 0, 8]})";

}  // namespace

// Shows that the text the broken cases start from has no problem of its own, so a refusal there
// comes from what the case changed.
TEST(LevelFileProblems, GoodTextIsPlayableAndItsDefaultsAreTheLayouts) {
    const LevelFileRead read = ReadLevelText("t.json", LevelText({kRunZone}));
    EXPECT_EQ(read.problems, std::vector<std::string>{});
    EXPECT_EQ(read.layout.name, "t") << "a level without a name goes by its file's";
    // An assertion that stops the test, because the next check indexes the second checkpoint.
    ASSERT_EQ(read.layout.checkpoints.size(), 2u);
    // The file gives this checkpoint only its position, z 30, and the player's position is taken
    // from it. The first checkpoint sets its own, z 17.
    EXPECT_EQ(read.layout.checkpoints[1].playerPosition, (sb::Vec3{0, 0, 30})) << "the player stands at the gate";
    ASSERT_EQ(read.layout.runZones.size(), 1u);
    // kRunZone names no setting, so the zone must equal a default RunSettings.
    EXPECT_TRUE(read.layout.runZones[0].settings == RunSettings{});
}

TEST(LevelFileProblems, EachBrokenFileIsRefusedWithItsLineObjectAndProblem) {
    const struct {
        const char* what;
        std::string text;
        // Compared as a fragment by Names, so a case can leave out the tail of a message, such as
        // the remaining prefab names.
        const char* message;
    } cases[] = {
        {"malformed JSON", "{\n  \"look\": \"day\",\n  \"parts\": 2\n  \"path\": []\n}\n",
         "t.json:4:3: not JSON: syntax error while parsing object - unexpected string literal; expected '}'"},
        {"an unknown prefab", LevelText({R"({"prefab": "dragon", "position": [0, 0, 5]})"}),
         "t.json:8: object 3 (dragon): unknown prefab \"dragon\" (there is: backdrop, balloonEnemy, barrel"},
        {"an object with no prefab", LevelText({R"({"position": [0, 0, 5]})"}),
         "t.json:8: object 3: it names no \"prefab\""},
        {"an unknown key", LevelText({R"({"prefab": "hostage", "position": [1, 0, 5], "speed": 3})"}),
         "t.json:8: object 3 (hostage): unknown key \"speed\""},
        {"an unknown key at the top", LevelText({}, "  \"weather\": \"rain\",\n"), "t.json:5: unknown key \"weather\""},
        {"a key given twice", LevelText({}, "  \"look\": \"night\",\n"), "t.json:5: look is given twice"},
        {"a number of the wrong type", LevelText({R"({"prefab": "barrel", "position": [3, 0, 8], "radius": "big"})"}),
         "t.json:8: object 3 (barrel): radius \"big\" is not a number (0.1 to 50)"},
        {"a position of the wrong shape", LevelText({R"({"prefab": "crate", "position": [3, 0]})"}),
         "t.json:8: object 3 (crate): position [3,0] is not [x, y, z], each from -10000 to 10000"},
        {"a flag of the wrong type", LevelText({R"({"prefab": "crate", "position": [3, 0, 8], "makeStatic": 1})"}),
         "t.json:8: object 3 (crate): makeStatic 1 is not true or false"},
        {"a name not on the list", LevelText({}, "  \"boss\": \"yes\",\n"),
         "t.json:5: boss \"yes\" is not true or false"},
        {"an unknown ease",
         LevelText({R"({"prefab": "jumpZone", "position": [0, 0, 5], "end": [0, 0, 11], "rotationEase": "Wobbly"})"}),
         "t.json:8: object 3 (jumpZone): rotationEase \"Wobbly\" is not one of \"Linear\", \"InSine\""},
        {"parts out of range", LevelText({}, "", "9"), "t.json:3: parts 9 is out of range (1 to 8)"},
        {"a setting out of range",
         LevelText({R"({"prefab": "jumpZone", "position": [0, 0, 5], "end": [0, 0, 11], "jumpPower": 80})"}),
         "t.json:8: object 3 (jumpZone): jumpPower 80 is out of range (0.5 to 50)"},
        {"a colour out of range", LevelText({R"({"prefab": "nightLight", "position": [4, 0, 8], "color": [1, 2, 0]})"}),
         "t.json:8: object 3 (nightLight): color [1,2,0] is not a colour [r, g, b], each from 0 to 1"},
        {"no checkpoint", LevelText({"no checkpoints"}), "t.json:5: checkpoints: the level has none"},
        {"fewer checkpoints than parts", LevelText({}, "", "3"),
         "t.json:3: parts: 3 parts but 2 checkpoints: the level could never be completed"},
        {"a zone's end missing", LevelText({R"({"prefab": "jumpZone", "position": [0, 0, 5]})"}),
         "t.json:8: object 3 (jumpZone): end is missing"},
        {"a zone's end behind it, on a line of its own",
         LevelText({"{\"prefab\": \"runZone\", \"position\": [0, 0, 10],\n     \"end\": [0, 0, 4]}"}),
         "t.json:9: object 3 (runZone): end (0, 0, 4) lies behind the zone: it joins the path 6.0 units before it"},
        {"zones whose waits overlap",
         LevelText({kRunZone, R"({"prefab": "runZone", "position": [0, 0, 10], "end": [0, 0, 14]})"}),
         "t.json:9: object 4 (runZone): starts 1.0 s of game time after object 3 (runZone) does (at least 2.0)"},
        {"an enemy no aim line reaches", LevelText({kRunZone, R"({"prefab": "enemy", "position": [40, 0, 15]})"}),
         "t.json:9: object 4 (enemy): position (40, 0, 15) lies 40.6 units from the nearest zone's move (at most "
         "20.0)"},
        {"a boss level without a boss", LevelText({}, "  \"boss\": true,\n"),
         "t.json:5: boss: the level is a boss level but places no boss"},
        {"a hostage in a barrel's radius",
         LevelText(
             {R"({"prefab": "barrel", "position": [3, 0, 8]})", R"({"prefab": "hostage", "position": [4, 0, 10]})"}),
         "t.json:8: object 3 (barrel): object 4 (hostage) stands 2.2 units from it, within its radius of 10.0"},
        {"two bosses",
         LevelText({R"({"prefab": "boss", "position": [0, 0, 33]})", R"({"prefab": "boss", "position": [0, 0, 34]})"},
                   "  \"boss\": true,\n"),
         "t.json:10: object 4 (boss): a level has one boss, and object 3 (boss) is it"},
        {"not one object", "[1, 2]\n", "t.json:1: the file holds [1,2], not one object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelFileRead read = ReadLevelText("t.json", c.text);
        // Checked apart from the message: a problem that is listed but leaves the level playable
        // would still fail here.
        EXPECT_FALSE(read.Playable());
        // On failure all the problems found are printed, which shows whether the wording, the line
        // number or the rule has moved.
        EXPECT_TRUE(Names(read, c.message)) << "expected a line with: " << c.message << "\nbut got:\n"
                                            << ::testing::PrintToString(read.problems);
    }
}
