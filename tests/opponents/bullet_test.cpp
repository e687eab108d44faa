#include <gtest/gtest.h>

#include "opponents/bullet.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "support/fresh_game_run.h"
#include "utility/game_tags.h"

namespace {

constexpr float kBulletFrame = 1.0f / 60.0f;

// A blade as the templates make it: Bullet, a body without gravity and a trigger box on the root,
// the model on its first child.
struct BulletScene : ::testing::Test {
    FreshGameRun fresh;
    sb::World world;
    sb::Scene* scene = nullptr;
    sb::SceneObject* pattern = nullptr;

    BulletScene() {
        scene = &world.CreateScene("bullets", [this](sb::Scene& s) {
            sb::SceneObject& blade = s.CreateTemplate("Blade");
            blade.SetTag(GameTags::kBullet);
            blade.AddComponent<Bullet>();
            blade.AddComponent<sb::Body>().useGravity = false;
            auto& box = blade.AddComponent<sb::BoxVolume>();
            box.size = {0.3f, 0.05f, 0.3f};
            box.isTrigger = true;
            s.CreateTemplate("Model").GetTransform().SetParent(&blade.GetTransform(), false);
            pattern = &blade;
        });
    }
    Bullet& Throw(sb::Vec3 at, sb::Vec3 velocity, bool setVelocity = true) {
        sb::SceneObject& copy = world.Spawn(*pattern, at, sb::Quat::Identity());
        Bullet& bullet = *copy.GetComponent<Bullet>();
        bullet.velocity = velocity;
        if (setVelocity) bullet.SetVelocity();
        return bullet;
    }
    sb::SceneObject& Wall(const char* tag, float x) {
        sb::SceneObject& wall = scene->CreateObject(std::string("Wall ") + tag);
        wall.SetTag(tag);
        wall.GetTransform().SetPosition({x, 0, 0});
        auto& box = wall.AddComponent<sb::BoxVolume>();
        box.size = {0.2f, 4, 4};
        box.isTrigger = true;
        return wall;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kBulletFrame);
    }
};

// SetVelocity sends the blade off at velocity × speed at once; its first-frame step then makes it fly
// at exactly `speed`, whatever the length the spawner gave (the boss's weapon never calls SetVelocity).
TEST_F(BulletScene, FliesAtItsSpeedWhateverTheLengthOfItsVelocity) {
    struct Case {
        sb::Vec3 velocity;
        bool setVelocity;
        float speed;
    };
    for (const Case& c : {Case{{3, 0, 0}, true, 10}, Case{{0, 0.1f, 0}, true, 10}, Case{{0, 4, 3}, false, 10},
                          Case{{2, 0, 0}, true, 25}}) {
        Bullet& bullet = Throw({0, 0, 0}, c.velocity, false);
        bullet.speed = c.speed;
        if (c.setVelocity) {
            bullet.SetVelocity();
            EXPECT_FLOAT_EQ(Length(bullet.rBody->velocity), Length(c.velocity) * c.speed) << "before its start";
        }
        Frames(1);
        EXPECT_NEAR(Length(bullet.rBody->velocity), c.speed, 1e-4f);
        EXPECT_NEAR(Dot(Normalized(bullet.rBody->velocity), Normalized(c.velocity)), 1, 1e-5f);
    }
}

TEST_F(BulletScene, AZeroVelocityStaysAtRest) {
    Bullet& bullet = Throw({0, 0, 0}, {});
    Frames(3);
    EXPECT_EQ(bullet.rBody->velocity, sb::Vec3{});
    EXPECT_EQ(bullet.GetTransform().Position(), sb::Vec3{});
}

// Spent at the stop tag: the model hides and the blade's volume goes off, yet it keeps flying and is
// never destroyed; a volume of any other tag lets it through as it was, and so does every volume
// after it is spent.
TEST_F(BulletScene, SpentAtItsStopTagInvisibleAndInertButNeverDestroyed) {
    Wall("Untagged", 2);
    Wall(GameTags::kEnemy, 4);
    Wall(GameTags::kEnemy, 6);
    Bullet& bullet = Throw({0, 0, 0}, {1, 0, 0});
    sb::Ref<Bullet> handle(bullet);
    sb::SceneObject& model = bullet.GetTransform().Child(0).Owner();
    auto* volume = bullet.Owner().GetComponent<sb::BoxVolume>();

    while (bullet.GetTransform().Position().x < 3) Frames(1);
    EXPECT_TRUE(model.ActiveSelf()) << "a volume without the stop tag";
    EXPECT_TRUE(volume->Enabled());

    while (bullet.GetTransform().Position().x < 5) Frames(1);
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_FALSE(volume->Enabled());
    EXPECT_NEAR(Length(bullet.rBody->velocity), bullet.speed, 1e-4f);

    Frames(120);
    ASSERT_TRUE(handle) << "a spent blade lives on";
    EXPECT_GT(bullet.GetTransform().Position().x, 20);
}

// The enemies' blades stop at the player's volume, not at an enemy's.
TEST_F(BulletScene, AStopTagOtherThanEnemy) {
    Wall(GameTags::kEnemy, 2);
    Wall(GameTags::kPlayer, 4);
    Bullet& bullet = Throw({0, 0, 0}, {1, 0, 0});
    bullet.compareTag = GameTags::kPlayer;
    sb::SceneObject& model = bullet.GetTransform().Child(0).Owner();
    while (bullet.GetTransform().Position().x < 3) Frames(1);
    EXPECT_TRUE(model.ActiveSelf());
    while (bullet.GetTransform().Position().x < 5) Frames(1);
    EXPECT_FALSE(model.ActiveSelf());
}

}  // namespace
