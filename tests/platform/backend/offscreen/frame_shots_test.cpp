// The screenshots of a headless run: each written after its frame, as a PNG of the target's size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/backend/offscreen/frame_shots.h"
#include "platform/camera/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/fresh_run.h"
#include "support/offscreen/offscreen_frames.h"

namespace {

namespace fs = std::filesystem;

class FrameShotsTest : public ::testing::Test {
protected:
    FreshEngineRun fresh;
    sb::World world;
    // The process id keeps test processes that run side by side from writing into, or removing,
    // each other's folder.
    fs::path folder = fs::path(::testing::TempDir()) / ("stillblade-shots-" + std::to_string(::getpid()));

    void SetUp() override {
        // A skip leaves SetUp here, before the folder and the scene are made, but TearDown still
        // runs.
        SKIP_WITHOUT_OFFSCREEN((sb::SurfaceSize{240, 320}));
        fs::create_directories(folder);
        sb::Scene& scene = world.CreateScene("shots");
        sb::SceneObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag(sb::Camera::kMainCameraTag);
        eye.GetTransform().SetPosition({0, 0, -4});
        eye.AddComponent<sb::Camera>();
        scene.CreateObject("box").AddComponent<sb::MeshRenderer>();
    }
    void TearDown() override {
        // With an error_code, remove_all reports a filesystem error instead of throwing it, so the
        // cleanup cannot fail a test.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string File(const char* name) const { return (folder / name).string(); }
};

TEST_F(FrameShotsTest, EachShotIsWrittenAfterItsFrameAndOneLateForTheRunStaysPending) {
    sb::FrameShots shots({{0, File("loaded.png")}, {2, File("two.png")}, {2, File("again.png")}, {9, File("late.png")}},
                         SharedOffscreenTarget());
    std::string error;
    // Frame 0 is the world as built, before any tick, so loaded.png is due at once. The loop ends
    // at frame 3, short of the 9 that late.png waits for.
    for (int frame = 0; frame <= 3; ++frame) {
        if (frame > 0) world.Tick(1.0f / 60);
        ASSERT_TRUE(shots.AfterFrame(world, error)) << error;
        // Asked after every frame, so that a shot written too early, at frame 0 or 1, fails as
        // surely as one that never comes.
        EXPECT_EQ(fs::exists(File("two.png")), frame >= 2) << "after frame " << frame;
    }
    Image loaded, two, again;
    ASSERT_TRUE(ReadPngImage(File("loaded.png"), loaded, error)) << error;
    ASSERT_TRUE(ReadPngImage(File("two.png"), two, error)) << error;
    ASSERT_TRUE(ReadPngImage(File("again.png"), again, error)) << error;
    EXPECT_EQ(loaded.width, 240);
    EXPECT_EQ(loaded.height, 320);
    EXPECT_GT(loaded.ColourCount(), 2) << "the box on the sky";
    EXPECT_EQ(Compare(two, again, 0).pixelsOver, 0) << "two shots of one frame are one picture";
    ASSERT_EQ(shots.Pending().size(), 1u);
    EXPECT_EQ(shots.Pending()[0].frame, 9u);
    EXPECT_FALSE(fs::exists(File("late.png")));
}

TEST_F(FrameShotsTest, AFileThatCannotBeWrittenIsNamed) {
    // Only the fixture's folder exists, not the one inside it, so the file cannot be created. The
    // shot is due at frame 0, so the write is tried without a tick.
    sb::FrameShots shots({{0, File("no-such-folder/shot.png")}}, SharedOffscreenTarget());
    std::string error;
    EXPECT_FALSE(shots.AfterFrame(world, error));
    EXPECT_NE(error.find("no-such-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
