#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "level/checkpoint.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "services/audio_controller.h"
#include "support/fresh_game_run.h"
#include "utility/game_tags.h"

namespace {

constexpr float kTick = 1.0f / 60.0f;

// Counts the level parts completed, as the HUD does.
class PartCounter : public sb::ComponentOf<PartCounter> {
public:
    int parts = 0;
    void OnEnable() override { EventController::OnLevelPartComplete.Subscribe(Handler<&PartCounter::Part>(*this)); }
    void OnDisable() override { EventController::OnLevelPartComplete.Unsubscribe(Handler<&PartCounter::Part>(*this)); }
    void Part() { ++parts; }
};

// A checkpoint marker on the path (a trigger with a shell and its bell, a floating text that waits
// switched off, and the replay point), the audio controller with its bell sound, and the runners
// that may touch it: the player and an enemy's blade.
struct CheckPointScene {
    CheckPointScene() {
        audio.checkpoint = audioScene.CreateObject("checkpoint", &audio.GetTransform()).AddComponent<sb::AudioSource>();
        audio.checkpoint->clip = sb::AudioClip::FromFloats("bell", 6000, 1, std::vector<float>(600, 0.1f));

        sb::SceneObject& root = scene.CreateObject("CheckPoint");
        root.GetTransform().SetPosition({0, 0, 20});
        root.AddComponent<sb::BoxVolume>().isTrigger = true;
        checkPoint = &root.AddComponent<CheckPoint>();
        sb::Transform& marker = scene.CreateObject("marker", &root.GetTransform()).GetTransform();
        shell = &scene.CreateObject("shell", &marker).GetTransform();
        shell->SetLocalRotation(sb::Quat::Euler(0, 30, 0));
        bell = &scene.CreateObject("bell", shell).GetTransform();
        sb::SceneObject& textObject = scene.CreateObject("text", &root.GetTransform());
        text = &textObject.AddComponent<sb::Label>();
        textObject.SetActive(false);
        sb::Transform& replay = scene.CreateObject("playerPos", &root.GetTransform()).GetTransform();
        replay.SetLocalPosition({1, 0, -2});
        checkPoint->shell = *shell;
        checkPoint->bell = *bell;
        checkPoint->text = *text;
        checkPoint->playerPos = replay;

        player = &Runner("Player", GameTags::kPlayer);
        blade = &Runner("blade", GameTags::kEnemyBullet);
        counter = &scene.CreateObject("HUD").AddComponent<PartCounter>();
    }

    sb::SceneObject& Runner(const char* name, const char* tag) {
        sb::SceneObject& o = scene.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(kAway);
        o.AddComponent<sb::SphereVolume>().radius = 0.5f;
        auto& body = o.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        return o;
    }
    /// Runs `who` into the checkpoint and out again, one fixed step each.
    void Touch(sb::SceneObject& who) {
        who.GetTransform().SetPosition({0, 0, 20});
        world.Tick(world.Time().FixedDeltaTime());
        who.GetTransform().SetPosition(kAway);
        world.Tick(world.Time().FixedDeltaTime());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kTick);
    }
    int Rings() const { return sounds.Count("checkpoint", "bell"); }

    static constexpr sb::Vec3 kAway{0, 0, -50};
    FreshGameRun fresh;  // a checkpoint sets where the player starts, for the whole run
    sb::LogCapture log;
    sb::SoundCapture sounds;
    sb::World world;
    sb::Scene& audioScene = world.CreateScene("audio");
    AudioController& audio = audioScene.CreateObject("Audio").AddComponent<AudioController>();
    sb::Scene& scene = world.CreateScene("game");
    CheckPoint* checkPoint = nullptr;
    sb::Transform* shell = nullptr;
    sb::Transform* bell = nullptr;
    sb::Label* text = nullptr;
    sb::SceneObject* player = nullptr;
    sb::SceneObject* blade = nullptr;
    PartCounter* counter = nullptr;
};

::testing::AssertionResult SameRotation(sb::Quat actual, sb::Quat expected) {
    if (sb::Approximately(actual, expected, 1e-3f)) return ::testing::AssertionSuccess();
    const sb::Vec3 a = actual.EulerAngles(), e = expected.EulerAngles();
    return ::testing::AssertionFailure() << "rotation (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x
                                         << ", " << e.y << ", " << e.z << ")";
}

TEST(CheckPoint, OnlyThePlayerReachesItAndOnlyOnce) {
    CheckPointScene s;
    s.Frames(1);
    s.Touch(*s.blade);
    EXPECT_FALSE(s.checkPoint->activated) << "an enemy blade";
    EXPECT_EQ(s.counter->parts, 0);
    EXPECT_EQ(s.Rings(), 0);
    EXPECT_EQ(PlayerController::PlayerPos, sb::Vec3{});

    s.Touch(*s.player);
    EXPECT_TRUE(s.checkPoint->activated);
    EXPECT_EQ(s.counter->parts, 1);
    EXPECT_EQ(PlayerController::PlayerPos, (sb::Vec3{1, 0, 18}));
    EXPECT_EQ(s.Rings(), 1);
    EXPECT_TRUE(s.text->Owner().ActiveSelf());

    s.Frames(120);
    s.Touch(*s.player);
    EXPECT_EQ(s.counter->parts, 1) << "a second contact";
    EXPECT_EQ(s.Rings(), 1);
}

// The last checkpoint only ends the last part: hidden from its first frame, silent, but it records
// the replay point and raises like any other.
TEST(CheckPoint, TheLastOneIsHiddenAndSilentButStillEndsThePart) {
    CheckPointScene s;
    s.checkPoint->lastCheckPoint = true;
    s.Frames(1);
    for (const sb::Transform* child : s.checkPoint->GetTransform().Children())
        EXPECT_FALSE(child->Owner().ActiveSelf()) << child->Owner().Name();

    s.Touch(*s.player);
    EXPECT_EQ(s.counter->parts, 1);
    EXPECT_EQ(PlayerController::PlayerPos, (sb::Vec3{1, 0, 18}));
    EXPECT_EQ(s.Rings(), 0);
    EXPECT_FALSE(s.text->Owner().ActiveSelf());
    EXPECT_FALSE(sb::IsTweening(*s.shell));
}

// The shell and the bell swing on game time and settle where they started after 0.8 s of it: at a
// time scale of 0.5 that is 1.6 s of real frames. The text rises to 4 over 1.5 s and fades after 1 s.
TEST(CheckPoint, TheSwingEndsOnItsStartRotationAfterPointEightSecondsOfGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        CheckPointScene s;
        s.Frames(1);
        s.world.Time().SetTimeScale(scale);
        const sb::Quat shellStart = s.shell->LocalRotation(), bellStart = s.bell->LocalRotation();
        s.player->GetTransform().SetPosition({0, 0, 20});
        s.world.Tick(s.world.Time().FixedDeltaTime() / scale);  // one fixed step: the contact
        ASSERT_TRUE(s.checkPoint->activated);

        const auto frames = [&](float gameSeconds) {
            return static_cast<int>(std::lround(gameSeconds / scale / kTick));
        };
        s.Frames(frames(0.15f));
        EXPECT_TRUE(SameRotation(s.shell->LocalRotation(), shellStart * sb::Quat::Euler(-15, 0, 0))) << scale;
        EXPECT_TRUE(SameRotation(s.bell->LocalRotation(), bellStart * sb::Quat::Euler(8, 0, 0))) << scale;
        s.Frames(frames(0.2f));
        EXPECT_TRUE(SameRotation(s.shell->LocalRotation(), shellStart * sb::Quat::Euler(15, 0, 0))) << scale;
        EXPECT_TRUE(SameRotation(s.bell->LocalRotation(), bellStart * sb::Quat::Euler(-8, 0, 0))) << scale;

        s.Frames(frames(0.8f) - frames(0.35f) - 1);
        EXPECT_TRUE(sb::IsTweening(*s.shell)) << "not before 0.8 s, at scale " << scale;
        EXPECT_TRUE(sb::IsTweening(*s.bell)) << scale;
        s.Frames(1);
        EXPECT_FALSE(sb::IsTweening(*s.shell)) << scale;
        EXPECT_FALSE(sb::IsTweening(*s.bell)) << scale;
        EXPECT_TRUE(SameRotation(s.shell->LocalRotation(), shellStart)) << scale;
        EXPECT_TRUE(SameRotation(s.bell->LocalRotation(), bellStart)) << scale;
        EXPECT_FLOAT_EQ(s.text->color.a, 1) << "the fade waits 1 s";
        // 0.8 of the 1.5 s rise on the default ease (OutQuad): 4 * (1 - (1 - 0.8 / 1.5)^2).
        EXPECT_NEAR(s.text->GetTransform().LocalPosition().y, 3.1289f, 1e-3f)
            << "the rise runs on game time, at " << scale;

        s.Frames(frames(1.5f) - frames(0.8f));
        EXPECT_NEAR(s.text->GetTransform().LocalPosition().y, 4, 1e-4f) << scale;
        EXPECT_FLOAT_EQ(s.text->color.a, 0) << scale;
        EXPECT_TRUE(s.text->Owner().ActiveSelf()) << "it stays, at zero opacity";
    }
}

}  // namespace
