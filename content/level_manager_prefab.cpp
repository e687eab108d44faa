#include "content/level_manager_prefab.h"

#include "content/shapes.h"
#include "platform/scene/scene_object.h"
#include "utility/enable_2d_light.h"

namespace {

using sb::PrimitiveShape;

constexpr sb::Color kDayGround = {0.56f, 0.72f, 0.38f, 1};
constexpr sb::Color kNightGround = {0.2f, 0.24f, 0.36f, 1};

// Far ahead of every level, high in the sky; the camera looks along +z.
void BuildSky(sb::Scene& scene, sb::SceneObject& manager, LevelManager& levels) {
    sb::SceneObject& sun = MakeChild(scene, "Sun", &manager, {30, 60, 160});
    AddShape(sun, PrimitiveShape::Sphere, {}, {16, 16, 16}, {1, 0.93f, 0.6f, 1});
    levels.dayObjects.emplace_back(sun);

    sb::SceneObject& moon = MakeChild(scene, "Moon", &manager, {-25, 55, 160});
    AddShape(moon, PrimitiveShape::Sphere, {}, {10, 10, 10}, {0.85f, 0.88f, 0.95f, 1});
    moon.SetActive(false);
    levels.nightObjects.emplace_back(moon);

    sb::SceneObject& stars = MakeChild(scene, "Stars", &manager, {0, 70, 170});
    const sb::Vec3 spots[] = {{-60, 10, 0}, {-35, -5, 5}, {-10, 15, -5}, {20, 0, 0}, {45, 12, 5}, {70, -8, 0}};
    for (sb::Vec3 at : spots) AddShape(stars, PrimitiveShape::Sphere, at, {1.2f, 1.2f, 1.2f}, sb::Color::White());
    stars.SetActive(false);
    levels.nightObjects.emplace_back(stars);
}

}  // namespace

LevelManager& BuildLevelManager(sb::Scene& scene, const LevelManagerSetup& setup) {
    sb::SceneObject& object = scene.CreateObject("LevelManager");
    auto& manager = object.AddComponent<LevelManager>();
    for (Level* level : setup.levels)
        if (level) manager.levels.emplace_back(level);  // a refused level was logged when it was built
    manager.cvm = setup.camera;
    manager.dayGroundColor = kDayGround;
    manager.nightGroundColor = kNightGround;
    manager.groundMat = setup.materials.ground;
    manager.enemyMat = setup.materials.enemy;
    manager.enemyTextures = MakeEnemyTextures();
    BuildSky(scene, object, manager);

    // The night look's light, off until a night level switches it on.
    sb::SceneObject& nightLight = MakeChild(scene, "NightLight2D", &object, {});
    nightLight.SetActive(false);
    object.AddComponent<Enable2DLight>().light2d = nightLight;
    return manager;
}
