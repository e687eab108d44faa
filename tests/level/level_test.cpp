/*
 * Checks what the chosen level passes on at its first frame: its spline to the follower behind the
 * player's splineWalker, and its segment count to the setLevelDotCount hook. Each test builds its
 * own LevelScene and installs the hook before Play, so that an early call would be caught too.
 * Frames then runs the scene, and the recorded calls are compared.
 */
#include <string>
#include <vector>

#include "level_fixture.h"
#include "platform/path/path_follower.h"
#include "platform/path/spline_path.h"

namespace {

// The chosen level, and only it, hands its path to the player's follower and its number of parts to
// the HUD on its first frame, even when the scene has every level switched on.
TEST(Level, TheChosenLevelHandsOverItsPathAndPartCount) {
    for (bool authoredActive : {false, true}) {
        LevelScene scene;
        sb::PathFollower* follower = nullptr;
        std::vector<sb::SplinePath*> paths;
        std::vector<int> dotCounts;
        ScreenCalls::Get().setLevelDotCount = [&](int count) { dotCounts.push_back(count); };
        sb::Prefs().SetInt(LevelManager::LevelKey, 2);
        scene.Play(3, [&] {
            sb::SceneObject& player = scene.scene->CreateObject("Player");
            follower = &player.AddComponent<sb::PathFollower>();
            player.AddComponent<PlayerController>().splineWalker = *follower;
            for (size_t i = 0; i < scene.levels.size(); ++i) {
                Level& level = *scene.levels[i];
                const float x = static_cast<float>(i) * 100;
                // Each path lies at its own x (0, 100, 200) under its own level, so the follower's
                // pointer tells which level handed it over.
                paths.push_back(&scene.scene->CreateObject("path", &level.GetTransform())
                                     .AddComponent<sb::SplinePath>(std::vector<sb::Vec3>{{x, 0, 0}, {x, 0, 50}}));
                level.startSpline = *paths.back();
                // Segments are 2, 3 and 4. LevelKey 2 picks entry 1, hence the single count of 3
                // expected below; a second level reporting would add another entry.
                level.segment = static_cast<int>(i) + 2;
                level.Owner().SetActive(authoredActive);
            }
        });
        EXPECT_TRUE(dotCounts.empty()) << "not before the first frame";
        scene.Frames(1);
        EXPECT_EQ(follower->path.Get(), paths[1]) << "authored active " << authoredActive;
        EXPECT_EQ(dotCounts, std::vector<int>{3}) << "authored active " << authoredActive;
    }
}

TEST(Level, WithoutAPlayerTheLevelSaysSoAndStillCountsItsParts) {
    LevelScene scene;
    std::vector<int> dotCounts;
    ScreenCalls::Get().setLevelDotCount = [&](int count) { dotCounts.push_back(count); };
    scene.Play(3);
    scene.Frames(2);
    EXPECT_TRUE(scene.log.Contains("Level on 'Level 1': no PlayerController"));
    // One entry after two frames: the count is sent once, not per frame.
    EXPECT_EQ(dotCounts, std::vector<int>{2});
}

}  // namespace
