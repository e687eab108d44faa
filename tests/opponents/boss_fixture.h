#pragma once

// A boss built by hand as the content would build it, facing a player that stands still: the
// boss's root with its kinematic body and "Enemy" trigger, a model with a plain animator (its states
// play nothing, so a trigger stays set until the test looks), a ragdoll, a neck, a head volume, a
// hand with the weapon and a blade template carrying a stand-in projectile, the blood and the label.
// The player has only what the boss reads of it. Hub events, sounds and haptics are noted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "opponents/boss_controller.h"
#include "opponents/boss_weapon.h"
#include "opponents/head_shot_trigger.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "player/projectile.h"
#include "services/audio_controller.h"
#include "support/fresh_game_run.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

inline constexpr float kBossFrame = 1.0f / 60;

// Stands in for the projectile: keeps what the weapon filled in; nothing makes it fly.
class BossTestBlade : public sb::ComponentOf<BossTestBlade>, public Projectile {
public:
    int setVelocityCalls = 0;
    void SetVelocity() override { ++setVelocityCalls; }
};

// What the hub said, in order.
struct BossHeard {
    std::vector<float> bossHits;
    std::vector<int> kills;
    std::vector<bool> unfreezes;
    int levelComplete = 0;
    // What had been said when the level was complete.
    size_t unfreezesAtComplete = 0;
    void BossHit(float value) { bossHits.push_back(value); }
    void EnemyKill(int amount) { kills.push_back(amount); }
    void Unfreeze(bool val) { unfreezes.push_back(val); }
    void LevelComplete() {
        ++levelComplete;
        unfreezesAtComplete = unfreezes.size();
    }
};

inline int BossHaptics(sb::HapticImpact impact) {
    int n = 0;
    for (const sb::HapticRequest& request : sb::HapticRecord()) n += request.impact == impact;
    return n;
}

struct BossFixture : ::testing::Test {
    FreshGameRun fresh;
    sb::LogCapture log;  // the stand-in player lacks most of its references
    sb::SoundCapture sounds;
    sb::World world;
    BossHeard heard;

    sb::Scene* scene = nullptr;
    PlayerController* player = nullptr;
    sb::Transform* playerModel = nullptr;
    sb::Transform* followTarget = nullptr;
    BossController* boss = nullptr;
    BossWeapon* weapon = nullptr;
    sb::Animator* animator = nullptr;
    sb::Transform* neck = nullptr;
    sb::Transform* pivot = nullptr;
    HeadShotTrigger* head = nullptr;
    sb::Label* label = nullptr;
    sb::SceneObject* bladeTemplate = nullptr;

    // The boss stands 8 units ahead of the player along z, a little to its right.
    static constexpr sb::Vec3 kBossAt{1.5f, 0, 8};

    BossFixture() {
        UseGameLayers();
        EventController::OnBossHit.Subscribe(Handler<&BossHeard::BossHit>(heard));
        EventController::OnEnemyKill.Subscribe(Handler<&BossHeard::EnemyKill>(heard));
        EventController::SendUnfreezeEvent.Subscribe(Handler<&BossHeard::Unfreeze>(heard));
        EventController::OnLevelComplete.Subscribe(Handler<&BossHeard::LevelComplete>(heard));
    }
    ~BossFixture() override {
        EventController::OnBossHit.Unsubscribe(Handler<&BossHeard::BossHit>(heard));
        EventController::OnEnemyKill.Unsubscribe(Handler<&BossHeard::EnemyKill>(heard));
        EventController::SendUnfreezeEvent.Unsubscribe(Handler<&BossHeard::Unfreeze>(heard));
        EventController::OnLevelComplete.Unsubscribe(Handler<&BossHeard::LevelComplete>(heard));
    }

    // Builds the scene; `adjust` may change the boss's fields before anything wakes.
    void Build(const std::function<void(BossController&)>& adjust = {}) {
        world.CreateScene("boss", [&](sb::Scene& s) {
            scene = &s;
            BuildSounds(s);
            BuildPlayer(s);
            BuildBoss(s);
            if (adjust) adjust(*boss);
        });
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kBossFrame);
    }
    // Frames until `seconds` of game time have passed (at the time scale now).
    void GameSeconds(float seconds) {
        const double until = sb::Time().GameTime() + seconds - 1e-4;
        while (sb::Time().GameTime() < until) world.Tick(kBossFrame);
    }
    void RealSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / kBossFrame + 0.5f);
        Frames(frames);
    }

    // A "Bullet" contact the boss hears: a thrown blade (with its projectile and a moving body), or
    // the player's sword (neither).
    sb::Volume& Contact(bool sword, sb::Vec3 at = kBossAt + sb::Vec3{0, 1, -0.5f}) {
        sb::SceneObject& contact = scene->CreateObject(sword ? "Sword" : "PlayerBlade");
        contact.SetTag(GameTags::kBullet);
        contact.GetTransform().SetPosition(at);
        auto& body = contact.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        if (!sword) {
            body.velocity = {0, 0, 10};
            contact.AddComponent<BossTestBlade>();
        }
        auto& volume = contact.AddComponent<sb::BoxVolume>();
        volume.isTrigger = true;
        volume.SetEnabled(false);  // the tests hand it to the boss themselves
        return volume;
    }
    void Hit(bool sword = false) { boss->OnTriggerEnter(Contact(sword)); }

    int Sounds(const char* source) const {
        int n = 0;
        for (const sb::PlayedSound& s : sounds.Played()) n += s.source == source;
        return n;
    }

    // The blade the weapon holds, and one it has thrown.
    sb::SceneObject* Held() const { return weapon->starThrow.Get(); }
    std::vector<BossTestBlade*> Thrown() const {
        std::vector<BossTestBlade*> out;
        for (sb::SceneObject* object : scene->Roots())
            if (auto* blade = object->GetComponent<BossTestBlade>(); blade && !object->CompareTag(GameTags::kBullet))
                out.push_back(blade);
        return out;
    }

private:
    static std::shared_ptr<const sb::AnimatorController> Controller() {
        sb::ControllerSetup setup;
        setup.name = "boss";
        setup.parameters = {{"TimeScale", sb::ParameterKind::Float, 1},
                            {"Throw", sb::ParameterKind::Trigger, 0},
                            {"Hit", sb::ParameterKind::Bool, 0}};
        sb::LayerSetup base;
        base.name = "base";
        base.initialState = "idle";
        base.states = {{"idle"}};
        setup.layers = {base};
        return sb::AnimatorController::Build(setup);
    }

    static sb::Ref<sb::AudioSource> Source(sb::Scene& s, sb::Transform& parent, const char* name,
                                           AudioClipList* clips = nullptr) {
        sb::AudioSource& source = s.CreateObject(name, &parent).AddComponent<sb::AudioSource>();
        const std::vector<float> samples(64, 0.1f);
        source.clip = sb::AudioClip::FromFloats(std::string(name) + "_clip", 22050, 1, samples);
        if (clips) clips->push_back(source.clip);
        return source;
    }

    void BuildSounds(sb::Scene& s) {
        sb::SceneObject& audio = s.CreateObject("Audio");
        AudioController& controller = audio.AddComponent<AudioController>();
        controller.hit = Source(s, audio.GetTransform(), "hit", &controller.hitClips);
        controller.headShot = Source(s, audio.GetTransform(), "headShot", &controller.headshotClips);
        controller.throwBlade = Source(s, audio.GetTransform(), "throwBlade", &controller.throwClips);
    }

    void BuildPlayer(sb::Scene& s) {
        sb::SceneObject& root = s.CreateObject("Player");
        root.SetTag(GameTags::kPlayer);
        auto& body = root.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        player = &root.AddComponent<PlayerController>();
        sb::SceneObject& model = s.CreateObject("Model", &root.GetTransform());
        player->model = model.GetTransform();
        playerModel = &model.GetTransform();
        sb::SceneObject& follow = s.CreateObject("FollowTarget", &root.GetTransform());
        follow.GetTransform().SetLocalPosition({0, 1.2f, 0});
        player->followTarget = follow.GetTransform();
        followTarget = &follow.GetTransform();
    }

    void BuildBoss(sb::Scene& s) {
        sb::SceneObject& root = s.CreateObject("Boss");
        root.SetTag(GameTags::kEnemy);
        root.GetTransform().SetPosition(kBossAt);
        // Turned to face the player, so that its own axes are not the world's.
        root.GetTransform().SetEulerAngles({0, 180, 0});
        auto& body = root.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& volume = root.AddComponent<sb::CapsuleVolume>();
        volume.isTrigger = true;
        volume.center = {0, 1, 0};
        boss = &root.AddComponent<BossController>();

        sb::SceneObject& model = s.CreateObject("Model", &root.GetTransform());
        animator = &model.AddComponent<sb::Animator>(Controller());
        boss->animator = *animator;

        sb::SceneObject& hips = s.CreateObject("Hips", &model.GetTransform());
        hips.GetTransform().SetLocalPosition({0, 1, 0});
        hips.AddComponent<sb::Body>().useGravity = false;
        hips.AddComponent<sb::BoxVolume>().size = {0.4f, 0.3f, 0.3f};
        pivot = &hips.GetTransform();
        boss->ragdollPivot = hips.GetTransform();
        sb::SceneObject& neckBone = s.CreateObject("Neck", &hips.GetTransform());
        neckBone.GetTransform().SetLocalPosition({0, 0.6f, 0});
        neck = &neckBone.GetTransform();
        boss->neckPoint = neckBone.GetTransform();
        sb::SceneObject& headVolume = s.CreateObject("HeadVolume", &neckBone.GetTransform());
        headVolume.SetLayer(GameLayers::kHead);
        headVolume.GetTransform().SetLocalPosition({0, 0.2f, 0});
        auto& headSphere = headVolume.AddComponent<sb::SphereVolume>();
        headSphere.isTrigger = true;
        headSphere.radius = 0.2f;
        head = &headVolume.AddComponent<HeadShotTrigger>();
        headVolume.SetActive(false);  // the boss wakes it
        boss->headShotTrigger = *head;

        sb::SceneObject& hand = s.CreateObject("Hand", &hips.GetTransform());
        hand.GetTransform().SetLocalPosition({0.4f, 0.4f, 0});
        boss->weaponPoint = hand.GetTransform();
        sb::SceneObject& spawn = s.CreateObject("SpawnPoint", &hand.GetTransform());
        spawn.GetTransform().SetLocalPosition({0, 0, 0.3f});
        boss->spawnPoint = spawn.GetTransform();
        weapon = &hand.AddComponent<BossWeapon>();
        sb::SceneObject& aim = s.CreateObject("AimLine", &hand.GetTransform());
        weapon->aimLine = aim;

        bladeTemplate = &s.CreateTemplate("BossBlade");
        bladeTemplate->SetTag(GameTags::kEnemyBullet);
        auto& bladeBody = bladeTemplate->AddComponent<sb::Body>();
        bladeBody.useGravity = false;
        auto& edge = bladeTemplate->AddComponent<sb::BoxVolume>();
        edge.isTrigger = true;
        edge.SetEnabled(false);
        bladeTemplate->AddComponent<BossTestBlade>();
        // A part of a template is a template too.
        s.CreateTemplate("BossBladeModel").GetTransform().SetParent(&bladeTemplate->GetTransform(), false);
        weapon->bulletTemplate = *bladeTemplate;

        boss->blood = s.CreateTemplate("BossBlood");
        sb::SceneObject& text = s.CreateObject("HeadShotText", &root.GetTransform());
        label = &text.AddComponent<sb::Label>();
        label->color = {1, 0.8f, 0.2f, 0.3f};
        text.SetActive(false);
        boss->headshotText = *label;
        boss->audioSource = Source(s, root.GetTransform(), "bossVoice", &boss->bossDeadClips);
    }
};
