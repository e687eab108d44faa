// Level files read from a folder (--levels DIR): a file that cannot be played keeps its place in the
// list, the home screen says its level could not be loaded and nothing starts, while the others
// play; and an edited file plays at the next run, with no rebuild.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/level_files.h"
#include "level/level_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/label.h"
#include "scenario/road_fixture.h"
#include "screens/ui_controller.h"

namespace {

namespace fs = std::filesystem;

// A copy of the built-in level files in a folder of the test's own; the game reads it while the
// fixture lives.
struct LevelFolderTest : ::testing::Test {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders. The constructor only fills the folder; each test points the game or the runner at
    // it after making its edits.
    LevelFolderTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            fs::path(::testing::TempDir()) / ("stillblade-levels-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an earlier run may have left under the same name: copy_file fails when its
        // target already exists.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& file : fs::directory_iterator(fs::path(STILLBLADE_SOURCE_DIR) / "content" / "levels"))
            if (file.path().extension() == ".json") fs::copy_file(file.path(), folder / file.path().filename());
    }
    // The level folder is a setting of the whole process, so it is reset for the tests that
    // follow, and before the files it names are deleted.
    ~LevelFolderTest() override {
        UseLevelFolder(std::nullopt);
        fs::remove_all(folder);
    }

    // The stream is a temporary: it truncates or creates the file, and closes it at the end of the
    // statement, so a read right after sees the whole text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // The file with `from` replaced by `to` (once).
    void Edit(const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(folder / name);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        // Without this check a miss would make replace throw. The assertion leaves only Edit, so
        // the calling test carries on with the file unchanged.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << name;
        Write(name, text.replace(at, from.size(), to));
    }

    fs::path folder;
};

#ifdef STILLBLADE_HEADLESS
// The runner's lines for these options.
std::string RunnerLines(const std::string& options) {
    // An empty result means the runner could not be started or printed nothing; the searches for
    // an expected line then fail.
    std::string lines;
    FILE* out = ::popen((std::string(STILLBLADE_HEADLESS) + " " + options + " 2>&1").c_str(), "r");
    if (!out) return lines;
    char buffer[4096];
    // Reads until the pipe is at its end. Each chunk is appended by its length, since fread adds
    // no terminator.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) lines.append(buffer, n);
    ::pclose(out);
    return lines;
}
#endif

}  // namespace

TEST_F(LevelFolderTest, ARefusedFileKeepsItsPlaceAndHomeSaysItsLevelCouldNotBeLoadedWhileTheOthersPlay) {
    // Drops the comma after parts. The parser notices only at the next token, so the log names 5:3
    // and not the edited spot.
    Edit("02-ridge.json", "\"parts\": 2,", "\"parts\": 2");
    UseLevelFolder(folder.string());
    RoadRun run;
    sb::Prefs().SetInt(LevelManager::LevelKey, 2);
    run.Load({0.5, 1.0});
    run.RunFor(1.5);
    // Dropping the file would leave 14 levels and move the boss yard from fifth to fourth.
    EXPECT_EQ(run.Manager().levels.size(), 15u) << "the refused file keeps its place";
    EXPECT_TRUE(run.Manager().refusedLevel);
    EXPECT_FALSE(run.Manager().currentLevel);
    EXPECT_TRUE(run.log.Contains("LevelManager: 02-ridge.json:5:3: not JSON"));
    EXPECT_TRUE(run.log.Contains("LevelManager: level 2 could not be loaded"));
    ASSERT_TRUE(UIController::Instance);
    for (const auto& label : UIController::Instance->hint) EXPECT_EQ(label->text, "LEVEL 2 COULD NOT BE LOADED");
    EXPECT_FALSE(run.Player().splineWalker->Enabled()) << "the taps start no run";
    EXPECT_EQ(UIController::Instance->ingame->Alpha(), 0) << "the HUD never shows";

    // The boss yard is still the fifth level, and plays.
    sb::Prefs().SetInt(LevelManager::LevelKey, 5);
    // Loads the same run again, so the refusal of level 2 must not stick to the next level.
    run.Load({0.5});
    run.RunFor(1);
    ASSERT_TRUE(run.Manager().currentLevel);
    EXPECT_TRUE(run.Manager().currentLevel->isBossLevel);
    EXPECT_FALSE(run.Manager().refusedLevel);
    EXPECT_TRUE(run.Player().splineWalker->Enabled());
}

TEST_F(LevelFolderTest, TheFolderIsReadInNameOrderAndAFolderWithNoLevelsSaysSo) {
    // Sorts ahead of "01-", moving each built-in file one place on: 03-dunes.json goes from index
    // 2 to 3. It parses as JSON but lacks the required keys.
    Write("00-first.json", "{}");
    Write("notes.txt", "not a level");
    UseLevelFolder(folder.string());
    const std::vector<LevelFileRead> files = ReadLevelFiles();
    // The 15 copied files and 00-first.json; notes.txt is not counted.
    ASSERT_EQ(files.size(), 16u);
    EXPECT_EQ(files[0].file, "00-first.json");
    EXPECT_TRUE(files[0].problems.size() >= 3) << "look, parts and path are required";
    EXPECT_EQ(files[0].problems[0], "00-first.json:1: look is missing");
    EXPECT_EQ(files[3].file, "03-dunes.json");
    EXPECT_TRUE(files[3].Playable());

    // This folder is never created. The failure comes back as one entry carrying a problem, not as
    // an empty list.
    UseLevelFolder((folder / "empty").string());
    const std::vector<LevelFileRead> none = ReadLevelFiles();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_NE(none[0].problems.at(0).find("cannot be read as a folder"), std::string::npos);
}

#ifdef STILLBLADE_HEADLESS
TEST_F(LevelFolderTest, TheRunnerPlaysAnEditedFileFromItsFolderWithNoRebuild) {
    // The runner is a process of its own, so it gets the folder as an option and not through
    // UseLevelFolder.
    const std::string options = "--levels " + folder.string() + " --level 1 --seconds 0.5";
    EXPECT_NE(RunnerLines(options).find(R"("name":"OnEnable2DLight","payload":false)"), std::string::npos)
        << "the meadow is a day level";
    Edit("01-meadow.json", "\"look\": \"day\"", "\"look\": \"night\"");
    EXPECT_NE(RunnerLines(options).find(R"("name":"OnEnable2DLight","payload":true)"), std::string::npos)
        << "the edit turned it to night";

    // The meadow keeps its two checkpoints, so asking for three parts makes it unplayable.
    Edit("01-meadow.json", "\"parts\": 2", "\"parts\": 3");
    const std::string refused = RunnerLines(options);
    EXPECT_NE(refused.find("01-meadow.json:4: parts: 3 parts but 2 checkpoints"), std::string::npos) << refused;
    EXPECT_NE(RunnerLines("--levels " + (folder / "none").string()).find("--levels needs a folder of level files"),
              std::string::npos);
}
#endif
