// A map of a small level, written and read back: its size, the path where the path lies, each
// piece's symbol where it stands, in the colours of the level's look.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "levels/level_maps.h"
#include "support/offscreen/offscreen_frames.h"

namespace {

// A straight path north, a checkpoint at its end, a jump zone halfway and one enemy off to the side.
LevelLayout SmallLevel(bool night, EnemyPose pose = EnemyPose::Standing) {
    LevelLayout layout;
    layout.name = "yard";
    layout.night = night;
    layout.segment = 1;
    layout.path = {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}};
    layout.checkpoints = {{{0, 0, 30}, {0, 0, 30}, true}};
    layout.jumpZones = {{.position = {0, 0, 14}, .end = {0, 0, 20}}};
    layout.enemies = {{.position = {6, 0, 24}, .pose = pose}};
    return layout;
}

bool Same(Rgba colour, const uint8_t* pixel) {
    return pixel[0] == colour.r && pixel[1] == colour.g && pixel[2] == colour.b && pixel[3] == 255;
}

std::string Text(const uint8_t* pixel) {
    return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
}

}  // namespace

TEST(LevelMap, TheWrittenMapShowsThePathAndTheEnemyInTheColoursOfItsLook) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "level_map_test";
    std::filesystem::remove_all(folder);
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        const LevelLayout layout = SmallLevel(night);
        std::ostringstream errors;
        ASSERT_TRUE(WriteLevelMaps({{FactsOf(layout, 7), "yard.json", layout}}, folder.string(), errors))
            << errors.str();
        Image map;
        std::string error;
        ASSERT_TRUE(ReadPngImage((folder / "level-07.png").string(), map, error)) << error;
        ASSERT_EQ(map.width, kMapWidth);
        ASSERT_EQ(map.height, kMapHeight);

        const MapFrame frame(layout);
        const MapScheme scheme = SchemeOf(night);
        // Along the path, clear of the zone, its end and the checkpoint.
        for (const float z : {2.0f, 6.0f, 10.0f, 24.0f}) {
            const sb::Vec2 at = frame.ToPixel({0, 0, z});
            const uint8_t* pixel = map.At(static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_TRUE(Same(scheme.path, pixel)) << "z " << z << ": " << Text(pixel);
        }
        // Beside the path, the ground.
        const sb::Vec2 ground = frame.ToPixel({-4, 0, 6});
        EXPECT_TRUE(Same(scheme.ground, map.At(static_cast<int>(ground.x), static_cast<int>(ground.y))));
        const sb::Vec2 enemy = frame.ToPixel(layout.enemies[0].position);
        const uint8_t* pixel = map.At(static_cast<int>(enemy.x), static_cast<int>(enemy.y));
        EXPECT_TRUE(Same(kMapEnemy, pixel)) << Text(pixel);
    }
}

TEST(LevelMap, TheThreeEnemyPosesHaveSymbolsOfTheirOwn) {
    // The patch around the enemy, for each pose.
    std::vector<std::vector<uint8_t>> patches;
    for (const EnemyPose pose : {EnemyPose::Standing, EnemyPose::Rope, EnemyPose::Balloon}) {
        const LevelLayout layout = SmallLevel(false, pose);
        const MapCanvas map = DrawLevelMap(layout, 1);
        const sb::Vec2 at = MapFrame(layout).ToPixel(layout.enemies[0].position);
        std::vector<uint8_t> patch;
        for (int y = -14; y <= 14; ++y)
            for (int x = -14; x <= 14; ++x) {
                const Rgba pixel = map.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y);
                patch.insert(patch.end(), {pixel.r, pixel.g, pixel.b});
            }
        patches.push_back(patch);
    }
    EXPECT_NE(patches[0], patches[1]) << "standing and rope";
    EXPECT_NE(patches[0], patches[2]) << "standing and balloon";
    EXPECT_NE(patches[1], patches[2]) << "rope and balloon";
}
