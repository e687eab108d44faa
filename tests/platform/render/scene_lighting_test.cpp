// Which lights and which look a frame is drawn with, as objects wake, sleep and are copied.
#include <gtest/gtest.h>

#include "platform/render/scene_lighting.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "support/fresh_run.h"

namespace {

using sb::Environment;
using sb::Light;

// The reset comes before the world, and the world before the scene made from it.
struct SceneLightingTest : ::testing::Test {
    FreshEngineRun fresh;
    sb::World world;
    sb::Scene& scene = world.CreateScene("lighting");

    Light& MakeLight(const char* name, Light::Kind kind) {
        Light& light = scene.CreateObject(name).AddComponent<Light>();
        // The kind is set after the component was added, so Sun() has to go by the kind a light
        // has when asked.
        light.kind = kind;
        return light;
    }
    const sb::SceneLighting& Lighting() { return world.System<sb::SceneLighting>(); }
};

TEST_F(SceneLightingTest, TheSunIsTheFirstDirectionalLightAwakeAndTheLookTheLastEnvironment) {
    // The fill light is added first, so picking simply the first light would give the wrong sun.
    MakeLight("fill", Light::Kind::Fill);
    Light& sun = MakeLight("sun", Light::Kind::Directional);
    Light& moon = MakeLight("moon", Light::Kind::Directional);
    EXPECT_EQ(Lighting().Sun(), &sun);
    EXPECT_EQ(Lighting().Lights().size(), 3u);

    Environment& day = scene.CreateObject("day").AddComponent<Environment>();
    Environment& night = scene.CreateObject("night").AddComponent<Environment>();
    EXPECT_EQ(Lighting().CurrentEnvironment(), &night);

    // The level manager's night switch: the sun's object sleeps, the moon's wakes.
    sun.Owner().SetActive(false);
    // With the last environment asleep, the look falls back to the one before it.
    night.Owner().SetActive(false);
    EXPECT_EQ(Lighting().Sun(), &moon);
    EXPECT_EQ(Lighting().CurrentEnvironment(), &day);
    sun.Owner().SetActive(true);
    EXPECT_EQ(Lighting().Sun(), &moon) << "the sun woke after the moon";

    // Destroying the moon leaves one directional light. The tick lets the removal finish before
    // the sun is asked for.
    world.Destroy(moon.Owner());
    world.Tick(1.0f / 60);
    EXPECT_EQ(Lighting().Sun(), &sun);
    // Disabling the component alone has the same effect as putting its object to sleep; with no
    // environment left the result is null.
    day.SetEnabled(false);
    EXPECT_EQ(Lighting().CurrentEnvironment(), nullptr);
}

TEST_F(SceneLightingTest, ASpawnedCopyShinesOnItsOwnAndATemplateNever) {
    sb::SceneObject& pattern = scene.CreateTemplate("lamp");
    Light& light = pattern.AddComponent<Light>();
    light.kind = Light::Kind::Point;
    light.range = 4;
    // A light on a template is not listed, though its settings are kept for the copies.
    EXPECT_TRUE(Lighting().Lights().empty());
    sb::SceneObject& copy = world.Spawn(pattern);
    ASSERT_EQ(Lighting().Lights().size(), 1u);
    // The listed light must sit on the copy, not on the template it came from.
    EXPECT_EQ(&Lighting().Lights()[0]->Owner(), &copy);
    EXPECT_EQ(Lighting().Lights()[0]->range, 4);
    // A template can be spawned again, and each copy adds a light of its own.
    world.Spawn(pattern);
    EXPECT_EQ(Lighting().Lights().size(), 2u);
}

}  // namespace
