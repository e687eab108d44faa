/*
 * Checks where the desktop analytics sink keeps its events: in a file below the user data folder,
 * or in memory when the environment names no such folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/desktop/desktop_analytics.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/services/analytics_fixture.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

using DesktopAnalyticsTest = test::AnalyticsTest;

TEST_F(DesktopAnalyticsTest, TheDesktopFileLivesInTheUserDataFolder) {
    const fs::path folder = fs::path(::testing::TempDir()) / "stillblade-desktop-analytics";
    {
        test::ScopedEnv xdg("XDG_DATA_HOME", folder.string());
        const auto sink = MakeDesktopAnalyticsSink();
        EXPECT_EQ(fs::path(sink->Where()), folder / "stillblade" / "analytics.jsonl");
    }
    // Both variables must be unset, since HOME alone could still supply a data folder on a machine
    // where the tests run.
    test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(MakeDesktopAnalyticsSink()->Where(), "memory");
    EXPECT_TRUE(log_.Contains("kept in memory"));
}

}  // namespace
}  // namespace sb
