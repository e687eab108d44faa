/*
 * Turns the solver's results into what the scene shows. After a step's solve, WritePoses copies
 * each dynamic body's pose and velocity out and counts how long it has kept still; FallAsleep
 * reads those counts to put whole resting groups to sleep. ShowInterpolated places bodies between
 * their last two poses, walking the parents-first `order` that WritePoses left. Both pose writers
 * take a new `pass` number and stamp the bodies they write, and both record the pose shown, which
 * is how a later change from outside is told from their own.
 */
#include <algorithm>

#include "platform/physics/body.h"
#include "platform/physics/dynamics.h"
#include "platform/physics/dynamics_state.h"
#include "platform/physics/solver_tuning.h"
#include "platform/physics/volume.h"

namespace sb {

namespace {

// Follows parents to the root, pointing each visited entry at its grandparent so later walks are
// shorter. In the chain 3, 2, 1, 0, Find(3) links 3 to 1 and returns 0.
int Find(std::vector<int>& island, int i) {
    while (island[i] != i) i = island[i] = island[island[i]];
    return i;
}

void Unite(std::vector<int>& island, int a, int b) {
    a = Find(island, a);
    b = Find(island, b);
    // The lower root wins, so a parent's index is never above its child's and no loop can form.
    if (a != b) island[b > a ? b : a] = b > a ? a : b;
}

}  // namespace

// World and local poses are both kept: a changed world pose with an unchanged local one means that
// an ancestor moved, not the body itself.
void Dynamics::RememberShown(Body& body) {
    Body::StepState& st = body.state_;
    const Transform& t = body.GetTransform();
    st.shownPosition = t.Position();
    st.shownRotation = t.Rotation();
    st.shownLocalPosition = t.LocalPosition();
    st.shownLocalRotation = t.LocalRotation();
}

void Dynamics::WritePoses(float dt) {
    DynamicsState& s = *state_;
    s.order.clear();
    for (int i = 0; i < static_cast<int>(s.step.size()); ++i)
        if (s.step[i].dynamic) s.order.push_back(i);
    // Parents before children: writing a bone moves the bones below it.
    std::sort(s.order.begin(), s.order.end(), [&](int a, int b) {
        // Equal depths fall back to the index, which gives the sort a strict, repeatable order.
        return s.step[a].depth != s.step[b].depth ? s.step[a].depth < s.step[b].depth : a < b;
    });
    ++s.pass;
    for (int i : s.order) {
        StepBody& sb = s.step[i];
        Body& body = *sb.body;
        Body::StepState& st = body.state_;
        const SolverBody& b = sb.solver;
        st.previousPosition = st.position;
        st.previousRotation = st.rotation;
        st.rotation = b.q;
        // The solver tracks the centre of mass, the transform the body's origin. Unturned, with
        // the centre at (0, 1, 0) and x at (0, 5, 0), the origin is (0, 4, 0).
        st.position = b.x - b.q * b.centerOfMass;
        // A body that has barely moved for a while is at rest: the solver's last trembling is dropped.
        // How far it went over the whole step tells, not the velocity of its last sub-step.
        const bool still = SqrLength(b.x - sb.startX) < kStillSpeed * kStillSpeed * dt * dt &&
                           SqrLength(TurnRate(sb.startQ, b.q, dt)) < kStillSpin * kStillSpin;
        // A single step of real motion restarts the count, so settling and sleeping both need
        // unbroken stillness.
        st.stillFor = still ? st.stillFor + dt : 0;
        body.velocity = st.stillFor >= kSettleSeconds ? Vec3{} : b.v;
        body.angularVelocity = st.stillFor >= kSettleSeconds ? Vec3{} : b.w;
        Transform& t = body.GetTransform();
        if (t.Position() != st.position || t.Rotation() != st.rotation) {
            t.SetPosition(st.position);
            t.SetRotation(st.rotation);
            st.writePass = s.pass;
        }
        RememberShown(body);
        for (int k = 0; k < sb.shapeCount; ++k) s.moved.push_back(s.shapes[sb.firstShape + k].volume);
    }
}

void Dynamics::FallAsleep() {
    DynamicsState& s = *state_;
    const int count = static_cast<int>(s.step.size());
    s.island.resize(count);
    for (int i = 0; i < count; ++i) s.island[i] = i;
    // Only dynamic bodies are united. Two crates on one floor stay separate groups, as the floor
    // would otherwise tie together everything resting on it.
    for (const StepJoint& j : s.stepJoints)
        if (j.b >= 0 && s.step[j.a].dynamic && s.step[j.b].dynamic) Unite(s.island, j.a, j.b);
    for (const ShapePair& p : s.pairs) {
        const int a = s.shapes[p.a].body, b = s.shapes[p.b].body;
        if (b >= 0 && s.step[b].dynamic) Unite(s.island, a, b);
    }
    // Flags count only at a group's root: one member that has not been still long enough clears it
    // for all.
    s.islandStill.assign(count, 1);
    for (int i = 0; i < count; ++i)
        if (s.step[i].dynamic && s.step[i].body->state_.stillFor < kSleepSeconds) s.islandStill[Find(s.island, i)] = 0;

    bool any = false;
    for (int i = 0; i < count; ++i) {
        StepBody& sb = s.step[i];
        if (!sb.dynamic || !s.islandStill[Find(s.island, i)]) continue;
        Body::StepState& st = sb.body->state_;
        st.asleep = true;
        st.supportCount = 0;
        st.previousPosition = st.position;
        st.previousRotation = st.rotation;
        sb.body->velocity = sb.body->angularVelocity = {};
        any = true;
    }
    if (!any) return;
    // What each new sleeper lay on or near, so that its going or moving wakes it.
    for (const ShapePair& p : s.pairs) {
        const SolverShape& own = s.shapes[p.a];
        const SolverShape& other = s.shapes[p.b];
        Body::StepState& st = s.step[own.body].body->state_;
        // Dynamic neighbours are passed over, since they share the sleeper's group and fell asleep
        // with it. Left are unmoving volumes and kinematic or already sleeping bodies.
        if (!st.asleep || (other.body >= 0 && s.step[other.body].dynamic)) continue;
        const ObjectId id = other.volume->Id();
        bool known = false;
        // Several shapes of one body can pair with the same volume, which should take only one of
        // the few places.
        for (int k = 0; k < st.supportCount; ++k) known = known || st.supports[k].volume == id;
        // Past the few it can watch, a sleeper trusts the rest to stay (a pile of clutter around it).
        if (!known && st.supportCount < Body::StepState::kMaxSupports)
            st.supports[st.supportCount++] = {id, other.volume->Shape().center};
    }
}

void Dynamics::ShowInterpolated() {
    DynamicsState& s = *state_;
    const float step = world_.Time().FixedDeltaTime();
    // With a step of 0.02 s and progress of 0.005 s, alpha is 0.25: a quarter of the way from the
    // previous pose to the latest. A zero step shows the latest.
    const float alpha = step > 0 ? Clamp01(static_cast<float>(world_.FixedStepProgress() / step)) : 1.0f;
    ++s.pass;
    // The bodies in the order of the last step's writes: parents first.
    for (int i : s.order) {
        Body& body = *s.bodies[i];
        Body::StepState& st = body.state_;
        if (body.isKinematic || !st.hasPose || st.wasKinematic) continue;
        Transform& t = body.GetTransform();
        const Vec3 position = t.Position();
        const Quat rotation = t.Rotation();
        const bool disturbed = position != st.shownPosition || rotation != st.shownRotation;
        if (disturbed) {
            // Moved by us through an ancestor we just wrote, or by code since the step (a teleport).
            bool byUs = t.LocalPosition() == st.shownLocalPosition && t.LocalRotation() == st.shownLocalRotation;
            if (byUs) {
                byUs = false;
                // An unchanged local pose is not enough, as other code may have moved the parent.
                // Some ancestor body must carry this pass's stamp, which parents-first order has
                // set by now.
                for (const Transform* p = t.Parent(); p && !byUs; p = p->Parent())
                    if (const Body* above = p->Owner().GetComponent<Body>()) byUs = above->state_.writePass == s.pass;
            }
            if (!byUs) {
                // A teleport becomes both poses, so nothing blends across the jump. The body is
                // left unstamped, so its move does not pass for ours further down.
                st.position = st.previousPosition = position;
                st.rotation = st.previousRotation = rotation;
                st.asleep = false;
                RememberShown(body);
                continue;
            }
        }
        // A body without interpolation is still rewritten when an ancestor's blended pose dragged
        // it along.
        if (!body.interpolate && !disturbed) continue;
        const bool blend = body.interpolate && !st.asleep;
        t.SetPosition(blend ? LerpUnclamped(st.previousPosition, st.position, alpha) : st.position);
        t.SetRotation(blend ? Quat::SlerpUnclamped(st.previousRotation, st.rotation, alpha) : st.rotation);
        st.writePass = s.pass;
        RememberShown(body);
    }
}

}  // namespace sb
