#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opponents/explode_effect.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"
#include "support/fresh_game_run.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

namespace {

constexpr float kBreakFrame = 1.0f / 60;

// A breakable thrown whole (a body of its own on the root) or built from pieces (a trigger on the
// root and child bodies, one of them waiting inactive), on the layer "Object", with no gravity so
// that what a push gave shows in the velocity.
struct BreakableScene : ::testing::Test {
    FreshGameRun fresh;
    sb::World world;
    sb::Scene* scene = nullptr;

    BreakableScene() {
        UseGameLayers();
        world.CreateScene("breakables", [this](sb::Scene& s) { scene = &s; });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kBreakFrame);
    }

    ExplodeEffect& Crate(sb::Vec3 at, float mass = 1) {
        sb::SceneObject& crate = scene->CreateObject("Crate");
        crate.SetLayer(GameLayers::kObject);
        crate.GetTransform().SetPosition(at);
        auto& body = crate.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        body.mass = mass;
        crate.AddComponent<sb::BoxVolume>();
        return crate.AddComponent<ExplodeEffect>();
    }

    ExplodeEffect& Stack(sb::Vec3 at, std::vector<sb::Body*>& pieces) {
        sb::SceneObject& stack = scene->CreateObject("Stack");
        stack.SetLayer(GameLayers::kObject);
        stack.GetTransform().SetPosition(at);
        auto& trigger = stack.AddComponent<sb::BoxVolume>();
        trigger.isTrigger = true;
        trigger.size = {1, 3, 1};
        for (int i = 0; i < 3; ++i) {
            sb::SceneObject& piece = scene->CreateObject("Box " + std::to_string(i), &stack.GetTransform());
            piece.GetTransform().SetLocalPosition({0, static_cast<float>(i), 0});
            auto& body = piece.AddComponent<sb::Body>();
            body.isKinematic = true;
            body.useGravity = false;
            piece.AddComponent<sb::BoxVolume>().size = {0.9f, 0.9f, 0.9f};
            if (i == 2) piece.SetActive(false);  // shown only once the stack breaks
            pieces.push_back(&body);
        }
        return stack.AddComponent<ExplodeEffect>();
    }

    // A sword or a blade that code moves into `at`: a kinematic trigger, as the player carries it.
    sb::SceneObject& Strike(const char* name, const char* tag, sb::Vec3 at) {
        sb::SceneObject& weapon = scene->CreateObject(name);
        weapon.SetTag(tag);
        weapon.GetTransform().SetPosition(at);
        auto& body = weapon.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& volume = weapon.AddComponent<sb::BoxVolume>();
        volume.isTrigger = true;
        volume.size = {0.3f, 0.3f, 0.3f};
        return weapon;
    }

    // The frames until the body is let go, at most `limit`.
    void UntilReleased(const sb::Body& body, int limit = 30) {
        for (int i = 0; i < limit && body.isKinematic; ++i) Frames(1);
        ASSERT_FALSE(body.isKinematic);
    }
};

// The push along the offset is not normalised: the farther from the centre, the harder. Mass 10,
// so that the hardest push stays below the fastest a body may go.
struct BreakablePushCase {
    const char* name;
    float distance;
    float alongLow, alongHigh;
};

TEST_F(BreakableScene, APushGrowsWithTheDistanceFromTheCentreAndAlwaysLifts) {
    const BreakablePushCase cases[] = {
        {"at_the_centre", 0, 0, 0},
        {"one_unit", 1, 80, 129},
        {"five_units", 5, 400, 645},
    };
    for (const BreakablePushCase& c : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            sb::GlobalRandom().Seed(seed);
            ExplodeEffect& crate = Crate({20, 0, 0}, 10);
            sb::Body& body = *crate.Owner().GetComponent<sb::Body>();
            crate.DoExplode({20 - c.distance, 0, 0}, 0.05f, 1);
            EXPECT_TRUE(crate.isExploding) << c.name;
            UntilReleased(body);
            const sb::Vec3 push = body.velocity * body.mass;
            EXPECT_GE(push.x, c.alongLow - 0.01f) << c.name << " seed " << seed;
            EXPECT_LE(push.x, c.alongHigh + 0.01f) << c.name << " seed " << seed;
            EXPECT_GE(push.y, 50 - 0.01f) << c.name;
            EXPECT_LE(push.y, 99 + 0.01f) << c.name;
            EXPECT_NEAR(push.z, 0, 1e-3f) << c.name;
            EXPECT_TRUE(crate.Owner().ActiveSelf()) << "a breakable thrown whole stays: " << c.name;
            crate.Owner().SetActive(false);  // out of the next case's way
        }
    }
}

TEST_F(BreakableScene, TheDelayIsGameTimeAndAMultiplierScalesThePush) {
    sb::Time().SetTimeScale(0.2f);
    sb::SetTweenSpeed(0.4f);  // a routine's wait, which the tween layer's factor does not stretch
    ExplodeEffect& crate = Crate({1, 0, 0});
    sb::Body& body = *crate.Owner().GetComponent<sb::Body>();
    crate.DoExplode({}, 0.05f, 0.5f);
    // 0.05 s of game time is 15 frames at a fifth of the speed.
    Frames(13);
    EXPECT_TRUE(body.isKinematic);
    UntilReleased(body, 4);
    EXPECT_GE(body.velocity.x, 40 - 0.01f);
    EXPECT_LE(body.velocity.x, 64.5f + 0.01f);
    EXPECT_GE(body.velocity.y, 25 - 0.01f);
    EXPECT_LE(body.velocity.y, 49.5f + 0.01f);
}

TEST_F(BreakableScene, PiecesAreReleasedOneByOneAndTheEmptyRootGoes) {
    std::vector<sb::Body*> pieces;
    ExplodeEffect& stack = Stack({2, 0, 0}, pieces);
    stack.DoExplode({1, 0, 0}, 0.05f);
    Frames(1);
    EXPECT_TRUE(stack.Owner().ActiveSelf()) << "the root waits for the delay";
    for (int i = 0; i < 10 && stack.Owner().ActiveSelf(); ++i) Frames(1);
    EXPECT_FALSE(stack.Owner().ActiveSelf());

    std::vector<float> alongs;
    for (sb::Body* piece : pieces) {
        const std::string name = piece->Owner().Name();
        EXPECT_TRUE(piece->Owner().ActiveInHierarchy()) << name << " (inactive ones too)";
        EXPECT_EQ(piece->GetTransform().Parent(), nullptr) << name;
        EXPECT_FALSE(piece->isKinematic) << name;
        // The direction is the root's for every piece: along +x from the centre, and up.
        EXPECT_GE(piece->velocity.x, 80 - 0.01f) << name;
        EXPECT_LE(piece->velocity.x, 129 + 0.01f) << name;
        EXPECT_GE(piece->velocity.y, 50 - 0.01f) << name;
        alongs.push_back(piece->velocity.x);
    }
    // Each piece draws its own strengths.
    EXPECT_FALSE(alongs[0] == alongs[1] && alongs[1] == alongs[2]);
    EXPECT_FLOAT_EQ(pieces[1]->GetTransform().Position().y, 1) << "detached where it stood";
}

// Only the player's sword breaks a breakable by touching it, and not one that is made static.
struct BreakableStrikeCase {
    const char* name;
    const char* weapon;
    const char* tag;
    bool makeStatic;
    bool breaks;
};

TEST_F(BreakableScene, OnlyTheSwordBreaksByTouchAndNotAStaticOne) {
    const BreakableStrikeCase cases[] = {
        {"sword", "Sword", GameTags::kBullet, false, true},
        {"thrown_blade", "PlayerBlade", GameTags::kBullet, false, false},
        {"untagged_sword", "Sword", "Untagged", false, false},
        {"enemy_blade", "Sword", GameTags::kEnemyBullet, false, false},
        {"static_breakable", "Sword", GameTags::kBullet, true, false},
    };
    float x = 0;
    for (const BreakableStrikeCase& c : cases) {
        x += 10;
        ExplodeEffect& crate = Crate({x, 0, 0});
        crate.makeStatic = c.makeStatic;
        Frames(2);
        sb::SceneObject& weapon = Strike(c.weapon, c.tag, {x + 3, 0, 0});
        Frames(2);
        weapon.GetTransform().SetPosition({x + 0.6f, 0, 0});
        Frames(3);
        EXPECT_EQ(crate.isExploding, c.breaks) << c.name;
        const sb::Body& body = *crate.Owner().GetComponent<sb::Body>();
        EXPECT_EQ(!body.isKinematic, c.breaks) << c.name;
        if (c.breaks) {
            // Away from where the sword stood, at the sword's force: 0.4 of a full push.
            EXPECT_LE(body.velocity.x, -0.6f * 80 * 0.4f + 0.01f) << c.name;
            EXPECT_GE(body.velocity.x, -0.6f * 129 * 0.4f - 0.01f) << c.name;
        }
    }
}

TEST_F(BreakableScene, ASecondStrikeInTheSameFrameFindsItBreakingAlready) {
    ExplodeEffect& crate = Crate({0, 0, 0});
    sb::SceneObject& sword = Strike("Sword", GameTags::kBullet, {-1, 0, 0});
    Frames(1);
    sb::Volume& edge = *sword.GetComponent<sb::Volume>();
    crate.OnTriggerEnter(edge);
    EXPECT_TRUE(crate.isExploding) << "set before the routine's first wait";
    crate.OnTriggerEnter(edge);
    sb::Body& body = *crate.Owner().GetComponent<sb::Body>();
    UntilReleased(body);
    // One push of at most 129 × 0.4 along the unit offset; two would give at least 64.
    EXPECT_GE(body.velocity.x, 80 * 0.4f - 0.01f);
    EXPECT_LE(body.velocity.x, 129 * 0.4f + 0.01f);
}

TEST_F(BreakableScene, AStaticBreakableStillBreaksInAnExplosionAndABrokenOneBreaksAgain) {
    ExplodeEffect& crate = Crate({1, 0, 0}, 10);
    crate.makeStatic = true;
    crate.StartExplode({}, 0.05f, 1);
    sb::Body& body = *crate.Owner().GetComponent<sb::Body>();
    UntilReleased(body);
    const float first = body.velocity.x;
    crate.StartExplode({}, 0.05f, 1);
    for (int i = 0; i < 10 && body.velocity.x == first; ++i) Frames(1);
    EXPECT_GT(body.velocity.x, first + 8 - 0.01f) << "a second push on top of the first";
}

}  // namespace
