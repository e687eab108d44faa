#include "content/level_manager_prefab.h"

#include "content/shapes.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/scene/scene_object.h"

namespace {

using sb::PrimitiveShape;

constexpr sb::Color kDayGround = {0.56f, 0.72f, 0.38f, 1};
constexpr sb::Color kNightGround = {0.2f, 0.24f, 0.36f, 1};

// What glows in the sky is drawn in its own colour, past the fog.
std::shared_ptr<sb::Material> Glow(const char* name, sb::Color color) {
    auto material = std::make_shared<sb::Material>();
    material->name = name;
    material->color = color;
    material->unlit = true;
    return material;
}

// The light of the sky object that is active: it falls from behind the runner's shoulder, so the
// side of every figure that the camera sees is lit.
void AddSkyLight(sb::SceneObject& sky, sb::Scene& scene, sb::Color color, float intensity, const sb::SceneLook& look) {
    sb::SceneObject& light = MakeChild(scene, sky.Name() + "Light", &sky, {}, {50, -25, 0});
    auto& sun = light.AddComponent<sb::Light>();
    sun.kind = sb::Light::Kind::Directional;
    sun.color = color;
    sun.intensity = intensity;
    sky.AddComponent<sb::Environment>().look = look;
}

sb::SceneLook DayLook() {
    sb::SceneLook look;
    look.skyColor = {0.33f, 0.58f, 0.9f, 1};
    look.horizonColor = {0.8f, 0.88f, 0.96f, 1};
    look.ambientColor = {0.5f, 0.52f, 0.58f, 1};
    look.fogColor = look.horizonColor;
    look.fogStart = 30;
    look.fogEnd = 140;
    return look;
}

sb::SceneLook NightLook() {
    sb::SceneLook look;
    look.skyColor = {0.02f, 0.03f, 0.09f, 1};
    look.horizonColor = {0.1f, 0.12f, 0.24f, 1};
    look.ambientColor = {0.16f, 0.18f, 0.3f, 1};
    look.fogColor = look.horizonColor;
    look.fogStart = 20;
    look.fogEnd = 110;
    return look;
}

// Far ahead of every level, high in the sky; the camera looks along +z.
void BuildSky(sb::Scene& scene, sb::SceneObject& manager, LevelManager& levels) {
    sb::SceneObject& sun = MakeChild(scene, "Sun", &manager, {30, 60, 160});
    constexpr sb::Color kSunColor{1, 0.93f, 0.6f, 1};
    AddShape(sun, PrimitiveShape::Sphere, {}, {16, 16, 16}, kSunColor, Glow("sun", kSunColor));
    AddSkyLight(sun, scene, {1, 0.96f, 0.86f, 1}, 0.75f, DayLook());
    levels.dayObjects.emplace_back(sun);

    sb::SceneObject& moon = MakeChild(scene, "Moon", &manager, {-25, 55, 160});
    constexpr sb::Color kMoonColor{0.85f, 0.88f, 0.95f, 1};
    AddShape(moon, PrimitiveShape::Sphere, {}, {10, 10, 10}, kMoonColor, Glow("moon", kMoonColor));
    AddSkyLight(moon, scene, {0.6f, 0.68f, 0.95f, 1}, 0.45f, NightLook());
    moon.SetActive(false);
    levels.nightObjects.emplace_back(moon);

    sb::SceneObject& stars = MakeChild(scene, "Stars", &manager, {0, 70, 170});
    const sb::Vec3 spots[] = {{-60, 10, 0}, {-35, -5, 5}, {-10, 15, -5}, {20, 0, 0}, {45, 12, 5}, {70, -8, 0}};
    const auto starlight = Glow("star", sb::Color::White());
    for (sb::Vec3 at : spots)
        AddShape(stars, PrimitiveShape::Sphere, at, {1.2f, 1.2f, 1.2f}, sb::Color::White(), starlight);
    stars.SetActive(false);
    levels.nightObjects.emplace_back(stars);

    // The night's soft fill, which keeps the runner and the enemies readable in the dark. The
    // game's 2D-light switch turns it on for night levels; it waits off.
    sb::SceneObject& fill = MakeChild(scene, "nightLight2D", &manager, {});
    auto& light = fill.AddComponent<sb::Light>();
    light.kind = sb::Light::Kind::Fill;
    light.color = {0.55f, 0.62f, 0.9f, 1};
    light.intensity = 0.35f;
    fill.SetActive(false);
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
    return manager;
}
