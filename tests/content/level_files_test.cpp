// The level files built into the programs: read in list order and checked, each one the level its
// place in the list asks for.

#include <gtest/gtest.h>

#include "content/level_files.h"

TEST(LevelFiles, TheBuiltInFilesAreTheListsLevelsInOrderAndEachCanBePlayed) {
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
