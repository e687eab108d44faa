// Frames of the road drawn offscreen, as a player would see them: the follow camera's picture of
// the runner, the day and the night look, and what a colour override reaches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/visible_renderers.h"
#include "platform/scene/scene_object.h"
#include "scenario/road_fixture.h"
#include "support/offscreen/offscreen_frames.h"

namespace {

// A quarter of the phone screen the road is played on: the same picture, drawn faster.
constexpr sb::SurfaceSize kSize{270, 480};

struct Mask {
    int count = 0;
    double meanX = 0, meanY = 0;  // pixels from the top left
};

Mask Measure(const std::vector<bool>& pixels, int width) {
    Mask mask;
    for (size_t p = 0; p < pixels.size(); ++p) {
        if (!pixels[p]) continue;
        ++mask.count;
        mask.meanX += static_cast<double>(p % static_cast<size_t>(width));
        mask.meanY += static_cast<double>(p / static_cast<size_t>(width));
    }
    if (mask.count) {
        mask.meanX /= mask.count;
        mask.meanY /= mask.count;
    }
    return mask;
}

// The road as the runner plays it, `seconds` into a level, with the first tap that starts the run.
class RoadFrame : public RoadRun {
public:
    explicit RoadFrame(int level) { sb::Prefs().SetInt(LevelManager::LevelKey, level); }

    Image At(double seconds) {
        Load({0.5});
        RunFor(seconds);
        return DrawOffscreen(world);
    }
    // Every renderer of the player's figure turned on or off.
    void ShowPlayer(bool shown) {
        for (sb::MeshRenderer* renderer : Player().Owner().GetComponentsInChildren<sb::MeshRenderer>())
            renderer->SetEnabled(shown);
    }
};

class RoadFramesTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_OFFSCREEN(kSize); }
};

TEST_F(RoadFramesTest, ADayFrameIsNotBlankAndShowsTheRunnerInTheLowerMiddle) {
    RoadFrame road(1);
    const Image frame = road.At(1.5);
    ASSERT_EQ(frame.width, kSize.width);
    EXPECT_GT(frame.ColourCount(), 40) << "sky, ground, road and figures make many colours";

    road.ShowPlayer(false);
    const Mask player = Measure(DifferingPixels(frame, DrawOffscreen(road.world)), frame.width);
    road.ShowPlayer(true);
    EXPECT_GT(player.count, frame.width * frame.height / 100) << "the runner is hardly drawn";
    EXPECT_GT(player.meanX, frame.width / 3.0);
    EXPECT_LT(player.meanX, frame.width * 2 / 3.0);
    EXPECT_GT(player.meanY, frame.height / 2.0) << "the follow camera holds the runner below the middle";
    EXPECT_LT(player.meanY, frame.height * 0.9);
}

TEST_F(RoadFramesTest, TheNightLevelIsClearlyDarkerThanTheDayLevel) {
    // Levels 1 and 4 of the road are a day and a night.
    double day = 0, night = 0;
    {
        RoadFrame road(1);
        day = road.At(1.5).MeanLuma();
    }
    {
        RoadFrame road(4);
        night = road.At(1.5).MeanLuma();
    }
    EXPECT_LT(night, day * 0.6) << "day " << day << ", night " << night;
    EXPECT_GT(night, 8) << "the night is black, not dark";
}

TEST_F(RoadFramesTest, AColourOverrideOnOneRoadSlabChangesThatSlabOnly) {
    RoadFrame road(1);
    const Image before = road.At(1.5);
    // The slab nearest a spot a few steps ahead of the runner: one of many that share the road's
    // material, and so one instance of one batch.
    const sb::Vec3 ahead = road.PlayerRoot().Position() + road.PlayerRoot().Forward() * 4.0f;
    std::vector<sb::VisibleRenderer> visible;
    sb::CollectVisibleRenderers(road.world, visible);
    sb::MeshRenderer* slab = nullptr;
    float nearest = 1e9f;
    for (const sb::VisibleRenderer& v : visible) {
        if (!v.material || v.material->name != "road") continue;
        const float d = sb::Distance(v.localToWorld.GetPosition(), ahead);
        if (d < nearest) nearest = d, slab = const_cast<sb::MeshRenderer*>(v.renderer);
    }
    ASSERT_NE(slab, nullptr) << "the road has no slabs";

    const sb::Color roadColor = slab->sharedMaterial->color;
    slab->SetColorOverride({0.1f, 0.2f, 0.9f, 1});
    const Image overridden = DrawOffscreen(road.world);

    // Where the slab can be on screen: the box round its corners as the camera sees them. (Slabs
    // overlap a little along the road, so hiding one does not show all of its pixels.)
    const sb::Camera* camera = sb::Camera::Main();
    ASSERT_NE(camera, nullptr);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    const sb::Mat4 slabToWorld = sb::LocalToWorldMatrix(slab->GetTransform());
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                const sb::Vec3 screen = camera->WorldToScreenPoint(slabToWorld.MultiplyPoint({x, y, z}));
                const double px = screen.x * overridden.width / sb::Screen::Width();
                const double py = overridden.height - screen.y * overridden.height / sb::Screen::Height();
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, py), bottom = std::max(bottom, py);
            }
    const std::vector<bool> changed = DifferingPixels(before, overridden);
    int changedCount = 0, outside = 0;
    for (size_t p = 0; p < changed.size(); ++p) {
        if (!changed[p]) continue;
        ++changedCount;
        const double x = static_cast<double>(p % static_cast<size_t>(overridden.width));
        const double y = static_cast<double>(p / static_cast<size_t>(overridden.width));
        outside += x < left - 2 || x > right + 2 || y < top - 2 || y > bottom + 2;
    }
    EXPECT_GT(changedCount, 100) << "the override did not show";
    EXPECT_EQ(outside, 0) << "the override reached other renderers of the road's material";
    EXPECT_EQ(slab->sharedMaterial->color, roadColor) << "the shared material is untouched";
}

}  // namespace
