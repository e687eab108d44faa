// The operations animation events reach by name, the explosion among them.
#include <vector>

#include "platform/audio/sound_played.h"
#include "player/explosion_receiver.h"
#include "player_fixture.h"

using namespace sb;

namespace {

// Stands in for a breakable: notes every explosion that reaches it.
class Crate : public ComponentOf<Crate>, public ExplosionReceiver {
public:
    struct Blast {
        Vec3 center;
        float delay, force;
    };
    std::vector<Blast> blasts;
    void StartExplode(Vec3 center, float delay, float forceMultiplier) override {
        blasts.push_back({center, delay, forceMultiplier});
    }
};

struct ExplosionTest : PlayerTest {
    const Vec3 at{2, 0, 3};  // the player, off the origin
    Crate* near = nullptr;   // within the default radius of the line straight up
    Crate* far = nullptr;    // just outside it
    Crate* otherLayer = nullptr;
    Crate* tooHigh = nullptr;

    void SetUp() override {
        PlayerTest::SetUp();
        root->SetPosition(at);
        near = Place("Near", {0.7f, 5, 0}, GameLayers::kObject, true);
        far = Place("Far", {1.0f, 5, 0}, GameLayers::kObject, true);
        otherLayer = Place("Statue", {0, 4, 0}, 0, true);
        tooHigh = Place("High", {0, 11.5f, 0}, GameLayers::kObject, true);
        Place("Plank", {0, 3, 0}, GameLayers::kObject, false);
        Frames(1);
    }
    Crate* Place(const char* name, Vec3 offset, int layer, bool receiver) {
        SceneObject& object = world.ActiveScene()->CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(at + offset);
        object.AddComponent<SphereVolume>().radius = 0.05f;
        return receiver ? &object.AddComponent<Crate>() : nullptr;
    }
};

}  // namespace

TEST_F(ExplosionTest, BreaksTheReceiversOnTheObjectLayerAboveThePlayer) {
    EXPECT_TRUE(player->Invoke("SendExplosion"));  // an animation event without an argument
    ASSERT_EQ(near->blasts.size(), 1u);
    EXPECT_EQ(near->blasts[0].center, at);
    EXPECT_EQ(near->blasts[0].delay, 0.05f);
    EXPECT_EQ(near->blasts[0].force, 0.5f);
    EXPECT_TRUE(far->blasts.empty()) << "the default radius is 0.8";
    EXPECT_TRUE(otherLayer->blasts.empty());
    EXPECT_TRUE(tooHigh->blasts.empty()) << "the sweep reaches 10 up";

    player->SendExplosion();
    EXPECT_EQ(near->blasts.size(), 2u);
    EXPECT_TRUE(far->blasts.empty());

    player->Invoke("SendExplosion", 1.0f);
    EXPECT_EQ(near->blasts.size(), 3u);
    EXPECT_EQ(far->blasts.size(), 1u);
    EXPECT_TRUE(otherLayer->blasts.empty());
}

TEST_F(PlayerTest, AnimationEventsReachTheirOperationsByName) {
    SoundCapture sounds;
    EXPECT_TRUE(player->Invoke("EnableRunParticle"));
    EXPECT_EQ(runParticle->PlayCount(), 1);
    EXPECT_EQ(sounds.Count("footstep", "step_clip"), 1);
    EXPECT_TRUE(player->Invoke("EnableJumpParticle"));
    EXPECT_EQ(jumpParticle->PlayCount(), 1);
    EXPECT_EQ(runParticle->PlayCount(), 1);
    EXPECT_TRUE(player->Invoke("ThrowSingleWeapon"));

    // StartMoving lands without a jump: back on the path from where the player is.
    root->SetPosition({6, 0, 12});
    EXPECT_TRUE(player->Invoke("StartMoving"));
    EXPECT_TRUE(follower->Enabled());
    EXPECT_NEAR(follower->Progress(), path->NearestDistance({6, 0, 12}), 1e-3f);
}
