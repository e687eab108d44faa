// The level files built into the programs: read in list order and checked, each one the level a
// designer wrote.

#include <gtest/gtest.h>

#include "content/level_files.h"
#include "content/road_layouts.h"

TEST(LevelFiles, TheBuiltInFilesGiveTheRoadLayoutsExactly) {
    const std::vector<LevelFileRead> files = ReadLevelFiles();
    const std::vector<LevelLayout> expected = RoadLayouts();
    ASSERT_EQ(files.size(), expected.size());
    const char* names[] = {"01-meadow.json", "02-night-road.json", "03-boss-yard.json"};
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].file);
        EXPECT_EQ(files[i].file, names[i]);
        EXPECT_EQ(files[i].problems, std::vector<std::string>{});
        EXPECT_TRUE(files[i].layout == expected[i]);
    }
}
