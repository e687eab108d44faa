#include "content/level_prefab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/barrel_prefab.h"
#include "content/boss_prefab.h"
#include "content/breakable_prefab.h"
#include "content/dressing_layout_problems.h"
#include "content/dressing_prefab.h"
#include "content/enemy_prefab.h"
#include "content/jump_zone_prefab.h"
#include "content/run_zone_prefab.h"
#include "content/shapes.h"
#include "content/zone_trigger.h"
#include "level/checkpoint.h"
#include "platform/core/log.h"
#include "platform/path/spline_path.h"
#include "platform/physics/volume.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "utility/game_layers.h"
#include "utility/tween_rotate_anim.h"
#include "utility/tween_scale_anim.h"

namespace {

using sb::PrimitiveShape;

constexpr float kGroundDepth = 1;
constexpr float kDistantReach = 600;
// A checkpoint's trigger spans the path and more, and stands higher than a jump's arc.
constexpr sb::Vec3 kGateSize{2 * kCheckpointReach + 1, 6, 0.6f};
// The marker stands beside the path, its swinging parts hung from the top of its post.
constexpr float kMarkerSide = kCheckpointReach + 0.5f;
constexpr float kMarkerHeight = 3;

constexpr sb::Color kPost = {0.45f, 0.3f, 0.18f, 1};
constexpr sb::Color kShell = {0.95f, 0.6f, 0.15f, 1};
constexpr sb::Color kBell = {0.95f, 0.82f, 0.25f, 1};
constexpr sb::Color kRoad = {0.82f, 0.72f, 0.52f, 1};
// The road is laid in flat slabs along the path, each a little longer than the step so the
// curve shows no gaps; a hair above the ground so the two never fight for the same depth. Its width
// is kRoadWidth, which the dressing keeps off.
constexpr float kRoadStep = 1.5f;
constexpr float kRoadLift = 0.015f;

// One shared material for every slab of every level: the renderer draws them in one call.
const std::shared_ptr<sb::Material>& RoadMaterial() {
    static const auto material = [] {
        auto road = std::make_shared<sb::Material>();
        road->name = "road";
        road->color = kRoad;
        return road;
    }();
    return material;
}

void BuildRoad(sb::Scene& scene, sb::SceneObject& root, const sb::SplinePath& path) {
    sb::SceneObject& road = MakeChild(scene, "Road", &root, {});
    const float length = path.Length();
    const int slabs = std::max(1, static_cast<int>(std::ceil(length / kRoadStep)));
    const float step = length / static_cast<float>(slabs);
    for (int i = 0; i < slabs; ++i) {
        const float along = (static_cast<float>(i) + 0.5f) * step;
        const sb::Vec3 at = path.PointAt(along);
        const sb::Vec3 tangent = path.TangentAt(along);
        sb::SceneObject& slab = MakeChild(scene, "Slab", &road, at + sb::Vec3{0, kRoadLift, 0});
        slab.GetTransform().SetRotation(sb::Quat::LookRotation({tangent.x, 0, tangent.z}));
        AddShape(slab, PrimitiveShape::Box, {}, {kRoadWidth, 0.02f, step * 1.15f}, kRoad, RoadMaterial());
    }
}

void BuildGround(sb::Scene& scene, sb::SceneObject& root, const LevelLayout& layout,
                 const std::shared_ptr<sb::Material>& material) {
    // It reaches beyond the path on every side, so that a jump beside it still lands.
    const GroundTop top = GroundOf(layout);
    const sb::Vec3 size{top.high.x - top.low.x, kGroundDepth, top.high.z - top.low.z};
    const sb::Vec3 centre{(top.low.x + top.high.x) / 2, top.low.y - kGroundDepth / 2, (top.low.z + top.high.z) / 2};
    sb::SceneObject& ground = MakeChild(scene, "Ground", &root, centre);
    ground.SetLayer(GameLayers::kGround);
    ground.AddComponent<sb::BoxVolume>().size = size;
    AddShape(ground, PrimitiveShape::Box, {}, size, sb::Color::Gray(), material);

    // Past the ground that is played on, the land goes on to the horizon for the eye alone: a
    // hair lower, so that the ground itself is always the surface drawn where both are.
    sb::SceneObject& distant = MakeChild(scene, "DistantGround", &ground, {0, kGroundDepth / 2 - 0.05f, 0});
    distant.GetTransform().SetLocalScale({size.x + kDistantReach, 0.06f, size.z + kDistantReach});
    auto& land = distant.AddComponent<sb::MeshRenderer>();
    land.shape = PrimitiveShape::Box;
    land.sharedMaterial = material;
}

// A shell-shaped sign and a bell hung side by side from a post; both swing about their own x axis
// from where they hang.
void BuildMarker(sb::Scene& scene, sb::SceneObject& gate, CheckPoint& checkPoint) {
    sb::SceneObject& marker = MakeChild(scene, "Marker", &gate, {kMarkerSide, 0, 0});
    AddShape(marker, PrimitiveShape::Box, {0, kMarkerHeight / 2, 0}, {0.2f, kMarkerHeight, 0.2f}, kPost);
    AddShape(marker, PrimitiveShape::Box, {-0.6f, kMarkerHeight, 0}, {1.4f, 0.15f, 0.15f}, kPost);

    sb::SceneObject& shell = MakeChild(scene, "Shell", &marker, {-0.2f, kMarkerHeight, 0});
    AddShape(shell, PrimitiveShape::Sphere, {0, -0.45f, 0}, {0.7f, 0.6f, 0.25f}, kShell);
    checkPoint.shell = shell.GetTransform();
    sb::SceneObject& bell = MakeChild(scene, "Bell", &marker, {-1.1f, kMarkerHeight, 0});
    AddShape(bell, PrimitiveShape::Capsule, {0, -0.3f, 0}, {0.35f, 0.22f, 0.35f}, kBell);
    checkPoint.bell = bell.GetTransform();
    // A gem turning over the post marks the checkpoint from afar.
    sb::SceneObject& gem = MakeChild(scene, "Gem", &marker, {0, kMarkerHeight + 0.45f, 0});
    AddShape(gem, PrimitiveShape::Box, {}, {0.3f, 0.3f, 0.3f}, kBell);
    auto& spin = gem.AddComponent<TweenRotateAnim>();
    spin.rotateSpeed = {0, 360, 0};
    spin.duration = 2;
    spin.easeType = sb::Ease::Linear;
    spin.isLoop = true;

    // Shown when the checkpoint is reached; it rises and fades from there. Its rectangle is given
    // the place above the marker, which the label would otherwise reset to the marker's foot.
    sb::SceneObject& text = MakeChild(scene, "Text", &marker, {});
    auto& rect = text.AddComponent<sb::UiRect>();
    rect.SetSizeDelta({3, 0.8f});
    rect.SetAnchoredPosition({-0.6f, kMarkerHeight + 0.6f});
    auto& label = text.AddComponent<sb::Label>();
    label.text = "CHECKPOINT";
    label.fontSize = 0.5f;
    label.color = sb::Color::White();
    label.raycastTarget = false;
    text.AddComponent<Ozmir::Common::TweenScaleAnim>();  // pops in when the checkpoint is reached
    text.SetActive(false);
    checkPoint.text = label;
}

CheckPoint& BuildCheckPoint(sb::Scene& scene, sb::SceneObject& root, const sb::SplinePath& path,
                            const CheckpointLayout& layout, int number) {
    sb::SceneObject& gate = MakeChild(scene, "CheckPoint " + std::to_string(number), &root, layout.position);
    gate.GetTransform().SetRotation(AlongPath(path, layout.position));
    auto& trigger = gate.AddComponent<sb::BoxVolume>();
    trigger.isTrigger = true;
    trigger.center = {0, kGateSize.y / 2, 0};
    trigger.size = kGateSize;
    auto& checkPoint = gate.AddComponent<CheckPoint>();
    checkPoint.lastCheckPoint = layout.last;
    BuildMarker(scene, gate, checkPoint);

    sb::SceneObject& playerPos = MakeChild(scene, "PlayerPos", &gate, {});
    playerPos.GetTransform().SetPosition(layout.playerPosition);
    checkPoint.playerPos = playerPos.GetTransform();
    return checkPoint;
}

}  // namespace

Level* BuildLevel(sb::Scene& scene, const LevelLayout& layout, const std::shared_ptr<sb::Material>& groundMaterial,
                  const std::shared_ptr<sb::Material>& enemyMaterial) {
    const std::vector<std::string> problems = LayoutProblems(layout);
    if (!problems.empty()) {
        for (const std::string& problem : problems) sb::Log("level prefab: " + problem);
        sb::Log("level prefab: level '" + layout.name + "' is refused and left out of the scene");
        return nullptr;
    }

    sb::SceneObject& root = scene.CreateObject("Level " + layout.name);
    // Every level waits inactive; the level manager wakes the one that is played.
    root.SetActive(false);
    auto& level = root.AddComponent<Level>();
    level.segment = layout.segment;
    level.isNightLevel = layout.night;
    level.isBossLevel = layout.boss;

    auto& path = MakeChild(scene, "Path", &root, {}).AddComponent<sb::SplinePath>(layout.path);
    level.startSpline = path;
    BuildGround(scene, root, layout, groundMaterial);
    BuildRoad(scene, root, path);
    for (size_t i = 0; i < layout.checkpoints.size(); ++i)
        BuildCheckPoint(scene, root, path, layout.checkpoints[i], static_cast<int>(i + 1));
    // Under the level's root, so that only the chosen level's zones are awake to hear a take-off.
    for (size_t i = 0; i < layout.jumpZones.size(); ++i)
        BuildJumpZone(scene, root, path, layout.jumpZones[i], static_cast<int>(i + 1));
    for (size_t i = 0; i < layout.runZones.size(); ++i)
        BuildRunZone(scene, root, path, layout.runZones[i], static_cast<int>(i + 1));
    BuildLevelOpponents(scene, root, path, layout, enemyMaterial);

    // The barrels, the breakables and the boss wake with their level.
    for (const BarrelLayout& barrel : layout.barrels) BuildBarrel(scene, &root, barrel);
    for (const BreakableLayout& breakable : layout.breakables) BuildBreakable(scene, &root, breakable);
    if (layout.bossPlacement) BuildBoss(scene, &root, *layout.bossPlacement);
    for (const DressingLayout& piece : layout.dressing) BuildDressing(scene, root, piece);
    return &level;
}

Level& BuildRefusedLevel(sb::Scene& scene, const std::string& name, std::vector<std::string> refusal, bool boss) {
    sb::SceneObject& root = scene.CreateObject("Level " + name + " (refused)");
    root.SetActive(false);
    auto& level = root.AddComponent<Level>();
    level.isBossLevel = boss;
    level.refusal = std::move(refusal);
    return level;
}
