#pragma once

// The small player of PlayerScene with what its hands throw: a blade template per hand carrying a
// stand-in projectile that records how it was sent, the throw, slash and slow-motion sounds, and a
// record of the budget each star throw was announced with.

#include <string>
#include <vector>

#include "platform/audio/sound_played.h"
#include "player/projectile.h"
#include "player_fixture.h"

// Stands in for the projectile component: notes every blade sent off, with where it appeared.
class TestBlade : public sb::ComponentOf<TestBlade>, public Projectile {
public:
    struct Shot {
        int hand;
        sb::Vec3 velocity;
        sb::Vec3 position;
        sb::Quat rotation;
    };
    static std::vector<Shot>& Shots() {
        static std::vector<Shot> shots;
        return shots;
    }
    int hand = -1;  // which hand's template this came from
    void SetVelocity() override {
        Shots().push_back({hand, velocity, GetTransform().Position(), GetTransform().Rotation()});
    }
};

// The budget as each OnStarThrow saw it.
struct StarThrows {
    std::vector<int> seen;
    void StarThrow() { seen.push_back(WeaponController::StarLeft); }
};

struct HandsScene : PlayerScene {
    StarThrows stars;
    sb::SoundCapture sounds;

    HandsScene() {
        TestBlade::Shots().clear();
        EventController::OnStarThrow.Subscribe(Handler<&StarThrows::StarThrow>(stars));
    }
    ~HandsScene() override {
        EventController::OnStarThrow.Unsubscribe(Handler<&StarThrows::StarThrow>(stars));
        TestBlade::Shots().clear();
    }

    // The player through its first frame with its blades and sounds, and the run started.
    void BuildHands() {
        Build();
        EquipHands();
        StartRun();
    }
    // Blade templates for the hands, the throw and slash sounds, and the first frame.
    void EquipHands() {
        sb::Scene& scene = *world.ActiveScene();
        for (int i = 0; i < 2; ++i) {
            sb::SceneObject& blade = scene.CreateTemplate(i == 0 ? "Blade0" : "Blade1");
            blade.AddComponent<TestBlade>().hand = i;
            hands[i]->bulletTemplate = blade;
        }
        AudioController& audio = AudioController::Instance();
        audio.throwBlade = MakeSource("throwBlade");
        audio.throwClips = {Clip("throw_clip")};
        audio.slash = MakeSource("slash");
        audio.slashClips = {Clip("slash_clip")};
        Frames(1);
    }
    // The first tap starts the run (it finds no hand on and throws nothing); a zone that starts a
    // sequence stops the path follower, as `stopFollower` does here.
    void StartRun(bool stopFollower = true) {
        Tap();
        if (stopFollower) follower->SetEnabled(false);
    }

    // A throw tap's trigger, cleared so that the next tap shows afresh.
    bool TookTrigger(ActionState state) {
        const std::string name = ActionStateTrigger(state);
        const bool set = anim->GetBool(name);
        anim->ResetTrigger(name);
        return set;
    }
    int ThrowSounds() const { return sounds.Count("throwBlade", "throw_clip"); }

private:
    static std::shared_ptr<const sb::AudioClip> Clip(const std::string& name) {
        return sb::AudioClip::FromFloats(name, 22050, 1, std::vector<float>(64, 0.1f));
    }
    sb::AudioSource& MakeSource(const char* name) {
        return world.ActiveScene()->CreateObject(name).AddComponent<sb::AudioSource>();
    }
};
