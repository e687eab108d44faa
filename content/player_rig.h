#pragma once

/// Names of the player figure's bones. The clips key them by name; the model, the neck and the
/// hands are left to code (the zones spin the model, the neck follows the aim, the zones turn and
/// lower the hands), so no clip keys them.
namespace PlayerRig {
/// The animated object the bones hang from.
inline constexpr const char* kModel = "Model";
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kNeck = "Neck";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kUpperArmLeft = "UpperArm.L";
inline constexpr const char* kForeArmLeft = "ForeArm.L";
inline constexpr const char* kUpperArmRight = "UpperArm.R";
inline constexpr const char* kForeArmRight = "ForeArm.R";
inline constexpr const char* kUpperLegLeft = "UpperLeg.L";
inline constexpr const char* kLowerLegLeft = "LowerLeg.L";
inline constexpr const char* kUpperLegRight = "UpperLeg.R";
inline constexpr const char* kLowerLegRight = "LowerLeg.R";
/// The frame the two hands hang in: its x axis points ahead, so a hand at rest aims forward
/// along its right axis and the zones sweep it about its own z axis.
inline constexpr const char* kHands = "Hands";
inline constexpr const char* kAimingHand = "Hand.R";
inline constexpr const char* kSecondHand = "Hand.L";
}  // namespace PlayerRig
