/*
 * These tests cover the one store the whole process shares through Prefs(), and how UsePrefs
 * changes the storage beneath it. Passing null puts it back on empty memory, which each test does
 * before it ends.
 */
#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace sb {
namespace {

using test::PrefsFolderTest;
using test::ScopedEnv;
namespace fs = std::filesystem;

using GlobalPrefsTest = PrefsFolderTest;

// ctest runs each test in its own process, so this sees the store as the program starts.
TEST_F(GlobalPrefsTest, StartsInMemoryAndTouchesNoFolder) {
    // Both variables point into the test's folder, so a store that wrote to the user's data folder
    // would be caught by the is_empty check.
    ScopedEnv xdg("XDG_DATA_HOME", folder_.string());
    ScopedEnv home("HOME", folder_.string());
    EXPECT_EQ(Prefs().Storage().Where(), "memory");
    EXPECT_TRUE(Prefs().SetInt("level", 2));
    UsePrefs(nullptr);
    EXPECT_EQ(Prefs().Storage().Where(), "memory");
    EXPECT_FALSE(Prefs().HasKey("level")) << "a reset store starts empty";
    EXPECT_TRUE(Prefs().SetInt("level", 3));
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(GlobalPrefsTest, UsePrefsReopensTheSameObject) {
    // The test does not create the run folder, so the file storage has to.
    const fs::path file = folder_ / "run" / "prefs.json";
    Preferences& early = Prefs();
    UsePrefs(MakeFileStorage(file));
    EXPECT_TRUE(early.SetInt("level", 6));
    EXPECT_EQ(Preferences(MakeFileStorage(file)).GetInt("level"), 6);

    UsePrefs(MakeFileStorage(file));
    EXPECT_EQ(Prefs().GetInt("level"), 6);
    UsePrefs(nullptr);
    EXPECT_EQ(&early, &Prefs());
}

}  // namespace
}  // namespace sb
