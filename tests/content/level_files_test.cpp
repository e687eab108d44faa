// The level files built into the programs: read in list order, numbered from 01 without a gap, and
// every one of them playable; the first five the levels their places in the list ask for.

#include <gtest/gtest.h>

#include <cstdio>

#include "content/level_files.h"

TEST(LevelFiles, TheBuiltInFilesAreNumberedInListOrderAndEachCanBePlayed) {
    const std::vector<LevelFileRead> files = ReadLevelFiles();
    ASSERT_FALSE(files.empty());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].file);
        char number[24];
        std::snprintf(number, sizeof number, "%02zu-", i + 1);
        EXPECT_EQ(files[i].file.rfind(number, 0), 0u) << "level " << i + 1 << " is the file numbered " << number;
        EXPECT_EQ(files[i].problems, std::vector<std::string>{});
    }
}

// The first five are the levels the start of the list asks for: the look, the parts and the boss.
TEST(LevelFiles, TheFirstFiveAreTheListsFirstLevels) {
    const std::vector<LevelFileRead> files = ReadLevelFiles();
    const struct {
        const char* file;
        bool night;
        int parts;
        bool boss;
    } expected[] = {
        {"01-meadow.json", false, 2, false},   {"02-ridge.json", false, 2, false},
        {"03-dunes.json", false, 2, false},    {"04-night-yard.json", true, 3, false},
        {"05-boss-yard.json", false, 2, true},
    };
    ASSERT_GE(files.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(files[i].file);
        EXPECT_EQ(files[i].file, expected[i].file);
        EXPECT_EQ(files[i].problems, std::vector<std::string>{});
        EXPECT_EQ(files[i].layout.night, expected[i].night);
        EXPECT_EQ(files[i].layout.segment, expected[i].parts);
        EXPECT_EQ(files[i].layout.boss, expected[i].boss);
        EXPECT_EQ(files[i].layout.bossPlacement.has_value(), expected[i].boss);
    }
    ASSERT_TRUE(files[4].layout.bossPlacement);
    EXPECT_TRUE(files[4].layout.bossPlacement->facePlayer) << "the first boss turns to face the player";
}
