// The road scene's dressing: the camera's field of view fitted to the screen (and kept by the
// follow camera), the night light switched by the level's look, and the checkpoints' turning gems.
#include <gtest/gtest.h>

#include <cmath>

#include "content/road_scene.h"
#include "level/checkpoint.h"
#include "level/level_manager.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/core/portable_math.h"
#include "platform/physics/volume.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/fresh_game_run.h"

namespace {

// Members are destroyed in reverse order, so the world goes before the fresh game run declared
// ahead of it.
struct RoadDressingTest : ::testing::Test {
    FreshGameRun fresh;
    sb::World world;

    // The saved level and the screen size are set before the scene loads, so both are in place
    // from its first frame. A test may call this repeatedly: scene 0 is then loaded anew with the
    // new settings.
    void Play(int level, int width, int height, int frames) {
        sb::Prefs().SetInt(LevelManager::LevelKey, level);
        sb::Screen::SetSize(width, height);
        world.SetBuildList({{"road", BuildRoadScene}});
        world.LoadScene(0);
        for (int i = 0; i < frames; ++i) world.Tick(1.0f / 60.0f);
    }
};

// The vertical view that shows 36 degrees across on a screen of that size.
float Fitted(int width, int height) {
    // Half of the 36 degrees, in radians, because the tangent relates half the view to half the
    // screen.
    const float half = 18.0f * 3.14159265f / 180.0f;
    // For 1080 x 1920, tan 18° = 0.325 times 1.78 gives 0.578, whose arctangent is 30.0°, so the
    // view is 60.0°. For 1080 x 2340 it comes to about 70.3°.
    return 2.0f * sb::Atan(sb::Tan(half) * static_cast<float>(height) / static_cast<float>(width)) * 180.0f /
           3.14159265f;
}

}  // namespace

TEST_F(RoadDressingTest, TheCameraKeepsTheViewAcrossOnTallPhonesAndTheBossLevelsWideningOnTop) {
    struct Case {
        int level, width, height;
        float expected;
    };
    // At 1536 x 2048 the fitted view would be about 46.8°, narrower than the 60° lens, so 60 is
    // expected. Level 5 expects its 7 degrees added to the fitted 70.3°.
    const Case cases[] = {
        {1, 1080, 1920, Fitted(1080, 1920)},
        {1, 1080, 2340, Fitted(1080, 2340)},
        {5, 1080, 2340, Fitted(1080, 2340) + 7},
        {1, 1536, 2048, 60},  // squarer: the lens stays
    };
    // Three frames are played so that a camera script resetting the view after loading would show
    // up here.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.width << " x " << c.height);
        Play(c.level, c.width, c.height, 3);
        ASSERT_NE(sb::Camera::Main(), nullptr);
        EXPECT_NEAR(sb::Camera::Main()->fieldOfView, c.expected, 0.01f);
    }
    EXPECT_NEAR(Fitted(1080, 1920), 60, 0.1f) << "the reference phone keeps the look it was made for";
}

TEST_F(RoadDressingTest, TheNightLightShowsOnlyOnANightLevel) {
    // Level 5 follows the night level to show that the light does not stay on for later levels.
    for (const int level : {1, 4, 5}) {
        SCOPED_TRACE(level);
        Play(level, 1080, 1920, 1);
        const sb::SceneObject* manager = world.Find("LevelManager");
        ASSERT_NE(manager, nullptr);
        const sb::Transform* light = manager->GetTransform().Find("NightLight2D");
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->Owner().ActiveSelf(), level == 4) << "level 4 is the night yard";
    }
}

TEST_F(RoadDressingTest, TheCheckpointGemsTurnHalfWayRoundEverySecond) {
    Play(1, 1080, 1920, 1);
    sb::SceneObject* gem = world.Find("Gem");
    ASSERT_NE(gem, nullptr);
    // The start is copied by value, since the gem's own rotation changes during the 60 frames,
    // which make up one second.
    const sb::Quat start = gem->GetTransform().LocalRotation();
    for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60.0f);
    EXPECT_TRUE(sb::Approximately(gem->GetTransform().LocalRotation(), start * sb::Quat::Euler(0, 180, 0), 1e-3f));
}

TEST_F(RoadDressingTest, AReachedCheckpointsTextPopsInFromNothing) {
    Play(1, 1080, 1920, 1);
    CheckPoint* checkPoint = nullptr;
    // The last checkpoint of a level is passed over; among the others the loop keeps the final one
    // found.
    for (CheckPoint* c : world.FindObjectsOfType<CheckPoint>())
        if (!c->lastCheckPoint) checkPoint = c;
    ASSERT_NE(checkPoint, nullptr);
    ASSERT_TRUE(checkPoint->text);
    sb::Volume* player = PlayerController::Instance->Owner().GetComponent<sb::Volume>();
    ASSERT_NE(player, nullptr);
    // A reference, so the checks below read the live transform, while startY keeps the height from
    // before the trigger.
    const sb::Transform& text = checkPoint->text->GetTransform();
    const float startY = text.LocalPosition().y;
    // The trigger is called directly with the player's volume, so no run to the checkpoint is
    // needed. The scale must be zero at once, before another frame passes.
    checkPoint->OnTriggerEnter(*player);
    EXPECT_EQ(text.LocalScale().x, 0);
    // 18 frames are 0.3 s, by which time the text must have reached full size.
    for (int i = 0; i < 18; ++i) world.Tick(1.0f / 60.0f);
    EXPECT_NEAR(text.LocalScale().x, 1, 1e-4f);
    EXPECT_GT(text.LocalPosition().y, startY + 0.01f) << "and it rises as before";
}
