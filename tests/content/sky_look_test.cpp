// The day and night look of the road: the level manager's switch of the sky objects picks the
// renderer's sun and environment, and the 2D-light switch turns the night's fill light on.

#include "platform/render/scene_lighting.h"
#include "scenario/road_fixture.h"

TEST(SkyLook, EachLevelLightsTheRoadWithItsOwnSkyObject) {
    const struct {
        int level;
        const char* skyObject;  // the active one, whose light and look the frame uses
        bool night;
    } cases[] = {{1, "Sun", false}, {4, "Moon", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        RoadRun run;
        sb::Prefs().SetInt(LevelManager::LevelKey, c.level);
        run.Load();
        run.RunFor(0.1);
        const sb::SceneLighting& lighting = run.world.System<sb::SceneLighting>();
        ASSERT_NE(lighting.Sun(), nullptr);
        ASSERT_NE(lighting.CurrentEnvironment(), nullptr);
        EXPECT_EQ(lighting.Sun()->GetTransform().Parent(), &lighting.CurrentEnvironment()->GetTransform())
            << "the sun and the look come from one sky object";
        EXPECT_EQ(lighting.CurrentEnvironment()->Owner().Name(), c.skyObject);
        const sb::Color sky = lighting.CurrentEnvironment()->look.skyColor;
        EXPECT_EQ(sky.r + sky.g + sky.b < 0.5f, c.night);

        const sb::SceneObject* fill = nullptr;  // it may be inactive, so look among the children
        for (const sb::Transform* child : run.Manager().GetTransform().Children())
            if (child->Owner().Name() == "NightLight2D") fill = &child->Owner();
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->ActiveSelf(), c.night) << "the 2D-light switch turns it on at night only";
        const sb::Light* light = fill->GetComponent<sb::Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->kind, sb::Light::Kind::Fill);
    }
}
