// The level files built into the programs: read in list order, numbered from 01 without a gap, and
// every one of them playable.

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
