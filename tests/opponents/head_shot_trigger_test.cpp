/*
 * Sends a moving trigger sphere through a still head sphere once per tag and reads the flag the
 * head keeps. Each tag gets its own world, so a mark left by one run cannot leak into the next.
 */
#include <gtest/gtest.h>

#include "opponents/head_shot_trigger.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "utility/game_tags.h"

namespace {

// A head volume and something that flies into it: only a player's blade marks the head.
TEST(HeadShotTrigger, OnlyAPlayersBladeMarksTheHead) {
    for (const char* tag : {GameTags::kBullet, GameTags::kEnemyBullet, "Untagged"}) {
        sb::World world;
        HeadShotTrigger* head = nullptr;
        world.CreateScene("head", [&](sb::Scene& scene) {
            sb::SceneObject& headObject = scene.CreateObject("Head");
            headObject.GetTransform().SetPosition({0, 1.7f, 0});
            auto& volume = headObject.AddComponent<sb::SphereVolume>();
            volume.radius = 0.15f;
            volume.isTrigger = true;
            head = &headObject.AddComponent<HeadShotTrigger>();

            sb::SceneObject& blade = scene.CreateObject("Blade");
            blade.SetTag(tag);
            blade.GetTransform().SetPosition({-2, 1.7f, 0});
            auto& body = blade.AddComponent<sb::Body>();
            body.useGravity = false;
            body.velocity = {10, 0, 0};
            auto& bladeVolume = blade.AddComponent<sb::SphereVolume>();
            bladeVolume.radius = 0.1f;
            bladeVolume.isTrigger = true;
        });
        // Half a second at 10 units/s carries the blade from x = -2 to x = 3, right through the
        // head at 0. The radii add up to 0.25 and a tick moves it about 0.17, so some ticks end
        // with the spheres overlapping.
        for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);
        EXPECT_EQ(head->headShotFound, std::string(tag) == GameTags::kBullet) << tag;
    }
}

}  // namespace
