// What each kind of tween reads when it starts and writes each frame.
#include <cmath>

#include "platform/scene/transform.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace sb {

namespace {

// Exact at both ends: e = 0 gives a and e = 1 gives b to the bit, so a tween ends on its end value.
float Mix(float a, float b, float e) { return a * (1 - e) + b * e; }
Vec3 Mix(Vec3 a, Vec3 b, float e) { return a * (1 - e) + b * e; }

// Incremental cycles carry on from where the last ended by the same change again.
template <class T>
void Shift(T& from, T& to, int32_t cycle) {
    if (cycle == 0) return;
    // The change is measured before either end moves: from 2 to 5 in cycle 2 gives a change of 6,
    // so that cycle runs from 8 to 11. Callers pass copies of the stored ends, which stay those of
    // cycle 0; shifting the stored ones would add up frame after frame.
    const T change = (to - from) * static_cast<float>(cycle);
    from = from + change;
    to = to + change;
}

// Unchecked cast: the slot's object must be a Transform and still exist. Goto and Finish look the
// target up first and stop the tween once it is gone.
Transform& AsTransform(Object* target) { return *static_cast<Transform*>(target); }

float ReadAxis(TweenKind kind, const Transform& t, int axis) {
    switch (kind) {
        case TweenKind::PositionAxis: return t.Position()[axis];
        case TweenKind::LocalPositionAxis: return t.LocalPosition()[axis];
        default: return t.LocalScale()[axis];
    }
}

// Reads the whole vector, replaces one component and writes it back, so the other two axes keep
// what other tweens or game code last gave them. The default case is ScaleAxis.
void WriteAxis(TweenKind kind, Transform& t, int axis, float value) {
    switch (kind) {
        case TweenKind::PositionAxis: {
            Vec3 p = t.Position();
            p[axis] = value;
            t.SetPosition(p);
            break;
        }
        case TweenKind::LocalPositionAxis: {
            Vec3 p = t.LocalPosition();
            p[axis] = value;
            t.SetLocalPosition(p);
            break;
        }
        default: {
            Vec3 s = t.LocalScale();
            s[axis] = value;
            t.SetLocalScale(s);
            break;
        }
    }
}

Vec3 ReadVector(TweenKind kind, const Transform& t) {
    switch (kind) {
        case TweenKind::Position:
        case TweenKind::Jump: return t.Position();
        case TweenKind::LocalPosition: return t.LocalPosition();
        default: return t.LocalScale();
    }
}

}  // namespace

// The height is an eased climb plus a parabola that is 0 at both ends and peaks at jumpPower when
// u is 0.5. From y 0 to y 2 with power 3, u = 0.5 gives 1.5 + 3 = 4.5, and u = 1 gives exactly 2.
Vec3 JumpArcPoint(Vec3 start, Vec3 end, float jumpPower, float u) {
    const float climb = 1 - (1 - u) * (1 - u);  // OutQuad of u
    return {Mix(start.x, end.x, u), Mix(start.y, end.y, climb) + 4 * jumpPower * u * (1 - u), Mix(start.z, end.z, u)};
}

// Start calls this once, behind kStarted: a second run would add the start to a relative end
// again. For a speed-based tween, Start divides the returned distance by the speed, so the speed
// is in the value's own units per second, degrees for rotations.
float TweenSystem::ReadStart(TweenState& state, TweenExtras& extras, Object* target) {
    const bool relative = state.flags & kRelative;
    switch (state.kind) {
        case TweenKind::Call:
        case TweenKind::Sequence: return 0;
        case TweenKind::Field:
        case TweenKind::Access:
        case TweenKind::PositionAxis:
        case TweenKind::LocalPositionAxis:
        case TweenKind::ScaleAxis: {
            FloatValues& v = state.values.number;
            if (state.kind == TweenKind::Field)
                v.from = *v.field;
            else if (state.kind == TweenKind::Access)
                v.from = extras.get();
            else
                v.from = ReadAxis(state.kind, AsTransform(target), state.axis);
            if (relative) v.to += v.from;
            // Without the absolute value a falling tween would get a negative duration, which
            // Start turns into 0. From 10 to 4 at speed 3 takes 2 seconds.
            return std::fabs(v.to - v.from);
        }
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            VectorValues& v = state.values.vector;
            v.from = ReadVector(state.kind, AsTransform(target));
            if (relative) v.to += v.from;
            return Length(v.to - v.from);
        }
        case TweenKind::Jump: {
            ArcValues& v = state.values.arc;
            v.from = AsTransform(target).Position();
            if (relative) v.to += v.from;
            return Length(v.to - v.from);
        }
        case TweenKind::RotateTo: {
            EulerValues& v = state.values.euler;
            v.start = AsTransform(target).LocalEulerAngles();
            if (relative) {
                // Until now `end` held the requested turn, so it is copied before being
                // overwritten. Start 30 with a relative 90 gives delta 90 and end 120.
                v.delta = v.end;
                v.end = v.start + v.delta;
            } else {
                v.delta = {DeltaAngle(v.start.x, v.end.x), DeltaAngle(v.start.y, v.end.y),
                           DeltaAngle(v.start.z, v.end.z)};
            }
            return Length(v.delta);
        }
        case TweenKind::RotateByParent:
        case TweenKind::RotateByOwn: {
            // `base` and `cycle` belong together: WriteValue composes turns from the cycle
            // recorded here, so both are set at once.
            state.values.turn.base = AsTransform(target).LocalRotation();
            state.cycle = 0;
            return Length(state.values.turn.amount);
        }
    }
    return 0;
}

// Apply passes a cycle other than 0 only for incremental loops, and plain fields come here only
// for those. Values are computed from the stored start, not from what the target holds now, so
// changes made to it between frames are overwritten.
void TweenSystem::WriteValue(TweenState& state, TweenExtras& extras, Object* target, int32_t cycle, float eased) {
    switch (state.kind) {
        case TweenKind::Call:
        case TweenKind::Sequence: return;
        case TweenKind::Field:
        case TweenKind::Access:
        case TweenKind::PositionAxis:
        case TweenKind::LocalPositionAxis:
        case TweenKind::ScaleAxis: {
            float from = state.values.number.from, to = state.values.number.to;
            Shift(from, to, cycle);
            const float value = Mix(from, to, eased);
            if (state.kind == TweenKind::Field)
                *state.values.number.field = value;
            else if (state.kind == TweenKind::Access)
                extras.set(value);
            else
                WriteAxis(state.kind, AsTransform(target), state.axis, value);
            return;
        }
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            Vec3 from = state.values.vector.from, to = state.values.vector.to;
            Shift(from, to, cycle);
            const Vec3 value = Mix(from, to, eased);
            Transform& t = AsTransform(target);
            if (state.kind == TweenKind::Position)
                t.SetPosition(value);
            else if (state.kind == TweenKind::LocalPosition)
                t.SetLocalPosition(value);
            else
                t.SetLocalScale(value);
            return;
        }
        case TweenKind::Jump: {
            Vec3 from = state.values.arc.from, to = state.values.arc.to;
            // Both ends move together, so each hop takes off where the last one landed and keeps
            // its height.
            Shift(from, to, cycle);
            AsTransform(target).SetPosition(JumpArcPoint(from, to, state.values.arc.power, eased));
            return;
        }
        case TweenKind::RotateTo: {
            // Cycles count as whole deltas: start 10, delta 90, cycle 2 and eased 0.5 give 10 + 90
            // * 2.5 = 235 degrees. `end` is used only in cycle 0, because it is not shifted for
            // later ones.
            const EulerValues& v = state.values.euler;
            // The requested end is written as given; on the way each angle moves by its own share.
            const Vec3 euler =
                cycle == 0 && eased == 1 ? v.end : v.start + v.delta * (static_cast<float>(cycle) + eased);
            AsTransform(target).SetLocalRotation(Quat::Euler(euler));
            return;
        }
        case TweenKind::RotateByParent:
        case TweenKind::RotateByOwn: {
            // A reference, unlike the copies above: the advanced base has to last until the next
            // write.
            TurnValues& v = state.values.turn;
            const bool parentSide = state.kind == TweenKind::RotateByParent;
            // Whole cycles are composed one by one, so an incremental spin turns by the amount each time.
            if (state.cycle != cycle) {
                const Quat step = Quat::Euler(v.amount);
                const Quat back = Inverse(step);
                // Going from cycle 0 to 3 applies the step three times, and going back to 1
                // applies its inverse twice. Normalizing after each product keeps rounding errors
                // from building up over a long spin.
                for (; state.cycle < cycle; ++state.cycle)
                    v.base = Normalized(parentSide ? step * v.base : v.base * step);
                for (; state.cycle > cycle; --state.cycle)
                    v.base = Normalized(parentSide ? back * v.base : v.base * back);
            }
            // The partial turn is always applied to the cycle's base, never to the last frame's
            // rotation. At eased 1 it equals a whole step, so a cycle ends where the next one
            // begins, apart from rounding.
            const Quat turn = Quat::Euler(v.amount * eased);
            AsTransform(target).SetLocalRotation(parentSide ? turn * v.base : v.base * turn);
            return;
        }
    }
}

}  // namespace sb
