/*
 * Advances a set of bodies and joints through time by position corrections: each step is cut into
 * sub-steps that predict where dynamic bodies go, correct those positions against joints and
 * contacts, and turn the corrections back into velocities. Step runs the stages in a fixed order,
 * since later ones read what earlier ones leave in the shared DynamicsState. Its step entries run
 * parallel to its bodies, so the index stored in a body addresses both lists, and joints, shape
 * pairs and contacts refer to bodies by that index. Poses come in from the transforms at the start
 * and go back out after solving.
 */
#include "platform/physics/dynamics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/body_volumes.h"
#include "platform/physics/collide_pairs.h"
#include "platform/physics/dynamics_state.h"
#include "platform/physics/joint.h"
#include "platform/physics/mass.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/solver_tuning.h"
#include "platform/physics/volume.h"

namespace sb {

namespace {

// FindShapePairs repeats this 9.81 when it widens a shape's bounds for the fall of one step, so
// the two must change together.
constexpr Vec3 kGravity{0, -9.81f, 0};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Counts the ancestors by walking up the parents: a root gives 0, its grandchild 2.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

Vec3 ClampSpin(Vec3 w) { return ClampLength(w, kMaxAngularSpeed); }

}  // namespace

// Dividing by the largest component first keeps the squares in Length from overflowing. With v =
// (3e20, 4e20, 0) and most = 100, scaled is (0.75, 1, 0) with length 1.25, and the result is
// scaled * 80 = (60, 80, 0), though 4e20 squared does not fit in a float.
Vec3 HeldTo(Vec3 v, float most) {
    const float largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
    // A zero vector goes back unchanged, as it has no direction and would divide by zero below.
    if (!(largest > 0)) return v;
    const Vec3 scaled = v / largest;
    const float length = Length(scaled);
    if (largest * length <= most) return v;
    return scaled * (most / length);
}

// Takes the angular velocity from twice the vector part of the turn between the poses, which is
// close to axis times angle for small turns only: 0.1 rad in 0.01 s gives about 9.996 rad/s
// instead of 10, but a half turn gives 2 / seconds, not pi / seconds.
Vec3 TurnRate(Quat from, Quat to, float seconds) {
    Quat dq = to * from.Conjugate();
    // A quaternion and its negation are the same rotation; the one with w >= 0 describes the
    // shorter way round.
    if (dq.w < 0) dq = {-dq.x, -dq.y, -dq.z, -dq.w};
    return Vec3{dq.x, dq.y, dq.z} * (2.0f / seconds);
}

// Tells TakePoses whether a sleeper has lost what it lay on. Supports are looked up by id rather
// than held by pointer, so one that can't be found counts as changed, as does one switched off or
// with its centre moved at all. A body with no recorded supports gives false.
bool Dynamics::SupportsChanged(const Body& body) {
    const Body::StepState& st = body.state_;
    for (int k = 0; k < st.supportCount; ++k) {
        const auto* v = static_cast<const Volume*>(Object::Find(st.supports[k].volume));
        if (!v || !v->IsActiveAndEnabled() || v->Shape().center != st.supports[k].center) return true;
    }
    return false;
}

// Gives -1 for a body that belongs to no Dynamics or to another one, so callers must test the sign
// before they index step.
int StepIndex(const DynamicsState& state, const Body& body) {
    return body.state_.dynamics == state.owner ? body.state_.index : -1;
}

Dynamics::Dynamics(World& world) : world_(world), state_(std::make_unique<DynamicsState>()) {
    state_->owner = this;
    world.AddStageHook(FrameStage::Render, [this] { ShowInterpolated(); });
}

// Bodies and joints point back here; clearing those pointers keeps them from reaching a Dynamics
// that is gone.
Dynamics::~Dynamics() {
    for (Body* body : state_->bodies) body->state_.dynamics = nullptr;
    for (Joint* joint : state_->joints) joint->rest_.dynamics = nullptr;
}

// Adding twice does nothing. The index must equal the body's place in the list, and hasPose =
// false makes TakePoses start the body from its transform rather than from a pose kept from
// before.
void Dynamics::Add(Body& body) {
    if (body.state_.dynamics == this) return;
    body.state_.dynamics = this;
    body.state_.index = static_cast<int>(state_->bodies.size());
    body.state_.hasPose = false;
    body.state_.asleep = false;
    body.state_.stillFor = 0;
    state_->bodies.push_back(&body);
}

void Dynamics::Remove(Body& body) {
    if (body.state_.dynamics != this) return;
    auto& bodies = state_->bodies;
    const int gone = body.state_.index;
    bodies.erase(bodies.begin() + gone);
    // The erase moved the later bodies down by one place, so their stored indices must follow.
    for (size_t i = gone; i < bodies.size(); ++i) bodies[i]->state_.index = static_cast<int>(i);
    // The last step's write order names bodies by index: drop this one and renumber the rest.
    auto& order = state_->order;
    // With order {2, 0, 1}, removing body 0 leaves {2, 1}, which the loop below renumbers to {1,
    // 0}.
    order.erase(std::remove(order.begin(), order.end(), gone), order.end());
    for (int& i : order)
        if (i > gone) --i;
    body.state_.dynamics = nullptr;
    body.state_.index = -1;
    state_->moved.clear();  // its volumes may be going too
}

void Dynamics::Add(Joint& joint) {
    if (joint.rest_.dynamics == this) return;
    joint.rest_.dynamics = this;
    state_->joints.push_back(&joint);
}

// The check on dynamics ensures the joint is in the list, so the find can't hand end() to erase.
// The rest pose is left as it is, so a joint added again keeps it.
void Dynamics::Remove(Joint& joint) {
    if (joint.rest_.dynamics != this) return;
    auto& joints = state_->joints;
    joints.erase(std::find(joints.begin(), joints.end(), &joint));
    joint.rest_.dynamics = nullptr;
}

const std::vector<Volume*>& Dynamics::MovedVolumes() const { return state_->moved; }

void Dynamics::SetSubsteps(int substeps) {
    // Solve divides by this count, so it must be at least 1.
    if (substeps < 1) {
        Log("Dynamics: " + std::to_string(substeps) + " sub-steps asked for; using 1");
        substeps = 1;
    }
    state_->substeps = substeps;
}

void Dynamics::Step(float dt, PhysicsWorld& physics) {
    DynamicsState& s = *state_;
    // Cleared before the test of dt, so a step of zero length leaves no volumes reported from the
    // step before.
    s.moved.clear();
    if (!(dt > 0)) return;
    TakePoses(dt);
    // Must come before PrepareMoving: a sleeper woken here becomes dynamic and needs its shapes
    // and mass gathered there.
    WakeJoined();
    PrepareMoving();
    // Reads the solver poses PrepareMoving sets, and fills the joined list FindShapePairs consults
    // to leave joined bodies out.
    PrepareJoints();
    FindShapePairs(s, physics, dt);
    bool sleepers = false;
    for (const StepBody& sb : s.step) sleepers = sleepers || sb.sleeping;
    if (sleepers) WakeNearMovingKinematics(s, physics);
    // The flag is read by TakePoses, so a sleeper touched now stays held through this step and
    // moves from the next one.
    for (StepBody& sb : s.step)
        if (sb.wakeNext) sb.body->state_.wake = true;
    Solve(dt);
    WritePoses(dt);
    FallAsleep();
}

// Puts each body in one of four states for the step: left alone (pose not finite), kinematic,
// sleeping or dynamic. Only the last gets dynamic = true, which the later stages go by.
void Dynamics::TakePoses(float dt) {
    DynamicsState& s = *state_;
    const int count = static_cast<int>(s.bodies.size());
    s.step.resize(count);
    for (int i = 0; i < count; ++i) {
        Body& body = *s.bodies[i];
        Body::StepState& st = body.state_;
        StepBody& sb = s.step[i];
        sb = StepBody{};
        sb.body = &body;
        const Transform& t = body.GetTransform();
        const Vec3 position = t.Position();
        const Quat rotation = t.Rotation();
        sb.endX = sb.startX = position;
        sb.endQ = sb.startQ = rotation;
        if (!Finite(position) || !Finite(rotation)) {
            if (!st.warnedPose)
                Log("Body on '" + body.Owner().Name() + "': its transform is not finite; the body is left alone");
            st.warnedPose = true;
            // Default poses stand in for the bad values, so they can't spread through the solver;
            // the body's stored state is otherwise untouched.
            sb.endX = sb.startX = {};
            sb.endQ = sb.startQ = {};
            continue;
        }
        if (body.isKinematic) {
            // Kinematic bodies are where their transforms are, moving there through the step.
            if (st.hasPose && st.wasKinematic) {
                // Starts from the pose of the last step, so the transform's change becomes motion.
                // A body that is new or was dynamic until now keeps start equal to end and so has
                // no velocity.
                sb.startX = st.position;
                sb.startQ = st.rotation;
            }
            sb.solver.x = sb.startX;
            sb.solver.q = sb.startQ;
            // Contacts see this as the surface's speed: 0.1 m in a step of 0.02 s carries what
            // lies on it at up to 5 m/s through friction.
            sb.solver.v = (sb.endX - sb.startX) / dt;
            sb.solver.w = TurnRate(sb.startQ, sb.endQ, dt);
            st.position = st.previousPosition = position;
            st.rotation = st.previousRotation = rotation;
            st.hasPose = st.wasKinematic = true;
            st.stillFor = 0;
            st.asleep = false;
            continue;
        }
        // A dynamic body whose transform was moved since we last wrote it (by code, a tween, or a
        // moving parent) starts from there.
        const bool teleported =
            !st.hasPose || st.wasKinematic || position != st.shownPosition || rotation != st.shownRotation;
        // Setting the previous pose too leaves no travel between the old place and the new. The
        // velocity is kept.
        if (teleported) {
            st.position = st.previousPosition = position;
            st.rotation = st.previousRotation = rotation;
            st.stillFor = 0;
        }
        st.hasPose = true;
        st.wasKinematic = false;
        if (st.asleep) {
            // A sleeper given a velocity from outside wakes to use it.
            const bool pushed = body.velocity != Vec3{} || body.angularVelocity != Vec3{};
            if (!st.wake && !teleported && !pushed && !SupportsChanged(body)) {
                // Held where it lies, as still as a kinematic body, until something wakes it.
                sb.sleeping = true;
                sb.endX = sb.startX = st.position;
                sb.endQ = sb.startQ = st.rotation;
                sb.solver.x = st.position;
                sb.solver.q = st.rotation;
                continue;
            }
            st.asleep = false;
            st.stillFor = 0;
        }
        st.wake = false;
        sb.dynamic = true;
        // Only a restless body wakes the sleepers it touches (see Visit), so a body that has been
        // still long enough doesn't keep its neighbours awake.
        sb.restless = st.stillFor < kSettleSeconds;
    }
}

void Dynamics::WakeJoined() {
    DynamicsState& s = *state_;
    // Each round wakes one more link of a chain; a figure is a few links deep.
    for (bool woke = true; woke;) {
        // The loop ends because each further round needs a sleeper turned dynamic, and none is
        // turned back. With A awake and the joints listed as B-C, A-B, the first round wakes B,
        // the second C, and the third finds nothing.
        woke = false;
        for (Joint* joint : s.joints) {
            Body* own = joint->Owner().GetComponent<Body>();
            Body* other = joint->connectedBody.Get();
            const int i = own ? StepIndex(s, *own) : -1, j = other ? StepIndex(s, *other) : -1;
            if (i < 0 || j < 0) continue;
            StepBody& a = s.step[i];
            StepBody& b = s.step[j];
            // A sleeper wakes only for a dynamic partner; a kinematic one does not wake it here.
            StepBody* sleeper = a.sleeping && b.dynamic ? &a : (b.sleeping && a.dynamic ? &b : nullptr);
            if (!sleeper) continue;
            sleeper->sleeping = false;
            sleeper->dynamic = true;
            sleeper->restless = true;
            sleeper->body->state_.asleep = false;
            sleeper->body->state_.stillFor = 0;
            woke = true;
        }
    }
}

void Dynamics::PrepareMoving() {
    DynamicsState& s = *state_;
    s.shapes.clear();
    for (int i = 0; i < static_cast<int>(s.step.size()); ++i) {
        StepBody& sb = s.step[i];
        if (!sb.dynamic) continue;
        Body& body = *sb.body;
        Body::StepState& st = body.state_;
        sb.depth = Depth(body.GetTransform());
        sb.useGravity = body.useGravity;
        sb.drag = body.UsableDrag(body.drag, "drag");
        sb.angularDrag = body.UsableDrag(body.angularDrag, "angular drag");

        // The body's own shapes, first from its transform's origin, then from its centre of mass.
        const Transform& t = body.GetTransform();
        // This must be the transform's pose, which ComputeShape's result is taken relative to, and
        // not the stored st.position, which the transform need not match.
        const Vec3 position = t.Position();
        const Quat rotation = t.Rotation();
        MassBuilder mass;
        // A body's shapes lie in one unbroken run, which Visit searches by firstShape and
        // shapeCount.
        sb.firstShape = static_cast<int>(s.shapes.size());
        ForEachOwnVolume(body, [&](Volume& v) {
            SolverShape shape;
            shape.body = i;
            shape.volume = &v;
            shape.local = ShapeToLocal(v.ComputeShape(), position, rotation);
            shape.own = true;
            // A trigger still adds to the mass below, but FindShapePairs passes over it.
            shape.solid = !v.isTrigger;
            mass.Add(shape.local);
            s.shapes.push_back(shape);
        });
        sb.shapeCount = static_cast<int>(s.shapes.size()) - sb.firstShape;
        const MassProperties m = mass.Finish(body.UsableMass());
        for (int k = 0; k < sb.shapeCount; ++k) s.shapes[sb.firstShape + k].local.center -= m.centerOfMass;

        SolverBody& b = sb.solver;
        b.inverseMass = m.inverseMass;
        b.inverseInertia = m.inverseInertia;
        b.centerOfMass = m.centerOfMass;
        b.q = st.rotation;
        // The solver's x is the centre of mass, not the transform's origin: an unturned body at
        // (2, 0, 0) with its centre at (0, 1, 0) is solved at (2, 1, 0). That is why the shapes
        // were shifted by the same offset above.
        b.x = st.position + st.rotation * m.centerOfMass;
        if (!Finite(body.velocity) || !Finite(body.angularVelocity)) {
            Log("Body on '" + body.Owner().Name() + "': its velocity is not finite; stopped");
            body.velocity = body.angularVelocity = {};
        }
        // A finite velocity may square to infinity; the test still holds then, and HeldTo can
        // scale it down.
        if (SqrLength(body.velocity) > kMaxSpeed * kMaxSpeed) {
            body.velocity = HeldTo(body.velocity, kMaxSpeed);
            body.WarnSpeed();
        }
        b.v = body.velocity;
        b.w = ClampSpin(body.angularVelocity);
        sb.startX = b.x;
        sb.startQ = b.q;
    }
}

void Dynamics::PrepareJoints() {
    DynamicsState& s = *state_;
    s.joined.clear();
    s.stepJoints.clear();
    for (Joint* joint : s.joints) {
        Body* own = joint->Owner().GetComponent<Body>();
        Body* other = joint->connectedBody.Get();
        Joint::Rest& rest = joint->rest_;
        if (!own || own == other) {
            if (!rest.warned)
                Log("Joint on '" + joint->Owner().Name() + "': " +
                    (own ? "it is joined to its own body" : "there is no body on its object") + "; it holds nothing");
            rest.warned = true;
            continue;
        }
        const int i = StepIndex(s, *own), j = other ? StepIndex(s, *other) : -1;
        // Both ends must belong to this Dynamics, or there is no step entry to solve against.
        if (i < 0 || (other && j < 0)) continue;
        // The rest pose: where the bodies are the first time the joint takes part.
        if (!rest.taken || rest.connected != (other ? other->Id() : ObjectId{})) {
            const StepBody& ob = s.step[i];
            const Quat ownQ = ob.dynamic ? ob.solver.q : ob.endQ;
            // Goes back from the centre of mass to the body's origin, since anchors are kept
            // relative to the origin.
            const Vec3 ownX = ob.dynamic ? ob.solver.x - ownQ * ob.solver.centerOfMass : ob.endX;
            const Transform& t = own->GetTransform();
            const Vec3 worldAnchor =
                ownX + ownQ * (t.Rotation().Conjugate() * (t.TransformPoint(joint->anchor) - t.Position()));
            // The anchor was measured against the transform as it stands and then carried to the
            // solver's pose, so a transform placed elsewhere does not shift it.
            rest.anchorOwn = ownQ.Conjugate() * (worldAnchor - ownX);
            Vec3 axis = Normalized(joint->axis);
            if (axis == Vec3::Zero()) {
                Log("Joint on '" + joint->Owner().Name() + "': its axis is not a direction; using the x axis");
                axis = Vec3::Right();
            }
            rest.axisOwn = axis;
            // AnyPerpendicular must not get a zero vector, which the fallback above rules out.
            rest.normalOwn = AnyPerpendicular(axis);
            if (other) {
                const StepBody& cb = s.step[j];
                const Quat q = cb.dynamic ? cb.solver.q : cb.endQ;
                const Vec3 x = cb.dynamic ? cb.solver.x - q * cb.solver.centerOfMass : cb.endX;
                // The same world anchor and axes, seen from the other body, so the joint begins
                // with no error to correct.
                rest.anchorConnected = q.Conjugate() * (worldAnchor - x);
                rest.axisConnected = q.Conjugate() * (ownQ * rest.axisOwn);
                rest.normalConnected = q.Conjugate() * (ownQ * rest.normalOwn);
            } else {
                // With no other body the world takes its place, and the anchor and axes stay in
                // world space.
                rest.anchorConnected = worldAnchor;
                rest.axisConnected = ownQ * rest.axisOwn;
                rest.normalConnected = ownQ * rest.normalOwn;
            }
            rest.connected = other ? other->Id() : ObjectId{};
            rest.taken = true;
        }
        // Joined bodies never touch each other.
        if (j >= 0) s.joined.push_back(i < j ? (uint64_t(i) << 32 | uint32_t(j)) : (uint64_t(j) << 32 | uint32_t(i)));
        StepBody* a = nullptr;
        StepBody* b = nullptr;
        // A joint with no dynamic end is left out of the solving, though its pair stays in the
        // joined list.
        if (JointBodies(*joint, a, b)) s.stepJoints.push_back({joint, i, j});
    }
    // Joined searches this list by halves, so it must be sorted. It builds the same key, lower
    // index in the upper half: bodies 5 and 3 give 3 << 32 | 5 either way round.
    std::sort(s.joined.begin(), s.joined.end());
}

// Fails if the rest pose has not been taken, an end is not in this Dynamics, or neither end is
// dynamic. A null connected with a true result means the joint hangs from the world.
bool Dynamics::JointBodies(const Joint& joint, StepBody*& own, StepBody*& connected) {
    if (!joint.rest_.taken) return false;
    Body* a = joint.Owner().GetComponent<Body>();
    Body* b = joint.connectedBody.Get();
    const int i = a ? StepIndex(*state_, *a) : -1, j = b ? StepIndex(*state_, *b) : -1;
    if (i < 0 || (b && j < 0)) return false;
    own = &state_->step[i];
    connected = b ? &state_->step[j] : nullptr;
    return own->dynamic || (connected && connected->dynamic);
}

void Dynamics::Solve(float dt) {
    DynamicsState& s = *state_;
    // Only the moving bodies and what they touch or hang from take part in the sub-steps: a scene of
    // animated kinematic bones costs nothing here while nothing dynamic is near.
    s.active.clear();
    for (StepBody& sb : s.step) sb.needed = sb.dynamic;
    // Only the second shape needs a look: the first belongs to a dynamic body, already marked. A
    // body of -1 is fixed scenery with nothing to move.
    for (const ShapePair& p : s.pairs)
        if (s.shapes[p.b].body >= 0) s.step[s.shapes[p.b].body].needed = true;
    for (const StepJoint& j : s.stepJoints) {
        s.step[j.a].needed = true;
        if (j.b >= 0) s.step[j.b].needed = true;
    }
    for (int i = 0; i < static_cast<int>(s.step.size()); ++i)
        if (s.step[i].needed) s.active.push_back(i);
    if (s.active.empty()) return;

    const int substeps = s.substeps;
    const float h = dt / static_cast<float>(substeps);
    for (int sub = 0; sub < substeps; ++sub) {
        // Kinematic bodies reach their end pose exactly at the last sub-step: with 4 of them,
        // along is 0.25, 0.5, 0.75 and 1.
        const float along = static_cast<float>(sub + 1) / static_cast<float>(substeps);
        for (int i : s.active) {
            StepBody& sb = s.step[i];
            SolverBody& b = sb.solver;
            // SolveContacts measures sliding, and whether a pair moved too far to test at its end
            // pose alone, from this pose.
            b.previousX = b.x;
            b.previousQ = b.q;
            if (!sb.dynamic) {
                b.x = LerpUnclamped(sb.startX, sb.endX, along);
                b.q = Quat::SlerpUnclamped(sb.startQ, sb.endQ, along);
                continue;
            }
            if (sb.useGravity) b.v += kGravity * h;
            // The floor of 0 keeps strong drag from reversing the motion: drag 300 with h = 0.005
            // would give a factor of -0.5.
            if (sb.drag > 0) b.v *= std::fmax(0.0f, 1 - sb.drag * h);
            if (sb.angularDrag > 0) b.w *= std::fmax(0.0f, 1 - sb.angularDrag * h);
            b.x += b.v * h;
            b.Rotate(b.w * h);
            b.UpdateWorldInertia();
            sb.predictedX = b.x;
            sb.predictedQ = b.q;
        }
        // Joints first, contacts last: what is left over after a sub-step is a joint stretched by a
        // hair, never a limb through the floor.
        for (const StepJoint& j : s.stepJoints)
            SolveJoint(*j.joint, &s.step[j.a].solver, j.b >= 0 ? &s.step[j.b].solver : nullptr, h);
        SolveContacts(s, h);
        for (int i : s.active) {
            StepBody& sb = s.step[i];
            if (!sb.dynamic) continue;
            // Only what the contacts and joints moved changes the velocity: a free body keeps its
            // own exactly, however far from the origin it flies.
            SolverBody& b = sb.solver;
            // A correction becomes velocity: a body pushed up by 0.01 m in a sub-step of 0.005 s
            // gains 2 m/s.
            if (b.x != sb.predictedX) b.v += (b.x - sb.predictedX) / h;
            if (b.q != sb.predictedQ) b.w = ClampSpin(b.w + TurnRate(sb.predictedQ, b.q, h));
        }
        // Works on the velocities just updated, and removes the speed along the normal that the
        // push-out added.
        SolveContactVelocities(s, h);
        for (const StepJoint& j : s.stepJoints)
            DampJoint(*j.joint, &s.step[j.a].solver, j.b >= 0 ? &s.step[j.b].solver : nullptr, h);
    }
}

}  // namespace sb
