#pragma once

// What content writes to describe an animation controller: parameters, layers, states and
// transitions, all by name. AnimatorController::Build checks it and turns names into indices.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace sb {

enum class ParameterKind : uint8_t { Int, Float, Bool, Trigger };

/// "an int", "a float", "a bool" or "a trigger", for log lines.
inline const char* ParameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Int: return "an int";
        case ParameterKind::Float: return "a float";
        case ParameterKind::Bool: return "a bool";
        case ParameterKind::Trigger: return "a trigger";
    }
    return "an unknown kind";
}

/// A parameter of the machine and the value it starts with (and goes back to on reset).
struct ParameterSetup {
    std::string name{};
    ParameterKind kind = ParameterKind::Float;
    float value = 0;  // an int's value is rounded; a bool is true when not 0; a trigger starts clear
};

enum class ConditionKind : uint8_t { IntEquals, IntNotEquals, BoolTrue, BoolFalse, Trigger, FloatGreater, FloatLess };

/// One test of a parameter; a transition fires only when all of its conditions hold.
struct Condition {
    ConditionKind kind = ConditionKind::Trigger;
    std::string parameter{};
    float value = 0;
};

inline Condition IntEquals(std::string parameter, int value) {
    return {ConditionKind::IntEquals, std::move(parameter), static_cast<float>(value)};
}
inline Condition IntNotEquals(std::string parameter, int value) {
    return {ConditionKind::IntNotEquals, std::move(parameter), static_cast<float>(value)};
}
inline Condition IsTrue(std::string parameter) { return {ConditionKind::BoolTrue, std::move(parameter)}; }
inline Condition IsFalse(std::string parameter) { return {ConditionKind::BoolFalse, std::move(parameter)}; }
inline Condition Triggered(std::string parameter) { return {ConditionKind::Trigger, std::move(parameter)}; }
inline Condition FloatGreater(std::string parameter, float value) {
    return {ConditionKind::FloatGreater, std::move(parameter), value};
}
inline Condition FloatLess(std::string parameter, float value) {
    return {ConditionKind::FloatLess, std::move(parameter), value};
}

/// A state of a layer: the clip it plays (none: it poses nothing) and how fast.
struct StateSetup {
    std::string name{};
    std::string clip{};  // a clip of the controller by name; empty for an empty state
    float speed = 1;
    std::string speedParameter{};  // a float parameter that multiplies the speed; empty for none
};

/// The `from` of a transition that may leave whatever state the layer is in.
inline constexpr char kAnyState[] = "*any state*";

/// A way from one state (or any state) to another.
struct TransitionSetup {
    std::string from{};
    std::string to{};
    std::vector<Condition> conditions{};
    /// The fraction of the source state's clip that must have played (1 = its whole length, 2 =
    /// twice round a loop) before it may fire. A transition with none needs a condition.
    std::optional<float> exitTime{};
    /// Seconds over which the pose goes from where it was to the new state's.
    float blend = 0;
    /// For a transition from any state: whether it may restart the state it leads to.
    bool toSelf = true;
};

/// States and transitions that pose bones together. Layer 0 is the base; each later layer overrides
/// the bones that its current clip keys.
struct LayerSetup {
    std::string name{};
    std::string initialState{};  // empty: the first state
    std::vector<StateSetup> states{};
    std::vector<TransitionSetup> transitions{};
};

struct ControllerSetup {
    std::string name{};
    std::vector<std::shared_ptr<const AnimationClip>> clips{};
    std::vector<ParameterSetup> parameters{};
    std::vector<LayerSetup> layers{};
};

}  // namespace sb
