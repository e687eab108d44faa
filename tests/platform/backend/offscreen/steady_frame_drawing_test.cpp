// A steady frame allocates nothing, drawing included: the renderer's lists keep their storage.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/shared/frame_drawing.h"
#include "platform/camera/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/count_allocations.h"
#include "support/fresh_run.h"
#include "support/offscreen/offscreen_frames.h"

namespace {

// Draws a mixed scene until the renderer's lists have grown to the size it needs, then counts the
// allocations of 30 more frames. Anything added to the scene must be in use before the counting
// starts, or its first growth is counted.
TEST(SteadyFrameDrawing, DrawingASteadySceneAllocatesNothing) {
#if !SB_COUNT_ALLOCATIONS
    GTEST_SKIP() << "the address sanitizer owns the allocator here";
#endif
    SKIP_WITHOUT_OFFSCREEN((sb::SurfaceSize{240, 320}));
    FreshEngineRun fresh;
    sb::World world;
    sb::Scene& scene = world.CreateScene("steady");
    sb::SceneObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(sb::Camera::kMainCameraTag);
    eye.GetTransform().SetPosition({0, 1, -6});
    eye.AddComponent<sb::Camera>();
    scene.CreateObject("sky").AddComponent<sb::Environment>();
    scene.CreateObject("sun").AddComponent<sb::Light>();
    scene.CreateObject("fill").AddComponent<sb::Light>().kind = sb::Light::Kind::Fill;
    scene.CreateObject("lamp").AddComponent<sb::Light>().kind = sb::Light::Kind::Point;

    auto skin = std::make_shared<sb::Texture>(sb::Texture{"skin", 1, 1, {200, 40, 40, 255}});
    auto material = std::make_shared<sb::Material>();
    material->mainTexture = skin;
    // Eight columns and five rows, ten of each of four shapes. Odd shapes share the textured
    // material and even ones have none, so both ways of finding a material are drawn; every fifth,
    // eight in all, is blended.
    for (int i = 0; i < 40; ++i) {
        sb::SceneObject& object = scene.CreateObject("shape");
        object.GetTransform().SetPosition({static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)});
        auto& renderer = object.AddComponent<sb::MeshRenderer>();
        renderer.shape = static_cast<sb::PrimitiveShape>(i % 4);
        renderer.sharedMaterial = i % 2 ? material : nullptr;
        if (i % 5 == 0) renderer.SetColorOverride({1, 1, 1, 0.5f});  // the blended pass
    }
    auto& dust = scene.CreateObject("dust").AddComponent<sb::ParticleEffect>();
    dust.lifetime = 100;  // alive through every frame counted

    // ASSERT_TRUE needs a function that returns void, and a failure leaves this lambda, not the
    // test around it.
    const auto frames = [&](int count) {
        for (int f = 0; f < count; ++f) {
            world.Tick(1.0f / 60);
            SharedOffscreenTarget().Bind();
            ASSERT_TRUE(sb::DrawWorldFrame(world, SharedOffscreenTarget().Size()));
        }
    };
    // Two frames run before the burst is played, and three after it bring the particles' storage
    // to its size as well. The 33 frames from Play on last about 0.55 s, far below the lifetime of
    // 100, so no particle dies while allocations are counted.
    frames(2);
    dust.Play();
    frames(3);  // warm: the lists reach their size
    const long before = allocations.load();
    frames(30);
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
