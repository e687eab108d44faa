// The free functions that make tweens in the current world's tween system.
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace sb {

namespace {

// The two overloads, like those of Text below, let the CheckedEnd template serve both single
// numbers and vectors.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(float v) { return std::to_string(v); }
// Built from the left: GCC 12 warns falsely (-Wrestrict) on a literal put before a temporary string.
std::string Text(Vec3 v) {
    return std::string("(").append(Text(v.x)).append(", ").append(Text(v.y)).append(", ").append(Text(v.z)) + ")";
}

// A duration that is no number of seconds is logged and made 0 (the tween ends at its first update).
float CheckedDuration(const char* what, float seconds) {
    // NaN fails the first comparison and infinity the second test, so both end up as 0, as does
    // -1.
    if (seconds >= 0 && std::isfinite(seconds)) return seconds;
    Log(std::string(what) + " duration " + Text(seconds) + " is not 0 or more seconds; using 0");
    return 0;
}

// End values that are not finite would poison a transform: such a tween is not made.
template <class V>
bool CheckedEnd(const char* what, V end) {
    // The caller must test the result before it makes anything, since this only reports.
    if (Finite(end)) return true;
    Log(std::string(what) + " refused: its end value " + Text(end) + " is not finite");
    return false;
}

// Makes the slot and sets its duration; the caller then fills in the values that belong to the
// kind. A bad duration does not stop the tween from being made, unlike a bad end value, so the
// returned index can be used without a check.
uint32_t MakeOn(TweenKind kind, Object& target, float duration, const char* what) {
    TweenSystem& system = TweenSystem::Current();
    const uint32_t index = system.Make(kind, target.Id());
    system.State(index).duration = CheckedDuration(what, duration);
    return index;
}

Tween VectorTween(TweenKind kind, Transform& transform, Vec3 to, float duration, const char* what) {
    // Checked before a slot is made, so a refusal leaves nothing behind in the system. The empty
    // handle returned lets settings chained onto it do nothing.
    if (!CheckedEnd(what, to)) return {};
    const uint32_t index = MakeOn(kind, transform, duration, what);
    TweenSystem& system = TweenSystem::Current();
    // Only the end is stored now; the start is read when the tween starts, so moving the transform
    // in between changes where it begins.
    system.State(index).values.vector.to = to;
    return system.HandleOf(index);
}

Tween AxisTween(TweenKind kind, Transform& transform, TweenAxis axis, float to, float duration, const char* what) {
    if (!CheckedEnd(what, to)) return {};
    // An enum class can hold a number outside its named values through a cast, so the range is
    // checked before the axis is narrowed to a byte.
    if (axis > TweenAxis::Z) {
        Log(std::string(what) + " refused: axis " + std::to_string(static_cast<int>(axis)) + " is not x, y or z");
        return {};
    }
    const uint32_t index = MakeOn(kind, transform, duration, what);
    TweenSystem& system = TweenSystem::Current();
    TweenState& state = system.State(index);
    state.axis = static_cast<uint8_t>(axis);
    // The field pointer stays null because the kind and the axis already say which part of the
    // transform changes.
    state.values.number = FloatValues{nullptr, 0, to};
    return system.HandleOf(index);
}

}  // namespace

Tween MoveTo(Transform& transform, Vec3 position, float duration) {
    return VectorTween(TweenKind::Position, transform, position, duration, "move");
}

Tween LocalMoveTo(Transform& transform, Vec3 position, float duration) {
    return VectorTween(TweenKind::LocalPosition, transform, position, duration, "local move");
}

Tween MoveAxisTo(Transform& transform, TweenAxis axis, float value, float duration) {
    return AxisTween(TweenKind::PositionAxis, transform, axis, value, duration, "move on one axis");
}

Tween LocalMoveAxisTo(Transform& transform, TweenAxis axis, float value, float duration) {
    return AxisTween(TweenKind::LocalPositionAxis, transform, axis, value, duration, "local move on one axis");
}

Tween ScaleTo(Transform& transform, float uniform, float duration) {
    // The one factor is used for x, y and z, so 2 becomes (2, 2, 2); a factor that is not finite
    // is refused by the vector check.
    return VectorTween(TweenKind::Scale, transform, {uniform, uniform, uniform}, duration, "scale");
}

Tween ScaleTo(Transform& transform, Vec3 scale, float duration) {
    return VectorTween(TweenKind::Scale, transform, scale, duration, "scale");
}

Tween ScaleAxisTo(Transform& transform, TweenAxis axis, float value, float duration) {
    return AxisTween(TweenKind::ScaleAxis, transform, axis, value, duration, "scale on one axis");
}

Tween RotateTo(Transform& transform, Vec3 eulerDegrees, float duration) {
    if (!CheckedEnd("rotate", eulerDegrees)) return {};
    const uint32_t index = MakeOn(TweenKind::RotateTo, transform, duration, "rotate");
    TweenSystem& system = TweenSystem::Current();
    // The target angles go last; the other two members keep their default values here.
    system.State(index).values.euler = EulerValues{{}, {}, eulerDegrees};
    return system.HandleOf(index);
}

Tween RotateBy(Transform& transform, Vec3 eulerDegrees, float duration, RotateAbout about) {
    if (!CheckedEnd("rotate by", eulerDegrees)) return {};
    // Any value other than OwnAxes is taken as turning about the parent's axes.
    const TweenKind kind = about == RotateAbout::OwnAxes ? TweenKind::RotateByOwn : TweenKind::RotateByParent;
    const uint32_t index = MakeOn(kind, transform, duration, "rotate by");
    TweenSystem& system = TweenSystem::Current();
    // The amount is kept in degrees because a quaternion cannot tell a turn of 360 from no turn at
    // all.
    system.State(index).values.turn = TurnValues{Quat::Identity(), eulerDegrees};
    return system.HandleOf(index);
}

Tween JumpTo(Transform& transform, Vec3 end, float jumpPower, float duration) {
    // Both values are checked before the slot is made. A bad end stops the test there, so only the
    // first problem is logged.
    if (!CheckedEnd("jump", end) || !CheckedEnd("jump power", jumpPower)) return {};
    const uint32_t index = MakeOn(TweenKind::Jump, transform, duration, "jump");
    TweenSystem& system = TweenSystem::Current();
    system.State(index).values.arc = ArcValues{{}, end, jumpPower};
    return system.HandleOf(index);
}

Tween TweenFloat(Object& target, float& field, float to, float duration) {
    if (!CheckedEnd("float tween", to)) return {};
    const uint32_t index = MakeOn(TweenKind::Field, target, duration, "float tween");
    TweenSystem& system = TweenSystem::Current();
    // Stores the address of the field, not a copy, so the field must outlive the tween. Pass the
    // object that holds the field as the target: destroying the target is what kills the tween.
    system.State(index).values.number = FloatValues{&field, 0, to};
    return system.HandleOf(index);
}

Tween TweenFloat(Object& target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // Calling an empty std::function throws, so both are required up front rather than failing in
    // the middle of an update.
    if (!get || !set) {
        Log("float tween refused: it needs both a getter and a setter");
        return {};
    }
    if (!CheckedEnd("float tween", to)) return {};
    const uint32_t index = MakeOn(TweenKind::Access, target, duration, "float tween");
    TweenSystem& system = TweenSystem::Current();
    // There is no field address for this kind; the value goes through the two functions stored
    // below.
    system.State(index).values.number = FloatValues{nullptr, 0, to};
    TweenExtras& extras = system.Extras(index);
    // Whatever the two functions capture must stay valid while the tween is active; only the
    // target's lifetime is tied to it.
    extras.get = std::move(get);
    extras.set = std::move(set);
    return system.HandleOf(index);
}

Tween DelayedCall(float delay, std::function<void()> call) {
    TweenSystem& system = TweenSystem::Current();
    // Made with an empty id, so the call belongs to no object until SetTarget or SetOwner names
    // one.
    const uint32_t index = system.Make(TweenKind::Call, ObjectId{});
    // The wait is stored as the delay, not the duration. It goes through the same check, so a
    // negative or non-finite wait becomes 0.
    system.State(index).delay = CheckedDuration("delayed call", delay);
    system.Extras(index).action = std::move(call);
    return system.HandleOf(index);
}

Sequence NewSequence() {
    TweenSystem& system = TweenSystem::Current();
    // A new sequence has no object either. SequenceOf is used instead of HandleOf so that the
    // result has the type that offers the step methods.
    return system.SequenceOf(system.Make(TweenKind::Sequence, ObjectId{}));
}

int KillTweens(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    // Find may give null, unlike Current, which the makers use; without a system there is nothing
    // to kill and the count is 0.
    return system ? system->KillByTarget(target.Id(), complete) : 0;
}

int KillAllTweens(bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillAll(complete) : 0;
}

bool IsTweening(const Object& target) {
    TweenSystem* system = TweenSystem::Find();
    // The null test comes first, so without a system the answer is simply false.
    return system && system->IsTweening(target.Id());
}

}  // namespace sb
