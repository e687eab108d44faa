#pragma once

// The player of PlayerScene with what its hands throw: a blade template per hand carrying a
// stand-in projectile that records how it was sent, and a record of the budget each star throw was
// announced with.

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

    // The player through its first frame with its blades, and the run started.
    void BuildHands() {
        Build();
        EquipHands();
        StartRun();
    }
    // Blade templates for the hands, and the first frame.
    void EquipHands() {
        sb::Scene& scene = *world.ActiveScene();
        for (int i = 0; i < 2; ++i) {
            sb::SceneObject& blade = scene.CreateTemplate(i == 0 ? "Blade0" : "Blade1");
            blade.AddComponent<TestBlade>().hand = i;
            hands[i]->bulletTemplate = blade;
        }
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
};
