// A small scene of the engine's own shapes drawn offscreen: what the shaders, the batching, the
// textures and the look of the scene put on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/shared/frame_drawing.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "support/fresh_run.h"
#include "support/offscreen/offscreen_frames.h"

namespace {

using sb::Color;
using sb::PrimitiveShape;
using sb::Vec3;

// The golden image is taken at this size, so a change here needs a new golden image too.
constexpr sb::SurfaceSize kSize{240, 320};
const std::string kGoldenFile =
    std::string(STILLBLADE_SOURCE_DIR) + "/tests/platform/backend/offscreen/golden/shapes.png";

// Each call makes a new material. Shapes that are to share one must be given the same pointer, as
// the tests of the override and of the single draw call do.
std::shared_ptr<sb::Material> Paint(Color color, std::shared_ptr<const sb::Texture> texture = nullptr) {
    auto material = std::make_shared<sb::Material>();
    material->color = color;
    material->mainTexture = std::move(texture);
    return material;
}

// A 2 x 2 checker of red and white.
std::shared_ptr<sb::Texture> Checker() {
    auto texture = std::make_shared<sb::Texture>();
    texture->name = "checker";
    texture->width = 2;
    texture->height = 2;
    // Four bytes a pixel, red, green, blue and alpha, row by row: red and white, then white and
    // red.
    texture->pixels = {220, 40, 40, 255, 255, 255, 255, 255, 255, 255, 255, 255, 220, 40, 40, 255};
    return texture;
}

class ShapesFrameTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the world lives entirely inside
    // the fresh run, and the scene reference below is taken from a world that already exists.
    FreshEngineRun fresh;
    sb::World world;
    sb::Scene& scene = world.CreateScene("shapes");
    sb::Environment* environment = nullptr;

    void SetUp() override {
        SKIP_WITHOUT_OFFSCREEN(kSize);
        sb::Screen::SetSize(kSize.width, kSize.height);
        sb::SceneObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag(sb::Camera::kMainCameraTag);
        eye.GetTransform().SetPosition({0, 2, -6});
        // From height 2 and six units back, 12 degrees down brings the middle of the view to about
        // 2 - 6 x tan 12 = 0.7 at z = 0, where most of the shapes stand.
        eye.GetTransform().SetEulerAngles({12, 0, 0});
        eye.AddComponent<sb::Camera>().fieldOfView = 50;

        sb::SceneObject& sky = scene.CreateObject("Sky");
        environment = &sky.AddComponent<sb::Environment>();
        environment->look.skyColor = {0.2f, 0.4f, 0.8f, 1};
        environment->look.horizonColor = {0.7f, 0.8f, 0.9f, 1};
        environment->look.fogStart = 8;
        environment->look.fogEnd = 30;
        sb::SceneObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<sb::Light>().intensity = 0.8f;
    }

    // Tests hold on to the returned renderer while they add more shapes, so a component must keep
    // its address as the scene grows.
    sb::MeshRenderer& Shape(const char* name, PrimitiveShape shape, Vec3 at, Vec3 size,
                            std::shared_ptr<sb::Material> material, Vec3 euler = {}) {
        sb::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetEulerAngles(euler);
        object.GetTransform().SetLocalScale(size);
        auto& renderer = object.AddComponent<sb::MeshRenderer>();
        renderer.shape = shape;
        renderer.sharedMaterial = std::move(material);
        return renderer;
    }

    // Every kind of thing the renderer draws, once: the golden scene.
    void BuildAll() {
        // The floor is 0.1 thick and centred at -0.05, so its top is at y = 0. The crate, 1 high
        // at 0.5, and the ball, 1.2 high at 0.6, therefore rest on it.
        Shape("floor", PrimitiveShape::Box, {0, -0.05f, 2}, {10, 0.1f, 14}, Paint({0.55f, 0.6f, 0.45f, 1}));
        Shape("crate", PrimitiveShape::Box, {-1.6f, 0.5f, 0}, {1, 1, 1}, Paint(Color::White(), Checker()), {0, 30, 0});
        Shape("ball", PrimitiveShape::Sphere, {0, 0.6f, 0.5f}, {1.2f, 1.2f, 1.2f}, Paint({0.2f, 0.35f, 0.9f, 1}));
        Shape("pill", PrimitiveShape::Capsule, {1.6f, 1, 0}, {0.7f, 1, 0.7f}, Paint({0.3f, 0.8f, 0.3f, 1}), {0, 0, 20});
        Shape("sign", PrimitiveShape::Quad, {0, 2.3f, 1}, {1.6f, 0.6f, 1}, Paint({0.95f, 0.8f, 0.2f, 1}));
        // The alpha of 0.4 makes this a blended shape. It stands nearer the camera than the opaque
        // ones, so that there is something to see through it.
        Shape("glass", PrimitiveShape::Box, {0.8f, 0.4f, -1.6f}, {0.8f, 0.8f, 0.8f}, Paint({1, 1, 1, 0.4f}));
        // The tower is 28 units ahead of the camera along z, near the end of the fog's range of 8
        // to 30, so a change of the fog shows in the picture.
        Shape("far tower", PrimitiveShape::Box, {3, 2, 22}, {2, 4, 2}, Paint({0.6f, 0.3f, 0.3f, 1}));
        sb::SceneObject& glow = scene.CreateObject("glow");
        glow.GetTransform().SetPosition({-1, 1.8f, -1.5f});
        auto& burst = glow.AddComponent<sb::ParticleEffect>();
        burst.burstCount = 12;
        burst.size = 0.25f;
        burst.speed = 1.5f;
        burst.spread = 180;
        burst.gravity = {};
        burst.color = {1, 0.5f, 0.1f, 1};
        // The UI on top: a panel with a half-filled bar, and a label on it.
        auto& canvas = scene.CreateObject("canvas").AddComponent<sb::Canvas>();
        // Twice the 240 x 320 target on both axes, so the scale is one half whichever axis decides
        // it: the 400 x 90 panel covers 200 x 45 pixels.
        canvas.SetReferenceSize({480, 640});
        auto& panel = scene.CreateObject("panel", &canvas.GetTransform()).AddComponent<sb::UiRect>();
        panel.SetAnchoredPosition({0, -250});
        panel.SetSizeDelta({400, 90});
        panel.Owner().AddComponent<sb::Image>().color = {0.95f, 0.95f, 0.9f, 0.9f};
        auto& bar = scene.CreateObject("bar", &panel.GetTransform()).AddComponent<sb::UiRect>();
        bar.SetAnchoredPosition({0, -30});
        bar.SetSizeDelta({360, 14});
        auto& fill = bar.Owner().AddComponent<sb::Image>();
        fill.color = {0.85f, 0.2f, 0.15f, 1};
        fill.type = sb::ImageType::Filled;
        fill.SetFillAmount(0.5f);
        auto& label = scene.CreateObject("label", &panel.GetTransform()).AddComponent<sb::UiRect>();
        label.SetAnchoredPosition({0, 10});
        label.SetSizeDelta({400, 50});
        auto& text = label.Owner().AddComponent<sb::Label>();
        text.text = "Level 2";
        text.fontSize = 40;
        text.color = {0.1f, 0.1f, 0.15f, 1};

        // The first tick runs the new components once before the burst is played. The two after it
        // carry the particles at most 1.5 x 2/60 = 0.05 units, and the fixed step puts them at the
        // same age in each run.
        world.Tick(1.0f / 60);
        burst.Play();
        world.Tick(1.0f / 60);
        world.Tick(1.0f / 60);
    }
};

TEST_F(ShapesFrameTest, TheShapesSceneMatchesItsGoldenImage) {
    BuildAll();
    const Image frame = DrawOffscreen(world);
    ASSERT_EQ(frame.width, kSize.width);
    std::string error;
    // To take a new golden image after a change of the look on purpose:
    //   STILLBLADE_UPDATE_GOLDEN=1 ctest --preset debug -R TheShapesSceneMatchesItsGoldenImage
    if (std::getenv("STILLBLADE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WritePngImage(kGoldenFile, frame, error)) << error;
        // A run that writes the golden image ends as skipped, not passed, since it has compared
        // nothing.
        GTEST_SKIP() << "wrote " << kGoldenFile;
    }
    Image golden;
    ASSERT_TRUE(ReadPngImage(kGoldenFile, golden, error)) << error;
    // Software GL draws the same bytes run to run on one machine; a few levels and a few edge
    // pixels leave room for another driver version, never for a changed shader.
    const ImageDifference difference = Compare(frame, golden, 4);
    // In whole numbers 240 x 320 / 500 is 153, the count of pixels that may differ by more than 4
    // levels. The message is evaluated only when the check fails, so shapes-now.png is not written
    // by a passing run.
    EXPECT_LE(difference.pixelsOver, kSize.width * kSize.height / 500)
        << "largest channel difference " << difference.largest << "; to look at it: "
        << (WritePngImage(::testing::TempDir() + "shapes-now.png", frame, error)
                ? ::testing::TempDir() + "shapes-now.png"
                : error);
}

TEST_F(ShapesFrameTest, AColourOverrideChangesThatRendererOnly) {
    // Two boxes of one material: one batch, one draw call, two instance colours.
    auto material = Paint({0.8f, 0.8f, 0.8f, 1});
    Shape("floor", PrimitiveShape::Box, {0, -0.05f, 2}, {10, 0.1f, 14}, Paint({0.4f, 0.4f, 0.4f, 1}));
    sb::MeshRenderer& left = Shape("left", PrimitiveShape::Box, {-1, 0.5f, 0}, {1, 1, 1}, material);
    Shape("right", PrimitiveShape::Box, {1, 0.5f, 0}, {1, 1, 1}, material);
    const Image before = DrawOffscreen(world);

    left.SetColorOverride({0.9f, 0.1f, 0.6f, 1});
    const Image overridden = DrawOffscreen(world);
    // With the override cleared and the box switched off, the third picture differs from the first
    // only where the left box had an effect.
    left.ClearColorOverride();
    left.SetEnabled(false);
    const Image without = DrawOffscreen(world);  // where the left box covers

    const std::vector<bool> changed = DifferingPixels(before, overridden);
    const std::vector<bool> covered = DifferingPixels(before, without);
    int changedCount = 0, outside = 0;
    for (size_t p = 0; p < changed.size(); ++p) {
        changedCount += changed[p];
        // A pixel is outside when the override changed it although taking the box away does not.
        outside += changed[p] && !covered[p];
    }
    EXPECT_GT(changedCount, 500) << "the override did not show";
    EXPECT_EQ(outside, 0) << "the override showed beyond its own renderer";
    // The override belongs to the renderer; the material is shared with the right box and must
    // keep its colour.
    EXPECT_EQ(material->color, (Color{0.8f, 0.8f, 0.8f, 1}));
}

TEST_F(ShapesFrameTest, ShapesSharingAMeshAndMaterialDrawInOneCall) {
    auto material = Paint({0.7f, 0.5f, 0.3f, 1});
    Shape("first", PrimitiveShape::Box, {0, 0.5f, 0}, {0.3f, 0.3f, 0.3f}, material);
    DrawOffscreen(world);
    // Kept as a copy, because the next draw replaces the last frame's figures.
    const sb::FrameDrawStats one = sb::LastFrameDrawStats();
    // Starting at 1 adds 59 boxes to the first, 60 in all, in rows of ten. The last, i = 59, lies
    // at x = 9 x 0.4 - 2 = 1.6 and z = 5.
    for (int i = 1; i < 60; ++i)
        Shape("more", PrimitiveShape::Box, {static_cast<float>(i % 10) * 0.4f - 2, 0.2f, static_cast<float>(i / 10)},
              {0.3f, 0.3f, 0.3f}, material);
    DrawOffscreen(world);
    const sb::FrameDrawStats sixty = sb::LastFrameDrawStats();
    EXPECT_EQ(sixty.drawCalls, one.drawCalls);
    EXPECT_EQ(sixty.triangles - one.triangles, 59 * 12) << "each box is 12 triangles";
}

TEST_F(ShapesFrameTest, ATextureIsUploadedOnceAndAgainWhenItsVersionIsRaised) {
    auto checker = Checker();
    Shape("crate", PrimitiveShape::Box, {0, 1, 0}, {2.5f, 2.5f, 2.5f}, Paint(Color::White(), checker));
    const Image red = DrawOffscreen(world);

    // Pixels changed without a new version are not looked at again: the upload is kept.
    for (size_t i = 0; i < checker->pixels.size(); i += 4) checker->pixels[i + 2] = 255;
    EXPECT_EQ(Compare(DrawOffscreen(world), red, 0).pixelsOver, 0);

    // The loop above set blue to 255, which turns the red texels from 220, 40, 40 to 220, 40, 255
    // and leaves the white ones as they were. Only the raised version makes the renderer read
    // those bytes.
    ++checker->version;
    EXPECT_GT(Compare(DrawOffscreen(world), red, 8).pixelsOver, 1000) << "the new pixels did not show";
}

TEST_F(ShapesFrameTest, TheLastEnabledEnvironmentSetsTheSkyAndAFillLightBrightensLitShapesOnly) {
    Shape("ball", PrimitiveShape::Sphere, {0, 1, 0}, {2, 2, 2}, Paint({0.5f, 0.5f, 0.5f, 1}));
    sb::SceneObject& night = scene.CreateObject("Night");
    // Enabled after the day's environment from SetUp, so this one takes over while both are
    // active.
    auto& nightLook = night.AddComponent<sb::Environment>();
    nightLook.look.skyColor = {0.02f, 0.02f, 0.1f, 1};
    nightLook.look.horizonColor = {0.05f, 0.05f, 0.15f, 1};
    // Row 0 is the top of the picture. At gives a pointer to the pixel's four channels inside the
    // image, so the image has to outlive it.
    const auto skyTop = [](const Image& image) { return image.At(image.width / 2, 0); };
    const auto ballCentre = [](const Image& image) { return image.At(image.width / 2, image.height / 2); };

    const Image dark = DrawOffscreen(world);
    // On a scale of 255 the night's sky colour adds up to about 36 and the day's to about 357, so
    // a limit of 120 tells them apart.
    EXPECT_LT(skyTop(dark)[0] + skyTop(dark)[1] + skyTop(dark)[2], 3 * 40) << "the night's sky, enabled last";

    sb::SceneObject& fill = scene.CreateObject("Fill");
    auto& light = fill.AddComponent<sb::Light>();
    light.kind = sb::Light::Kind::Fill;
    light.intensity = 0.6f;
    const Image filled = DrawOffscreen(world);
    EXPECT_GT(ballCentre(filled)[1], ballCentre(dark)[1] + 20) << "the fill light did not reach the ball";
    // One sky pixel of each frame is wrapped as a 1 x 1 image, its four channels running from the
    // pointer to the pointer + 4, and compared with no tolerance.
    EXPECT_EQ(
        Compare(Image{1, 1, {skyTop(filled), skyTop(filled) + 4}}, Image{1, 1, {skyTop(dark), skyTop(dark) + 4}}, 0)
            .pixelsOver,
        0)
        << "the fill light lit the sky";

    // Switching off the object takes its environment out of the choice without destroying it, and
    // the day's blue of 0.8, about 204, returns.
    night.SetActive(false);
    const Image day = DrawOffscreen(world);
    EXPECT_GT(skyTop(day)[2], 150) << "the day's environment is back once the night's is gone";
}

}  // namespace
