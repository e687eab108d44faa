/*
 * Builds the boss's animator controller in code, with no clip read from a file. Stance gives the
 * body pose the clips share, Poses turns a table of times and stances into keys, and Build ties
 * the three clips to states and transitions. States find their clips by name, so a name given to
 * Poses must match the state's `.clip`.
 */
#include "content/boss_animation.h"

#include <string>
#include <utility>
#include <vector>

#include "content/player_rig.h"

namespace {

using namespace PlayerRig;
using Clip = std::shared_ptr<const sb::AnimationClip>;

constexpr const char* kRelease = "ThrowSingle";
// The throw lets go between its wind-up and its follow-through.
constexpr float kThrowLength = 0.6f;
// Used both for the release pose and for the event, so the two stay on the same instant when it
// changes.
constexpr float kReleaseAt = 0.3f;

struct BossTurn {
    const char* bone;
    sb::Vec3 euler;
};

// Each stance lists the same nine bones, so every bone gets a key at every time in the table.
std::shared_ptr<sb::AnimationClip> Poses(std::string name, float length, bool looping,
                                         const std::vector<std::pair<float, std::vector<BossTurn>>>& poses) {
    auto clip = std::make_shared<sb::AnimationClip>(std::move(name), length, looping);
    for (const auto& [time, turns] : poses)
        for (const BossTurn& turn : turns) clip->KeyEuler(turn.bone, time, turn.euler);
    return clip;
}

// Legs apart, arms held out from the body; the spine leans by `lean`.
std::vector<BossTurn> Stance(float lean, float rightUpper, float rightFore) {
    // Only the spine and the right arm take the arguments; legs and left arm stay the same in
    // every clip.
    return {
        {kSpine, {lean, 0, 0}},      {kUpperLegLeft, {0, 0, -8}},           {kUpperLegRight, {0, 0, 8}},
        {kLowerLegLeft, {0, 0, 0}},  {kLowerLegRight, {0, 0, 0}},           {kUpperArmLeft, {0, 0, -20}},
        {kForeArmLeft, {-30, 0, 0}}, {kUpperArmRight, {rightUpper, 0, 20}}, {kForeArmRight, {rightFore, 0, 0}},
    };
}

Clip Idle() {
    // The first and last poses are equal, so the loop closes without a jump.
    return Poses("boss_idle", 2, true, {{0, Stance(0, 0, -30)}, {1, Stance(4, 0, -35)}, {2, Stance(0, 0, -30)}});
}

Clip Throw() {
    // The upper arm swings from -170 to -80 degrees between 0.2 and 0.3 s while the spine tips
    // forward, and the clip ends on the idle's first pose.
    auto clip = Poses("boss_throw", kThrowLength, false,
                      {{0, Stance(0, 0, -30)},
                       {0.2f, Stance(-12, -170, -40)},
                       {kReleaseAt, Stance(10, -80, 0)},
                       {kThrowLength, Stance(0, 0, -30)}});
    clip->AddEvent(kReleaseAt, kRelease);
    return clip;
}

Clip Hit() {
    // The last pose is still bent back; the return to standing comes from the blend out of "Hit".
    return Poses("boss_hit", 0.4f, false,
                 {{0, Stance(0, 0, -30)}, {0.15f, Stance(-25, -40, -60)}, {0.4f, Stance(-18, -30, -50)}});
}

std::shared_ptr<const sb::AnimatorController> Build() {
    sb::ControllerSetup setup;
    setup.name = "boss";
    setup.clips = {Idle(), Throw(), Hit()};
    setup.parameters = {{"TimeScale", sb::ParameterKind::Float, 1},
                        {"Throw", sb::ParameterKind::Trigger, 0},
                        {"Hit", sb::ParameterKind::Bool, 0}};
    sb::LayerSetup base{.name = "base", .initialState = "Idle"};
    base.states = {{.name = "Idle", .clip = "boss_idle", .speedParameter = "TimeScale"},
                   {.name = "Throw", .clip = "boss_throw", .speedParameter = "TimeScale"},
                   {.name = "Hit", .clip = "boss_hit", .speedParameter = "TimeScale"}};
    // "Hit" is a bool that stays true, so its way in from any state needs `toSelf = false`, or it
    // could enter itself again while the bool holds. "Throw" leaves by itself at the end of its
    // clip.
    base.transitions = {
        {.from = sb::kAnyState, .to = "Throw", .conditions = {sb::Triggered("Throw")}, .blend = 0.05f},
        {.from = "Throw", .to = "Idle", .exitTime = 1.0f, .blend = 0.1f},
        {.from = sb::kAnyState, .to = "Hit", .conditions = {sb::IsTrue("Hit")}, .blend = 0.05f, .toSelf = false},
        {.from = "Hit", .to = "Idle", .conditions = {sb::IsFalse("Hit")}, .blend = 0.1f},
    };
    setup.layers = {base};
    return sb::AnimatorController::Build(setup);
}

}  // namespace

std::shared_ptr<const sb::AnimatorController> BossAnimatorController() {
    static const std::shared_ptr<const sb::AnimatorController> controller = Build();
    return controller;
}
