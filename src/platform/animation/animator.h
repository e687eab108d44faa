#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sb {

class AnimationSystem;
class Transform;

/// A character's animation state machine: plays the states of a shared controller on the bones
/// under its object, once per frame at the Animation stage (see AnimationSystem).
///
/// How it plays:
/// - Each frame: first every layer, in order, checks its transitions (from any state first, then
///   from the current state, each in the order given; the first whose conditions all hold and whose
///   exit time has come fires, at most one per layer a frame), and the triggers a transition tests
///   are consumed by it, so no later transition sees them; then each layer's time advances by game
///   time x the state's speed x its speed parameter and the clip events passed on the way fire;
///   last, the pose is written.
/// - Exit time: a fraction of the source clip's length counted over every loop played; an empty
///   state meets any exit time at once.
/// - Blends: a transition with a blend time freezes the layer's pose of that moment and blends from
///   it to the new state's pose. The source stops there and fires no more events. Blend time runs
///   on game time x the new state's speed parameter (not its fixed speed), so a character that
///   plays at real speed in slow motion also blends at real speed. During a blend the new state's
///   own transitions and those from any state may fire; the next blend starts from the pose of
///   that moment.
/// - Layers: later layers override, with weight 1, the bones their current clip keys; an empty
///   state overrides nothing. Bones no clip keys are never written, so code may turn them.
/// - Events: each fires once every time playback passes its moment (twice for a step that spans two
///   loops; a step over more than 64 loops fires at most the last 64); events at time 0 fire when the
///   state is entered and each time a loop wraps. An event is a message on the object; one that no
///   component there answers is skipped, logged once per controller and event. A handler may
///   disable the animator, reset it, give it another controller, or destroy it or its object: the
///   rest of that frame's evaluation is then dropped.
///
/// Bones are found by name among the object and its descendants (depth first, the first of a name
/// wins) when it first plays, or when a controller is set while it runs; a missing bone is logged
/// once then and its keys are skipped.
///
/// Disabled (the component's flag, or its object inactive), it evaluates and writes nothing and
/// fires no events; parameters can still be set. Enabled again, it goes on from where it stood.
class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    /// A copy has the same controller and parameter values; it starts in the initial states and
    /// finds its own bones.
    Animator(const Animator& other);
    ~Animator() override;

    /// Starts over with `controller`: parameters at their defaults, initial states, bones found
    /// again under the object.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Parameters by name. An unknown name, or a parameter of another kind, is logged once per
    // animator and name; setting it does nothing and reading it gives 0 or false.
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    /// Sets a trigger; it stays set until a transition that tests it fires, or a reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    /// A bool's value, or whether a trigger is still set.
    bool GetBool(std::string_view name) const;

    /// Back to the start: every parameter at its default (triggers cleared), every layer in its
    /// initial state at time 0 with no blend, and, when enabled on an active object, that pose
    /// written at once. The initial states' events at time 0 fire at the next evaluation.
    void Reset();

    /// The layer's current state (the one blended to during a blend); empty when there is none.
    std::string_view CurrentState(int layer = 0) const;
    /// Seconds of the current state's clip played, counting speed and every loop.
    double StateTime(int layer = 0) const;
    bool InBlend(int layer = 0) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;

    struct Value {
        float f = 0;
        int i = 0;  // ints, bools and triggers
    };
    struct LayerPlay {
        int state = -1;
        double time = 0;      // playback seconds of the current state
        bool entered = true;  // entered and not yet advanced: its events at time 0 are due
        float blend = 0;      // length of the running blend; 0 when none runs
        float blended = 0;    // how much of it has run
    };
    struct BonePose {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0;  // 0: the layer leaves this channel alone
        float rotationWeight = 0;
    };

    int Lookup(std::string_view name, ParameterKind kind, const char* asWhat) const;
    /// True the first time this animator meets `key`, so that a mistake met every frame is logged
    /// (and its line built) once.
    bool FirstWarning(std::string_view key) const;
    void Restart();
    void Bind();
    void Unregister();
    BonePose* Output(int layer) { return output_.data() + static_cast<size_t>(layer) * bones_.size(); }
    BonePose* Frozen(int layer) { return frozen_.data() + static_cast<size_t>(layer) * bones_.size(); }

    // The steps of a frame (animator_play.cpp).
    /// One frame of `gameSeconds`, the clock's scaled step (finite and never below 0); only the
    /// animation system calls it.
    void Evaluate(float gameSeconds);
    void CheckTransitions(int layer);
    bool Holds(const AnimatorController::Transition& transition, int layer) const;
    void Enter(int layer, const AnimatorController::Transition& transition);
    float Multiplier(const AnimatorController::State& state) const;
    /// Fires the events passed between `from` and `to`; false when a handler stopped this frame.
    bool FireEvents(const AnimatorController::State& state, double from, double to, bool fromEntry);
    bool StillPlaying(const Ref<Animator>& self, uint32_t generation) const;
    void ComputePose(int layer);
    void WritePose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerPlay> layers_;
    std::vector<Ref<Transform>> bones_;
    std::vector<BonePose> output_;  // per layer and bone: the layer's pose of its last evaluation
    std::vector<BonePose> frozen_;  // per layer and bone: the pose a running blend starts from
    bool bound_ = false;
    uint32_t generation_ = 0;  // changes on reset and on a new controller
    mutable std::vector<std::string> warned_;
    AnimationSystem* system_ = nullptr;
    size_t slot_ = 0;
};

}  // namespace sb
