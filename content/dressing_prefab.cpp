#include "content/dressing_prefab.h"

#include <string>

#include "content/dressing_parts.h"
#include "content/shapes.h"
#include "platform/core/portable_math.h"
#include "platform/render/light.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"
#include "utility/bg_scroller.h"
#include "utility/enable_2d_light.h"
#include "utility/tween_rotate_anim.h"
#include "utility/tween_scale_anim.h"

namespace DressingParts {

sb::MeshRenderer& Part(sb::SceneObject& parent, const std::string& name, sb::PrimitiveShape shape, sb::Vec3 at,
                       sb::Vec3 euler, sb::Vec3 size, sb::Color color, const std::shared_ptr<sb::Material>& material) {
    sb::SceneObject& part = MakeChild(*parent.GetScene(), name, &parent, at, euler);
    part.GetTransform().SetLocalScale(size);
    auto& renderer = part.AddComponent<sb::MeshRenderer>();
    renderer.shape = shape;
    renderer.sharedMaterial = material;
    if (!material) renderer.SetColorOverride(color);
    return renderer;
}

}  // namespace DressingParts

namespace {

using DressingParts::Part;
using sb::PrimitiveShape;

constexpr float kPi = 3.14159265358979f;

// A blade on a post, its disc standing across the way it faces at the top.
constexpr float kBladePost = 1.6f;
constexpr float kBladeRadius = 0.72f;
constexpr int kBladeTeeth = 12;  // 30 degrees apart: kFastestBlade keeps a frame's turn under half that
constexpr sb::Vec3 kToothSize = {0.3f, 0.13f, 0.04f};
constexpr sb::Color kBladeSteel = {0.78f, 0.8f, 0.84f, 1};
constexpr sb::Color kToothSteel = {0.6f, 0.62f, 0.68f, 1};
constexpr sb::Color kBladeHub = {0.8f, 0.16f, 0.12f, 1};
constexpr sb::Color kIron = {0.22f, 0.22f, 0.26f, 1};

// A lantern on a post: its glass reads as a dull bulb by day; the glow covers it at night.
constexpr float kLampPost = 2.6f;
constexpr float kLampGlass = kLampPost + 0.24f;
constexpr sb::Color kLampGlassDay = {0.78f, 0.78f, 0.7f, 1};
constexpr float kLampRange = 7;
constexpr float kLampIntensity = 1.1f;
// See-through, so the glow blends over what stands behind it: a halo round the lantern and a pool
// of light on the ground.
struct GlowLayer {
    const char* name;
    sb::Vec3 at, size;
    float alpha;
};
constexpr GlowLayer kGlowLayers[] = {
    {"Halo", {0, kLampGlass, 0}, {1.2f, 1.25f, 1.2f}, 0.2f},
    {"Pool", {0, 0.03f, 0}, {3.6f, 0.02f, 3.6f}, 0.1f},
};

// The far silhouette moves at this share of the camera's sideways movement: nearly with it, as
// something far away seems to.
constexpr float kBackdropFollow = 0.8f;

// The pop-in's growth, in seconds of game time once its delay has passed.
constexpr float kPopInGrowth = 0.45f;

// One unlit material for every lamp's glow, each part in its own colour: what glows takes neither
// light nor fog, and the glows of all the lamps draw together.
const std::shared_ptr<sb::Material>& GlowMaterial() {
    static const auto material = [] {
        auto glow = std::make_shared<sb::Material>();
        glow->name = "lamp glow";
        glow->unlit = true;
        return glow;
    }();
    return material;
}

void Glowing(sb::MeshRenderer& renderer, sb::Color color) {
    renderer.sharedMaterial = GlowMaterial();
    renderer.SetColorOverride(color);
}

std::string KindName(DressingKind kind) {
    switch (kind) {
        case DressingKind::SpinningBlade: return "SpinningBlade";
        case DressingKind::PopIn: return "PopIn";
        case DressingKind::NightLight: return "NightLight";
        case DressingKind::Backdrop: return "Backdrop";
    }
    return "Dressing";
}

void BuildSpinningBlade(sb::Scene& scene, sb::SceneObject& piece, const DressingLayout& layout) {
    Part(piece, "Base", PrimitiveShape::Box, {0, 0.06f, 0}, {}, {0.55f, 0.12f, 0.55f}, kIron);
    Part(piece, "Post", PrimitiveShape::Box, {0, kBladePost / 2, 0}, {}, {0.16f, kBladePost, 0.16f}, kIron);
    // In front of the post as the piece faces (-z at yaw 0, toward the camera), turning about its axle.
    sb::SceneObject& blade = MakeChild(scene, "Blade", &piece, {0, kBladePost, -0.14f});
    Part(blade, "Disc", PrimitiveShape::Sphere, {}, {}, {2 * kBladeRadius, 2 * kBladeRadius, 0.05f}, kBladeSteel);
    Part(blade, "Hub", PrimitiveShape::Sphere, {0, 0, -0.03f}, {}, {0.3f, 0.3f, 0.1f}, kBladeHub);
    for (int i = 0; i < kBladeTeeth; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / kBladeTeeth;
        const float radians = degrees * kPi / 180;
        // Each tooth a sliver on the rim, leaning back from the way out, as a saw's hooks do.
        Part(blade, "Tooth", PrimitiveShape::Box, {sb::Cos(radians) * kBladeRadius, sb::Sin(radians) * kBladeRadius, 0},
             {0, 0, degrees + 125}, kToothSize, kToothSteel);
    }
    auto& spin = blade.AddComponent<TweenRotateAnim>();
    spin.rotateSpeed = {0, 0, layout.speed};  // each one-second cycle turns it by its speed
    spin.duration = 1;
    spin.easeType = sb::Ease::Linear;
    spin.isLoop = true;
}

void BuildPopIn(sb::SceneObject& piece, const DressingLayout& layout) {
    DressingParts::BuildPopInShape(piece, layout.shape, layout.color);
    auto& grow = piece.AddComponent<Ozmir::Common::TweenScaleAnim>();
    grow.initScale = 0;
    grow.endScale = layout.scale;
    grow.duration = kPopInGrowth;
    grow.delay = layout.delay;
    grow.easeType = sb::Ease::OutBack;
}

void BuildNightLight(sb::Scene& scene, sb::SceneObject& piece, const DressingLayout& layout) {
    Part(piece, "Base", PrimitiveShape::Box, {0, 0.1f, 0}, {}, {0.36f, 0.2f, 0.36f}, kIron);
    Part(piece, "Post", PrimitiveShape::Box, {0, kLampPost / 2, 0}, {}, {0.12f, kLampPost, 0.12f}, kIron);
    Part(piece, "Collar", PrimitiveShape::Box, {0, kLampPost, 0}, {0, 45, 0}, {0.3f, 0.06f, 0.3f}, kIron);
    // A lantern of flat panes: a box turned on its corner costs a tenth of a round bulb's triangles.
    Part(piece, "Glass", PrimitiveShape::Box, {0, kLampGlass, 0}, {0, 45, 0}, {0.3f, 0.4f, 0.3f}, kLampGlassDay);
    Part(piece, "Cap", PrimitiveShape::Box, {0, kLampGlass + 0.24f, 0}, {0, 45, 0}, {0.46f, 0.08f, 0.46f}, kIron);

    // The glow, in the lamp's colour, waits off; the level's look shows it on a night level.
    const sb::Color glow = layout.color;
    sb::SceneObject& lit = MakeChild(scene, "Glow", &piece, {});
    Glowing(Part(lit, "Bulb", PrimitiveShape::Box, {0, kLampGlass, 0}, {0, 45, 0}, {0.32f, 0.42f, 0.32f}, glow), glow);
    for (const GlowLayer& layer : kGlowLayers)
        Glowing(Part(lit, layer.name, PrimitiveShape::Sphere, layer.at, {}, layer.size, glow),
                {glow.r, glow.g, glow.b, layer.alpha});
    sb::SceneObject& bulbLight = MakeChild(scene, "Light", &lit, {0, kLampGlass, 0});
    auto& light = bulbLight.AddComponent<sb::Light>();
    light.kind = sb::Light::Kind::Point;
    light.color = glow;
    light.intensity = kLampIntensity;
    light.range = kLampRange * layout.scale;
    lit.SetActive(false);
    piece.AddComponent<Enable2DLight>().light2d = lit;
}

void BuildBackdrop(sb::Scene& scene, sb::SceneObject& piece, const DressingLayout& layout) {
    // The scroller owns the local x of its object, so the piece keeps the layout's own offset.
    sb::SceneObject& scroll = MakeChild(scene, "Scroll", &piece, {});
    scroll.AddComponent<BGScroller>().multiplier = kBackdropFollow;
    DressingParts::BuildBackdropShape(scroll, layout.shape, layout.color);
}

}  // namespace

sb::SceneObject& BuildDressing(sb::Scene& scene, sb::SceneObject& levelRoot, const DressingLayout& layout) {
    sb::SceneObject& piece = MakeChild(scene, KindName(layout.kind), &levelRoot, layout.position, {0, layout.yaw, 0});
    piece.GetTransform().SetLocalScale({layout.scale, layout.scale, layout.scale});
    switch (layout.kind) {
        case DressingKind::SpinningBlade: BuildSpinningBlade(scene, piece, layout); break;
        case DressingKind::PopIn: BuildPopIn(piece, layout); break;
        case DressingKind::NightLight: BuildNightLight(scene, piece, layout); break;
        case DressingKind::Backdrop: BuildBackdrop(scene, piece, layout); break;
    }
    return piece;
}

float DressingReach(const DressingLayout& layout) {
    switch (layout.kind) {
        case DressingKind::SpinningBlade: return (kBladeRadius + kToothSize.x / 2) * layout.scale;
        case DressingKind::PopIn: return DressingParts::PopInReach(layout.shape) * layout.scale;
        case DressingKind::NightLight: return 0.25f * layout.scale;
        case DressingKind::Backdrop: return 0;
    }
    return 0;
}
