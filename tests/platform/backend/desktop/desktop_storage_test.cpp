/*
 * Checks where desktop preferences are stored and that values come back unchanged from the file.
 * The path cases set XDG_DATA_HOME and HOME for the length of one test and compare the chosen
 * path; with neither usable, storage falls back to memory. The file test writes through one
 * Preferences object, closes it, looks at the JSON on disk and reads the values through a second
 * object.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/desktop/desktop_storage.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_test_support.h"
#include "support/case_name.h"

namespace sb {
namespace {

using test::PrefsFolderTest;
using test::ReadBytes;
using test::ScopedEnv;
namespace fs = std::filesystem;

// One environment and the path it should give. An empty optional means the variable is unset,
// which differs from one set to an empty string; in `expected` it means that no path can be found.
struct EnvCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes
    // when a case fails.
    friend void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }
};

class DesktopPathTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DesktopPathTest, FollowsXdgDataHomeThenHome) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnv home("HOME", GetParam().home);
    const auto path = DesktopPrefsPath();
    // Stops the test on a mismatch, so `expected` is read below only when it holds a value.
    ASSERT_EQ(path.has_value(), GetParam().expected.has_value());
    if (path) {
        EXPECT_EQ(path->string(), *GetParam().expected);
    }
}

// An empty or relative XDG_DATA_HOME counts as unset and HOME decides instead, with `.local/share`
// added; an empty HOME counts as missing too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopPathTest,
    ::testing::Values(EnvCase{"Xdg", "/data", "/home/p", "/data/stillblade/prefs.json"},
                      EnvCase{"XdgWithoutHome", "/data", std::nullopt, "/data/stillblade/prefs.json"},
                      EnvCase{"Home", std::nullopt, "/home/p", "/home/p/.local/share/stillblade/prefs.json"},
                      EnvCase{"EmptyXdg", "", "/home/p", "/home/p/.local/share/stillblade/prefs.json"},
                      EnvCase{"RelativeXdg", "data", "/home/p", "/home/p/.local/share/stillblade/prefs.json"},
                      EnvCase{"Neither", std::nullopt, std::nullopt, std::nullopt},
                      EnvCase{"EmptyHome", std::nullopt, "", std::nullopt}),
    CaseName());

TEST(DesktopStorage, WithoutAHomeFallsBackToMemoryAndSaysSo) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    LogCapture log;
    Preferences prefs(MakeDesktopStorage());
    EXPECT_EQ(prefs.Storage().Where(), "memory");
    EXPECT_TRUE(log.Contains("HOME")) << test::Joined(log);
    // The fallback still works as a store for as long as the object lives.
    EXPECT_TRUE(prefs.SetInt("level", 2));
    EXPECT_EQ(prefs.GetInt("level"), 2);
}

using DesktopFileTest = PrefsFolderTest;

TEST_F(DesktopFileTest, EveryKindSurvivesReopeningTheDesktopFile) {
    ScopedEnv xdg("XDG_DATA_HOME", folder_.string());
    // Values that a careless text round trip would alter: negative zero, a fraction with no exact
    // form, both ends of the range and the smallest subnormal. 16777217 is already rounded to
    // 16777216 when it becomes a float, and that is the value to keep.
    const std::vector<float> floats = {0.1f,    -0.0f,  1.0f / 3.0f, FLT_MAX,    -FLT_MAX,
                                       FLT_MIN, 1e-45f, 16777217.0f, 123456.789f};
    // The length is given because a plain C string would end at the NUL and keep 3 of the 10
    // characters.
    const std::string withNul("nul\0inside", 10);
    const std::string longText(200000, 'x');
    {
        // The inner block closes this object before the file is opened again, so the values read
        // later cannot come from its memory.
        Preferences prefs(MakeDesktopStorage());
        EXPECT_TRUE(prefs.SetInt("level", 7));
        EXPECT_TRUE(prefs.SetInt("min", INT_MIN));
        EXPECT_TRUE(prefs.SetInt("max", INT_MAX));
        for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_TRUE(prefs.SetFloat("f" + std::to_string(i), floats[i]));
        EXPECT_TRUE(prefs.SetString("digest", "9e107d9d372bb6826bd81d3542a419d6"));
        EXPECT_TRUE(prefs.SetString("empty", ""));
        EXPECT_TRUE(prefs.SetString("escapes", "quote \" backslash \\ newline \n tab \t"));
        EXPECT_TRUE(prefs.SetString("nul", withNul));
        EXPECT_TRUE(prefs.SetString("long", longText));
        EXPECT_TRUE(prefs.SetString("клинок 🗡 key.with/odd chars", "ñ ✓ 🗡"));
    }
    const fs::path file = folder_ / "stillblade" / "prefs.json";
    ASSERT_TRUE(fs::exists(file));
    // A leftover temporary file would mean that a save was not carried through to its end.
    EXPECT_FALSE(fs::exists(folder_ / "stillblade" / "prefs.json.tmp"));
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(file))["ints"]["level"], 7);

    Preferences prefs(MakeDesktopStorage());
    EXPECT_EQ(prefs.GetInt("level"), 7);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default of 99 is not among the stored floats, so a lost key cannot pass as a match.
        const float back = prefs.GetFloat("f" + std::to_string(i), 99.0f);
        // Bytes are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << "float " << floats[i] << " came back as " << back;
    }
    EXPECT_EQ(prefs.GetString("digest"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // The default differs from the stored value, so an empty string that was saved is told apart
    // from a key that is absent.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("escapes"), "quote \" backslash \\ newline \n tab \t");
    EXPECT_EQ(prefs.GetString("nul"), withNul);
    EXPECT_EQ(prefs.GetString("long"), longText);
    EXPECT_EQ(prefs.GetString("клинок 🗡 key.with/odd chars"), "ñ ✓ 🗡");
}

}  // namespace
}  // namespace sb
