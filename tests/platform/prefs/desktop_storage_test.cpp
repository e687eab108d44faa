/*
 * Checks where desktop preferences are kept: the path worked out from XDG_DATA_HOME and HOME, and
 * the memory storage used when neither gives one. Each test sets both variables before asking, so
 * the result does not depend on the environment it runs in.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace sb {
namespace {

using test::ScopedEnv;

struct EnvCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // No value means that no path can be worked out.
    std::optional<std::string> expected;
    friend void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }
};

class DesktopPathTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DesktopPathTest, FollowsXdgDataHomeThenHome) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnv home("HOME", GetParam().home);
    const auto path = DesktopPrefsPath();
    // Stops on a mismatch, so the expected value can be dereferenced below whenever a path exists.
    ASSERT_EQ(path.has_value(), GetParam().expected.has_value());
    if (path) {
        EXPECT_EQ(path->string(), *GetParam().expected);
    }
}

// An empty or relative XDG_DATA_HOME counts as unset: "data" with home "/home/p" gives the path
// under /home/p/.local/share, not one that shifts with the working directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopPathTest,
    ::testing::Values(EnvCase{"Xdg", "/data", "/home/p", "/data/stillblade/prefs.json"},
                      EnvCase{"XdgWithoutHome", "/data", std::nullopt, "/data/stillblade/prefs.json"},
                      EnvCase{"Home", std::nullopt, "/home/p", "/home/p/.local/share/stillblade/prefs.json"},
                      EnvCase{"EmptyXdg", "", "/home/p", "/home/p/.local/share/stillblade/prefs.json"},
                      EnvCase{"RelativeXdg", "data", "/home/p", "/home/p/.local/share/stillblade/prefs.json"},
                      EnvCase{"Neither", std::nullopt, std::nullopt, std::nullopt},
                      EnvCase{"EmptyHome", std::nullopt, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopStorage, WithoutAHomeFallsBackToMemoryAndSaysSo) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    LogCapture log;
    Preferences prefs(MakeDesktopStorage());
    EXPECT_EQ(prefs.Storage().Where(), "memory");
    EXPECT_TRUE(log.Contains("HOME")) << test::Joined(log);
    // Memory storage reports success, unlike a file store whose write failed.
    EXPECT_TRUE(prefs.SetInt("level", 2));
    EXPECT_EQ(prefs.GetInt("level"), 2);
}

}  // namespace
}  // namespace sb
