#include "content/player_animation.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/player_rig.h"
#include "player/move_state.h"

namespace {

using namespace PlayerRig;
using Clip = std::shared_ptr<const sb::AnimationClip>;

// The moments the game listens for, as the relay on the model names them.
constexpr const char* kTakeOffEvent = "PlayerJumpEvent";
constexpr const char* kTakeOffDustEvent = "JumpParticleEvent";
constexpr const char* kFootfallEvent = "RunParticleEvent";
constexpr const char* kOneHandReleaseEvent = "ThrowSingle";
constexpr const char* kTwoHandReleaseEvent = "FireWeapon";

// The jump's spring: the legs are straight and the feet leave the ground.
constexpr float kTakeOff = 0.3f;
// Each foot strikes as the hips sink (at 0 and half the cycle); the footfall comes just after, so
// that entering the run, as a jump ends in the air, does not stamp at once.
constexpr float kRunCycle = 0.6f;
constexpr float kFootfallAfterStrike = 0.05f;
// The throws let go just after the arm starts forward: a tap in slow motion (0.2) must be seen to
// throw within 0.15 s of real time, and each tap restarts the clip, so taps 0.3 s apart must each
// reach the release.
constexpr float kRelease = 0.025f;

// One bone's turn at one key.
struct BoneTurn {
    const char* bone;
    sb::Vec3 euler;
};

// A clip from a few poses, each held at its time; with `hipsHeights` the hips bob with it.
std::shared_ptr<sb::AnimationClip> MakeClip(std::string name, float length, bool looping,
                                            std::initializer_list<std::pair<float, std::vector<BoneTurn>>> poses,
                                            std::initializer_list<std::pair<float, float>> hipsHeights = {}) {
    auto clip = std::make_shared<sb::AnimationClip>(std::move(name), length, looping);
    for (const auto& [time, turns] : poses)
        for (const BoneTurn& turn : turns) clip->KeyEuler(turn.bone, time, turn.euler);
    for (const auto& [time, height] : hipsHeights) clip->KeyPosition(kHips, time, {0, height, 0});
    return clip;
}

// A stride of the running cycle: legs and arms swing against each other; `lean` tips the spine
// forward (positive) or back, which is all that tells the look-up and look-down runs apart.
std::vector<BoneTurn> Stride(float swing, float lean) {
    return {
        {kSpine, {lean, 0, 0}},
        {kUpperLegLeft, {-35 * swing, 0, 0}},
        {kLowerLegLeft, {swing > 0 ? 15.0f : 55.0f, 0, 0}},
        {kUpperLegRight, {35 * swing, 0, 0}},
        {kLowerLegRight, {swing > 0 ? 55.0f : 15.0f, 0, 0}},
        {kUpperArmLeft, {30 * swing, 0, -6}},
        {kForeArmLeft, {-45, 0, 0}},
        {kUpperArmRight, {-30 * swing, 0, 6}},
        {kForeArmRight, {-45, 0, 0}},
    };
}

Clip Run(std::string name, float lean) {
    constexpr float half = kRunCycle / 2;
    auto clip = MakeClip(std::move(name), kRunCycle, true,
                         {{0.0f, Stride(1, lean)}, {half, Stride(-1, lean)}, {kRunCycle, Stride(1, lean)}},
                         {{0.0f, 1.0f}, {half / 2, 1.06f}, {half, 1.0f}, {half * 1.5f, 1.06f}, {kRunCycle, 1.0f}});
    clip->AddEvent(kFootfallAfterStrike, kFootfallEvent);
    clip->AddEvent(half + kFootfallAfterStrike, kFootfallEvent);
    return clip;
}

Clip Idle() {
    auto rest = [](float breath) {
        return std::vector<BoneTurn>{
            {kSpine, {breath, 0, 0}},    {kUpperLegLeft, {0, 0, 0}},  {kLowerLegLeft, {0, 0, 0}},
            {kUpperLegRight, {0, 0, 0}}, {kLowerLegRight, {0, 0, 0}}, {kUpperArmLeft, {0, 0, -6}},
            {kForeArmLeft, {-10, 0, 0}}, {kUpperArmRight, {0, 0, 6}}, {kForeArmRight, {-10, 0, 0}},
        };
    };
    return MakeClip("idle", 2, true, {{0.0f, rest(0)}, {1.0f, rest(3)}, {2.0f, rest(0)}},
                    {{0.0f, 1.0f}, {1.0f, 0.99f}, {2.0f, 1.0f}});
}

// Crouch, spring, then tuck the legs for the flight; held at the tuck.
Clip Jump() {
    auto pose = [](float thigh, float knee, float arms) {
        return std::vector<BoneTurn>{
            {kSpine, {10, 0, 0}},           {kUpperLegLeft, {thigh, 0, 0}},
            {kLowerLegLeft, {knee, 0, 0}},  {kUpperLegRight, {thigh, 0, 0}},
            {kLowerLegRight, {knee, 0, 0}}, {kUpperArmLeft, {arms, 0, -15}},
            {kForeArmLeft, {-30, 0, 0}},    {kUpperArmRight, {arms, 0, 15}},
            {kForeArmRight, {-30, 0, 0}},
        };
    };
    auto clip = MakeClip("jump", 0.8f, false,
                         {{0.0f, pose(-40, 70, 20)}, {kTakeOff, pose(0, 5, -150)}, {0.8f, pose(-70, 95, -60)}},
                         {{0.0f, 0.8f}, {kTakeOff, 1.05f}, {0.8f, 1.0f}});
    clip->AddEvent(kTakeOff, kTakeOffEvent);
    clip->AddEvent(kTakeOff, kTakeOffDustEvent);
    return clip;
}

// Low on the hips, leaning back, the legs ahead.
Clip Slide() {
    auto pose = [](float lean) {
        return std::vector<BoneTurn>{
            {kSpine, {lean, 0, 0}},        {kUpperLegLeft, {-80, 0, 0}},   {kLowerLegLeft, {10, 0, 0}},
            {kUpperLegRight, {-65, 0, 0}}, {kLowerLegRight, {45, 0, 0}},   {kUpperArmLeft, {-30, 0, -30}},
            {kForeArmLeft, {-20, 0, 0}},   {kUpperArmRight, {-30, 0, 30}}, {kForeArmRight, {-20, 0, 0}},
        };
    };
    return MakeClip("slide", 1, true, {{0.0f, pose(-35)}, {0.5f, pose(-38)}, {1.0f, pose(-35)}},
                    {{0.0f, 0.55f}, {1.0f, 0.55f}});
}

// Hand actions key only the arms, so the legs keep running beneath them. A throw has exactly one
// release: each release makes every active hand throw, and the budget counts one blade a hand a tap.
Clip ArmClip(std::string name, float length, std::initializer_list<std::pair<float, std::vector<BoneTurn>>> poses,
             const char* release = nullptr) {
    auto clip = MakeClip(std::move(name), length, false, poses);
    if (release) clip->AddEvent(kRelease, release);
    return clip;
}

std::vector<BoneTurn> RightArm(float upper, float fore, float out = 6) {
    return {{kUpperArmRight, {upper, 0, out}}, {kForeArmRight, {fore, 0, 0}}};
}

std::vector<BoneTurn> BothArms(float upper, float fore) {
    return {{kUpperArmRight, {upper, 0, 6}},
            {kForeArmRight, {fore, 0, 0}},
            {kUpperArmLeft, {upper, 0, -6}},
            {kForeArmLeft, {fore, 0, 0}}};
}

std::vector<Clip> HandClips() {
    return {
        // The arm comes in already raised, lets go on its way forward, and follows through.
        ArmClip("throw_one", 0.35f,
                {{0.0f, RightArm(-160, -40)},
                 {kRelease, RightArm(-125, -15)},
                 {0.12f, RightArm(-70, 0)},
                 {0.35f, RightArm(-40, -20)}},
                kOneHandReleaseEvent),
        ArmClip("throw_two", 0.35f,
                {{0.0f, BothArms(-160, -40)},
                 {kRelease, BothArms(-125, -15)},
                 {0.12f, BothArms(-70, 0)},
                 {0.35f, BothArms(-40, -20)}},
                kTwoHandReleaseEvent),
        ArmClip("unsheathe", 0.35f,
                {{0.0f, RightArm(0, -20)}, {0.2f, RightArm(-170, -60, 20)}, {0.35f, RightArm(-100, -10)}}),
        ArmClip("dash_1", 0.3f, {{0.0f, BothArms(-40, -20)}, {0.3f, BothArms(-90, 0)}}),
        ArmClip("dash_2", 0.3f, {{0.0f, RightArm(-120, 0)}, {0.15f, RightArm(-90, 0)}, {0.3f, RightArm(45, 0)}}),
        ArmClip("sheathe", 0.35f,
                {{0.0f, RightArm(-100, -10)}, {0.2f, RightArm(-170, -60, 20)}, {0.35f, RightArm(0, -20)}}),
    };
}

std::shared_ptr<const sb::AnimatorController> Build() {
    sb::ControllerSetup setup;
    setup.name = "player";
    setup.clips = {Idle(), Run("run", 8), Jump(), Slide(), Run("run_look_up", -18), Run("run_look_down", 25)};
    for (Clip& clip : HandClips()) setup.clips.push_back(std::move(clip));

    setup.parameters.push_back({kMoveStateParameter, sb::ParameterKind::Int, static_cast<float>(MoveState::Idle)});
    setup.parameters.push_back({"LookMul", sb::ParameterKind::Float, 1});
    for (int action = 1; action <= 6; ++action)
        setup.parameters.push_back({ActionStateTrigger(static_cast<ActionState>(action)), sb::ParameterKind::Trigger});

    // Base layer: one state per movement; "MoveState" moves to it from wherever the layer is.
    sb::LayerSetup base{.name = "base", .initialState = "Idle"};
    const struct {
        MoveState move;
        const char* state;
        const char* clip;
        const char* speedParameter;
    } moves[] = {
        {MoveState::Idle, "Idle", "idle", ""},
        {MoveState::Running, "Run", "run", ""},
        {MoveState::Jumping, "Jump", "jump", ""},
        {MoveState::Sliding, "Slide", "slide", ""},
        {MoveState::RunLookUp, "RunLookUp", "run_look_up", "LookMul"},
        {MoveState::RunLookDown, "RunLookDown", "run_look_down", "LookMul"},
    };
    for (const auto& m : moves) {
        base.states.push_back({.name = m.state, .clip = m.clip, .speedParameter = m.speedParameter});
        base.transitions.push_back({.from = sb::kAnyState,
                                    .to = m.state,
                                    .conditions = {sb::IntEquals(kMoveStateParameter, static_cast<int>(m.move))},
                                    .blend = 0.1f,
                                    .toSelf = false});
    }

    // Hand layer: at rest it poses nothing; each action plays once over the arms and goes back.
    sb::LayerSetup hands{.name = "hands", .initialState = "Rest"};
    hands.states.push_back({.name = "Rest"});
    const char* actionClips[] = {"throw_one", "throw_two", "unsheathe", "dash_1", "dash_2", "sheathe"};
    for (int action = 1; action <= 6; ++action) {
        const std::string trigger = ActionStateTrigger(static_cast<ActionState>(action));
        hands.states.push_back({.name = trigger, .clip = actionClips[action - 1]});
        hands.transitions.push_back(
            {.from = sb::kAnyState, .to = trigger, .conditions = {sb::Triggered(trigger)}, .blend = 0.05f});
        hands.transitions.push_back({.from = trigger, .to = "Rest", .exitTime = 1.0f, .blend = 0.1f});
    }

    setup.layers = {std::move(base), std::move(hands)};
    return sb::AnimatorController::Build(setup);
}

}  // namespace

std::shared_ptr<const sb::AnimatorController> PlayerAnimatorController() {
    static const std::shared_ptr<const sb::AnimatorController> controller = Build();
    return controller;
}
