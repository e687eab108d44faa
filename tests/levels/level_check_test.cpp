// --check over a folder of level files: every problem printed with its file, and the exit code
// that says whether any file is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/level_files.h"
#include "levels/level_check.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's own level files, which all play, in a folder of the test's.
fs::path CopyOfTheLevels(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / name;
    // The broken-file test asks for the same folder name twice, and copy_file throws when its
    // target exists, so whatever an earlier case or run left is removed first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(STILLBLADE_SOURCE_DIR) / "content/levels"))
        if (entry.path().extension() == ".json") fs::copy_file(entry.path(), folder / entry.path().filename());
    return folder;
}

// The exit code and the printed text travel together, so that a failed expectation can show what
// the check said.
struct CheckRun {
    int code;
    std::string out;
};

CheckRun Check(const fs::path& folder) {
    std::ostringstream out;
    const int code = CheckLevels(folder.string(), out);
    // Done after the check and before returning, so that no choice of level folder carries over
    // into the next test.
    UseLevelFolder(std::nullopt);
    return {code, out.str()};
}

}  // namespace

TEST(LevelCheck, AGoodFolderPassesAndOneBrokenFileFailsItNamingTheFile) {
    const fs::path good = CopyOfTheLevels("level_check_good");
    const CheckRun passed = Check(good);
    EXPECT_EQ(passed.code, 0) << passed.out;
    EXPECT_NE(passed.out.find("0 refused"), std::string::npos) << passed.out;

    // Two ways to be refused: the first text breaks the JSON syntax with a doubled comma, the
    // second parses but names a prefab that does not exist.
    const struct {
        const char* what;
        const char* text;
    } broken[] = {
        {"malformed", "{\"look\": \"day\",\n  \"parts\": 1,,\n}"},
        {"an unknown prefab",
         R"({"look": "day", "parts": 1, "path": [[0, 0, 0], [0, 0, 10]], "objects": [{"prefab": "dragon", "position": [0, 0, 3]}]})"},
    };
    for (const auto& c : broken) {
        const fs::path folder = CopyOfTheLevels("level_check_broken");
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before Check reads it.
        std::ofstream(folder / "09-broken.json") << c.text;
        const CheckRun failed = Check(folder);
        EXPECT_EQ(failed.code, 1) << c.what << "\n" << failed.out;
        EXPECT_NE(failed.out.find("09-broken.json:"), std::string::npos) << c.what << "\n" << failed.out;
        // The good copies lie beside the broken file, so a count of 1 shows that they are still
        // accepted.
        EXPECT_NE(failed.out.find("1 refused"), std::string::npos) << c.what << "\n" << failed.out;
    }
}

TEST(LevelCheck, AFolderThatCannotBeReadFails) {
    // No test creates this folder; the message has to name it.
    const CheckRun failed = Check(fs::path(testing::TempDir()) / "level_check_no_such_folder");
    EXPECT_EQ(failed.code, 1) << failed.out;
    EXPECT_NE(failed.out.find("level_check_no_such_folder"), std::string::npos) << failed.out;
}
