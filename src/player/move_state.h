#pragma once

#include <cstdint>
#include <string>

/// The player's movement animation, written to the integer parameter "MoveState".
enum class MoveState : int32_t {
    Empty = 0,
    Idle = 1,
    Running = 2,
    Jumping = 3,
    Sliding = 4,
    RunLookUp = 5,
    RunLookDown = 6
};

/// The player's hand actions, fired as the triggers "ActionState_1" and so on.
enum class ActionState : int32_t {
    Empty = 0,
    ThrowOneHand = 1,
    ThrowTwoHand = 2,
    Unsheathe = 3,
    Dash1 = 4,
    Dash2 = 5,
    Sheathe = 6
};

/// The pose of a run zone.
enum class RunType : int32_t { Run = 0, Slide = 1, LookDown = 2, LookUp = 3 };

inline constexpr const char* kMoveStateParameter = "MoveState";

/// "ActionState_" and the value in decimal.
inline std::string ActionStateTrigger(ActionState state) {
    return "ActionState_" + std::to_string(static_cast<int32_t>(state));
}
