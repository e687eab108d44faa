#pragma once

// What the dynamics keeps from step to step, and the parts of a step that live in their own files.

#include <cstdint>
#include <vector>

#include "platform/physics/pbd.h"
#include "platform/physics/shape.h"

namespace sb {

class Body;
class Dynamics;
class Joint;
class PhysicsWorld;
class Volume;

/// A shape taking part in this step's contacts.
struct SolverShape {
    int body = -1;  // index among the step's bodies; -1 for a volume that does not move
    Volume* volume = nullptr;
    WorldShape local;  // from the body's centre of mass in its axes; in world space without a body
    bool own = false;  // one of the volumes of a dynamic body being stepped
    bool solid = false;
};

/// Two shapes that may touch during the step: `a` is always a dynamic body's own shape.
struct ShapePair {
    int a = 0, b = 0;
    bool operator==(const ShapePair&) const = default;
};

/// One point of contact in a sub-step, kept for the velocity pass that follows. The offsets are fixed to the bodies (in their own axes from the
/// centre of mass); `rb` is a world point when `b` has no body.
struct ContactPoint {
    int a = 0, b = -1;
    Vec3 ra, rb;
    Vec3 normal;       // from a to b
    float lambda = 0;  // the normal push it got
    float pulled = 0;  // the push that took a quick pair back whole along the normal, on its first point
};

/// A joint whose bodies move this step, with their indices (`b` -1: held to the world).
struct StepJoint {
    const Joint* joint = nullptr;
    int a = 0, b = -1;
};

/// A registered body as this step sees it.
struct StepBody {
    Body* body = nullptr;
    SolverBody solver;
    bool dynamic = false;   // moved by this step (awake and not kinematic)
    bool sleeping = false;  // dynamic but asleep: held still like a kinematic body
    bool restless = false;  // has moved lately: what it comes near wakes up
    bool wakeNext = false;  // asked by a restless body nearby
    bool needed = false;    // takes part in the sub-steps (moving, or touched or held by what moves)
    bool useGravity = false;
    float drag = 0, angularDrag = 0;
    // Kinematic bodies move from start to end during the step; dynamic ones start at start.
    Vec3 startX, endX;
    Quat startQ, endQ;
    // Dynamic bodies: where integration alone put them this sub-step.
    Vec3 predictedX;
    Quat predictedQ;
    int firstShape = 0, shapeCount = 0;
    int depth = 0;  // transform ancestors: parents are written before children
};

struct DynamicsState {
    const Dynamics* owner = nullptr;
    std::vector<Body*> bodies;
    std::vector<Joint*> joints;
    std::vector<StepBody> step;  // by body index, during a step
    std::vector<SolverShape> shapes;
    std::vector<ShapePair> pairs;
    std::vector<ContactPoint> contacts;
    std::vector<StepJoint> stepJoints;
    std::vector<uint64_t> joined;  // body index pairs (low, high) held together by a joint
    std::vector<int> order;        // dynamic bodies, parents first
    std::vector<int> active;       // the bodies of the sub-steps
    std::vector<Volume*> moved;
    std::vector<int> island;  // union-find over the step's bodies, for sleeping together
    std::vector<char> islandStill;
    unsigned pass = 0;
    int substeps = 12;
};

inline constexpr float kFriction = 0.6f;

/// Finds the shape pairs of the step: each solid volume of a dynamic body against what lies along its
/// way. The step's bodies and their own shapes must be in place.
void FindShapePairs(DynamicsState& state, PhysicsWorld& physics, float dt);
/// Marks sleeping bodies that a kinematic body moving this step comes near, to wake next step.
void WakeNearMovingKinematics(DynamicsState& state, PhysicsWorld& physics);
/// Pushes overlapping shapes apart, with static friction (one sub-step of `h` seconds).
void SolveContacts(DynamicsState& state, float h);
/// Dynamic friction and the end of the approach along the normal, for the contacts just solved.
void SolveContactVelocities(DynamicsState& state, float h);
/// Holds a joint's bodies together (`connected` null: the world).
void SolveJoint(const Joint& joint, SolverBody* own, SolverBody* connected, float h);
/// The body's index among the step's bodies, or -1 when it is not registered with this dynamics.
int StepIndex(const DynamicsState& state, const Body& body);
/// Slows the motion of a joint's bodies against each other (the turn between them, and the swing of
/// one about the other), as a limb's own stiffness would.
void DampJoint(const Joint& joint, SolverBody* own, SolverBody* connected, float h);
/// True when a joint holds bodies `i` and `j` together.
bool Joined(const DynamicsState& state, int i, int j);

}  // namespace sb
