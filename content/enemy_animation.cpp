/*
 * Builds the animation state machines of the enemies and the hostages in code: poses are lists of
 * bone angles, keyed into named clips that the controllers' states then refer to. The enemy's
 * machine has two layers that key separate sets of bones, so the right arm can wind up and throw
 * while the rest of the body stands or hangs. Each controller is built the first time it is asked
 * for, and every later call returns the same const object.
 */
#include "content/enemy_animation.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/player_rig.h"

namespace {

using namespace PlayerRig;
using Clip = std::shared_ptr<const sb::AnimationClip>;

// Named once because the parameter's declaration and the enemy's states have to spell it alike.
constexpr const char* kSpeed = "TimeScale";
constexpr const char* kReleaseEvent = "ThrowSingle";

struct BoneTurn {
    const char* bone;
    sb::Vec3 euler;
};

// Writes one key per bone for each listed pose at that pose's time. A looping clip has to list the
// same pose at 0 and at `length`, as those below do, or the figure would jump when it wraps.
Clip MakeClip(std::string name, float length, bool looping,
              std::initializer_list<std::pair<float, std::vector<BoneTurn>>> poses) {
    auto clip = std::make_shared<sb::AnimationClip>(std::move(name), length, looping);
    for (const auto& [time, turns] : poses)
        for (const BoneTurn& turn : turns) clip->KeyEuler(turn.bone, time, turn.euler);
    return clip;
}

// The legs and the left arm of a pose; the right arm is the arm layer's.
std::vector<BoneTurn> Body(float spine, float thigh, float knee, float leftArm) {
    // Both legs take the same pitch and splay 4 degrees opposite ways. Every body pose keys the
    // same seven bones, so no base clip leaves a bone that another one has turned without a key of
    // its own.
    return {{kSpine, {spine, 0, 0}},          {kUpperLegLeft, {thigh, 0, 4}}, {kLowerLegLeft, {knee, 0, 0}},
            {kUpperLegRight, {thigh, 0, -4}}, {kLowerLegRight, {knee, 0, 0}}, {kUpperArmLeft, {leftArm, 0, -8}},
            {kForeArmLeft, {-20, 0, 0}}};
}

// These two bones are absent from Body, which keeps the two layers from keying the same bone.
std::vector<BoneTurn> RightArm(float upper, float fore, float out) {
    return {{kUpperArmRight, {upper, 0, out}}, {kForeArmRight, {fore, 0, 0}}};
}

std::shared_ptr<const sb::AnimatorController> BuildEnemy() {
    sb::ControllerSetup setup;
    setup.name = "enemy";
    setup.clips = {
        MakeClip("stand", 2, true, {{0.0f, Body(0, 0, 0, 0)}, {1.0f, Body(3, 0, 0, 4)}, {2.0f, Body(0, 0, 0, 0)}}),
        // Hanging by the left hand, legs dangling.
        MakeClip("rope", 2, true,
                 {{0.0f, Body(-4, -10, 20, -175)}, {1.0f, Body(-2, -4, 12, -172)}, {2.0f, Body(-4, -10, 20, -175)}}),
        MakeClip("balloon", 1.5f, true,
                 {{0.0f, Body(0, -20, 30, -170)}, {0.75f, Body(2, -12, 20, -168)}, {1.5f, Body(0, -20, 30, -170)}}),
        MakeClip("arm_rest", 1, true, {{0.0f, RightArm(0, -10, 8)}, {1.0f, RightArm(0, -10, 8)}}),
        // The wind-up draws the arm back over the shoulder and holds it there.
        MakeClip("wind_up", 0.3f, false, {{0.0f, RightArm(0, -10, 8)}, {0.3f, RightArm(-160, -40, 20)}}),
    };
    // Keyed by hand because MakeClip returns a pointer to a const clip, and the release event
    // still has to be added. The first pose is the last one of "wind_up", so the throw starts from
    // where the arm was held.
    auto throwClip = std::make_shared<sb::AnimationClip>("throw", 0.45f, false);
    for (const auto& [time, turns] :
         std::initializer_list<std::pair<float, std::vector<BoneTurn>>>{{0.0f, RightArm(-160, -40, 20)},
                                                                        {kEnemyThrowRelease, RightArm(-80, 0, 10)},
                                                                        {0.45f, RightArm(-20, -10, 8)}})
        for (const BoneTurn& turn : turns) throwClip->KeyEuler(turn.bone, time, turn.euler);
    // The event shares its time with the release pose, so the blade leaves as the arm reaches it:
    // 0.15 s into the 0.45 s clip, or 0.3 s after the start at a "TimeScale" of 0.5.
    throwClip->AddEvent(kEnemyThrowRelease, kReleaseEvent);
    setup.clips.push_back(throwClip);

    // The speed starts at 1, so the clips run at their written pace until something sets it.
    setup.parameters = {{"OnRope", sb::ParameterKind::Bool},
                        {"OnBalloon", sb::ParameterKind::Bool},
                        {kSpeed, sb::ParameterKind::Float, 1},
                        {"PreThrow", sb::ParameterKind::Trigger},
                        {"Throw", sb::ParameterKind::Trigger}};

    sb::LayerSetup base{.name = "base", .initialState = "Stand"};
    base.states = {{.name = "Stand", .clip = "stand", .speedParameter = kSpeed},
                   {.name = "Rope", .clip = "rope", .speedParameter = kSpeed},
                   {.name = "Balloon", .clip = "balloon", .speedParameter = kSpeed}};
    // Both transitions leave "Stand" and none leads back, so clearing a bool later does not return
    // a hanging enemy to its feet.
    base.transitions = {{.from = "Stand", .to = "Rope", .conditions = {sb::IsTrue("OnRope")}},
                        {.from = "Stand", .to = "Balloon", .conditions = {sb::IsTrue("OnBalloon")}}};

    sb::LayerSetup arm{.name = "arm", .initialState = "Rest"};
    arm.states = {{.name = "Rest", .clip = "arm_rest", .speedParameter = kSpeed},
                  {.name = "PreThrow", .clip = "wind_up", .speedParameter = kSpeed},
                  {.name = "Throw", .clip = "throw", .speedParameter = kSpeed}};
    // "PreThrow" has no way out but the "Throw" trigger, and its clip does not loop, so the arm
    // stays drawn back until then. With `toSelf` off, a repeated trigger does not restart the
    // state it is already in. "Throw" goes back to "Rest" by its exit time, without a trigger.
    arm.transitions = {
        {.from = sb::kAnyState,
         .to = "PreThrow",
         .conditions = {sb::Triggered("PreThrow")},
         .blend = 0.05f,
         .toSelf = false},
        {.from = sb::kAnyState, .to = "Throw", .conditions = {sb::Triggered("Throw")}, .blend = 0.03f, .toSelf = false},
        {.from = "Throw", .to = "Rest", .exitTime = 1.0f, .blend = 0.2f},
    };
    setup.layers = {std::move(base), std::move(arm)};
    return sb::AnimatorController::Build(setup);
}

std::shared_ptr<const sb::AnimatorController> BuildHostage() {
    sb::ControllerSetup setup;
    setup.name = "hostage";
    // Only the pitch of the upper arms varies between the poses; the kneeling legs and the bent
    // spine stay fixed.
    auto plead = [](float arms) {
        return std::vector<BoneTurn>{
            {kSpine, {12, 0, 0}},          {kUpperLegLeft, {-90, 0, 0}},    {kLowerLegLeft, {100, 0, 0}},
            {kUpperLegRight, {-90, 0, 0}}, {kLowerLegRight, {100, 0, 0}},   {kUpperArmLeft, {arms, 0, -10}},
            {kForeArmLeft, {-60, 0, 0}},   {kUpperArmRight, {arms, 0, 10}}, {kForeArmRight, {-60, 0, 0}}};
    };
    setup.clips = {MakeClip("plead", 1.2f, true, {{0.0f, plead(-60)}, {0.6f, plead(-80)}, {1.2f, plead(-60)}})};
    sb::LayerSetup base{.name = "base", .initialState = "Plead"};
    // It has no speed parameter, so "TimeScale" does not apply to hostages.
    base.states = {{.name = "Plead", .clip = "plead"}};
    setup.layers = {std::move(base)};
    return sb::AnimatorController::Build(setup);
}

}  // namespace

std::shared_ptr<const sb::AnimatorController> EnemyAnimatorController() {
    static const std::shared_ptr<const sb::AnimatorController> controller = BuildEnemy();
    return controller;
}

std::shared_ptr<const sb::AnimatorController> HostageAnimatorController() {
    static const std::shared_ptr<const sb::AnimatorController> controller = BuildHostage();
    return controller;
}
