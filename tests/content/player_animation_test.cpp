// The player's animation machine as the game drives it: "MoveState" picks the movement, each
// "ActionState_" trigger plays its hand action over the arms and returns to rest, the bones that
// code turns are never keyed, and the clips' events reach the player through the relay.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/player_animation.h"
#include "content/player_rig.h"
#include "platform/audio/sound_played.h"
#include "player/animation_event.h"
#include "player/move_state.h"
#include "scenario/road_fixture.h"

TEST(PlayerAnimation, MoveStatePicksTheMovement) {
    RoadRun run;
    run.Load();
    run.RunFor(0.1);
    sb::Animator& anim = *run.Player().anim;
    const struct {
        MoveState move;
        const char* state;
    } cases[] = {
        {MoveState::Running, "Run"},
        {MoveState::Jumping, "Jump"},
        {MoveState::Sliding, "Slide"},
        {MoveState::RunLookUp, "RunLookUp"},
        {MoveState::RunLookDown, "RunLookDown"},
        {MoveState::Running, "Run"},
        {MoveState::Idle, "Idle"},
    };
    for (const auto& c : cases) {
        anim.SetInteger(kMoveStateParameter, static_cast<int>(c.move));
        run.RunFor(2.0 / 60);
        EXPECT_EQ(anim.CurrentState(0), c.state) << "MoveState " << static_cast<int>(c.move);
        EXPECT_EQ(anim.CurrentState(1), "Rest") << "movement leaves the hands alone";
    }
    // The look runs play at "LookMul" times their speed.
    anim.SetInteger(kMoveStateParameter, static_cast<int>(MoveState::RunLookUp));
    anim.SetFloat("LookMul", 2);
    run.RunFor(0.5);
    const double lookTime = anim.StateTime(0);
    run.RunFor(0.5);
    EXPECT_NEAR(anim.StateTime(0) - lookTime, 1.0, 0.05);
}

TEST(PlayerAnimation, EachHandActionPlaysOnceAndReturnsToRest) {
    RoadRun run;
    run.Load();
    run.RunFor(0.1);
    sb::Animator& anim = *run.Player().anim;
    anim.SetInteger(kMoveStateParameter, static_cast<int>(MoveState::Running));
    for (int action = 1; action <= 6; ++action) {
        const std::string trigger = ActionStateTrigger(static_cast<ActionState>(action));
        anim.SetTrigger(trigger);
        run.RunFor(2.0 / 60);
        EXPECT_EQ(anim.CurrentState(1), trigger);
        EXPECT_EQ(anim.CurrentState(0), "Run") << "the legs run on beneath the arms";
        run.RunFor(0.6);
        EXPECT_EQ(anim.CurrentState(1), "Rest") << trigger << " went back to rest";
    }
}

TEST(PlayerAnimation, TheModelTheNeckAndTheHandsAreNeverKeyed) {
    const auto controller = PlayerAnimatorController();
    EXPECT_EQ(controller->Problems(), 0);
    const auto& bones = controller->Bones();
    for (const char* free :
         {PlayerRig::kModel, PlayerRig::kNeck, PlayerRig::kHands, PlayerRig::kAimingHand, PlayerRig::kSecondHand})
        EXPECT_EQ(std::count(bones.begin(), bones.end(), free), 0) << free;
    EXPECT_GE(bones.size(), 10u) << "the clips move the figure";
}

TEST(PlayerAnimation, TheClipsCallTheRelayAtTheirMoments) {
    const auto controller = PlayerAnimatorController();
    const AnimationEvent relay;
    // By clip, the events it carries; every other clip carries none. A throw has exactly one release.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"jump", {"JumpParticleEvent", "PlayerJumpEvent"}},
        {"run", {"RunParticleEvent", "RunParticleEvent"}},
        {"run_look_up", {"RunParticleEvent", "RunParticleEvent"}},
        {"run_look_down", {"RunParticleEvent", "RunParticleEvent"}},
        {"throw_one", {"ThrowSingle"}},
        {"throw_two", {"FireWeapon"}},
    };
    for (const auto& use : controller->Clips()) {
        const sb::AnimationClip& clip = *use.clip;
        SCOPED_TRACE(clip.Name());
        std::vector<std::string> names;
        for (const sb::ClipEvent& event : clip.Events()) {
            names.push_back(event.operation);
            EXPECT_NE(relay.Operations().Find(event.operation), nullptr) << event.operation << " is the relay's";
            EXPECT_GT(event.time, 0) << "not on entering the state";
            EXPECT_LT(event.time, clip.Length());
        }
        std::sort(names.begin(), names.end());
        const auto found = expected.find(clip.Name());
        EXPECT_EQ(names, found == expected.end() ? std::vector<std::string>{} : found->second);
        if (clip.Name().rfind("run", 0) == 0 && clip.Events().size() == 2) {
            EXPECT_FLOAT_EQ(clip.Events()[1].time - clip.Events()[0].time, clip.Length() / 2)
                << "one foot, then the other";
        }
        if (clip.Name() == "jump" && clip.Events().size() == 2) {
            EXPECT_EQ(clip.Events()[0].time, clip.Events()[1].time) << "the dust with the take-off";
            // At the spring: where the hips stand highest.
            for (const sb::BoneTrack& track : clip.Tracks()) {
                if (track.bone != PlayerRig::kHips) continue;
                const auto top =
                    std::max_element(track.positions.begin(), track.positions.end(),
                                     [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
                ASSERT_NE(top, track.positions.end());
                EXPECT_EQ(top->time, clip.Events()[0].time);
            }
        }
    }
}

TEST(PlayerAnimation, ThroughTheRelayTheClipsReachThePlayer) {
    sb::SoundCapture sounds;
    RoadRun run;
    run.Load({0.5});
    run.RunFor(1.5);
    PlayerController& player = run.Player();
    sb::Animator& anim = *player.anim;

    // Running: each footfall is a footstep and a puff of dust.
    const int footsteps =
        static_cast<int>(std::count_if(sounds.Played().begin(), sounds.Played().end(),
                                       [](const sb::PlayedSound& s) { return s.source == "footstep"; }));
    EXPECT_GE(footsteps, 3) << "a second of running";
    EXPECT_EQ(player.runParticle->PlayCount(), footsteps);

    // Each throw clip's one release makes every active hand throw once.
    WeaponController::StarLeft = 6;
    player.StartRunZone({.enableDualWeapon = true}, player);  // both hands, as a run zone gives them
    player.ActivateWeapons(true, true);
    anim.SetTrigger(ActionStateTrigger(ActionState::ThrowTwoHand));
    run.RunFor(0.6);
    EXPECT_EQ(WeaponController::StarLeft, 4) << "both hands, once each";
    player.StartRunZone({.enableDualWeapon = false}, player);
    player.ActivateWeapons(true, true);
    anim.SetTrigger(ActionStateTrigger(ActionState::ThrowOneHand));
    run.RunFor(0.6);
    EXPECT_EQ(WeaponController::StarLeft, 3) << "the aiming hand, once";

    // The jump's spring is the take-off, with its dust.
    ASSERT_EQ(run.Raised("OnPlayerJump"), 0);
    anim.SetInteger(kMoveStateParameter, static_cast<int>(MoveState::Jumping));
    run.RunFor(0.25);
    EXPECT_EQ(run.Raised("OnPlayerJump"), 0) << "still crouching";
    EXPECT_EQ(player.jumpParticle->PlayCount(), 0);
    run.RunFor(0.1);
    EXPECT_EQ(run.Raised("OnPlayerJump"), 1);
    EXPECT_EQ(player.jumpParticle->PlayCount(), 1);
}

// In slow motion a throw answers its tap: with taps 0.3 s of real time apart each one throws its
// blade, released within 0.15 s of real time of the tap, until the budget runs out; each tap still
// restarts the throw clip.
TEST(PlayerAnimation, InSlowMotionEachTapThrowsSoonAfterIt) {
    const std::vector<double> throwTaps = {1.0, 1.3, 1.6, 1.9, 2.2, 2.5, 2.8};
    std::vector<double> taps = {0.5};
    taps.insert(taps.end(), throwTaps.begin(), throwTaps.end());
    RoadRun run;
    run.Load(taps);
    run.RunFor(0.8);
    PlayerController& player = run.Player();
    player.splineWalker->SetEnabled(false);  // the run stays short of the first zone
    WeaponController::StarLeft = 6;
    player.ActivateWeapons(true);
    sb::Time().SetTimeScale(0.2f);

    const double start = sb::Time().RealTime() - 0.8;  // the taps count from the load
    std::vector<double> releases;
    int left = WeaponController::StarLeft;
    run.RunUntil(
        [&] {
            if (WeaponController::StarLeft != left) releases.push_back(sb::Time().RealTime() - start);
            left = WeaponController::StarLeft;
            return false;
        },
        2.5);
    ASSERT_EQ(releases.size(), 6u) << "one blade a tap until the budget of six is spent";
    for (size_t i = 0; i < releases.size(); ++i) {
        EXPECT_GE(releases[i], throwTaps[i]) << "throw " << i;
        EXPECT_LE(releases[i] - throwTaps[i], 0.15 + 1e-6) << "throw " << i;
    }
}
