#pragma once

#include <memory>
#include <vector>

#include "platform/scene/world.h"

namespace sb {

class Body;
class Joint;
class PhysicsWorld;
class Volume;
struct DynamicsState;
struct StepBody;

/// Moves the world's dynamic bodies: integration, contacts with friction, joints. Each fixed step is
/// split into sub-steps of position-based dynamics; contacts and joints move the bodies' points
/// apart or together directly, and velocities follow from how far the bodies went. A pair that moves
/// farther in a sub-step than the two are thick takes its contact from where they first touched on
/// the way, so a small fast body stops on a thin floor instead of passing through it.
class Dynamics : public WorldSystem {
public:
    explicit Dynamics(World& world);
    ~Dynamics() override;

    /// One fixed step of `dt` seconds; volumes are found through `physics`. Writes the poses of the
    /// bodies it moved to their transforms.
    void Step(float dt, PhysicsWorld& physics);

    void Add(Body& body);
    void Remove(Body& body);
    // Joints register themselves while enabled and active.
    void Add(Joint& joint);
    void Remove(Joint& joint);

    /// Every enabled volume (trigger or solid) of the bodies the last Step moved, in no set order.
    /// Valid until the next Step, or until one of them is disabled.
    const std::vector<Volume*>& MovedVolumes() const;

    /// Sub-steps per fixed step (at least 1); more hold joints and stacks stiffer at more cost.
    void SetSubsteps(int substeps);

private:
    // The parts of a step, in order.
    /// Reads kinematic poses, takes in teleports, and decides which sleeping bodies wake.
    void TakePoses(float dt);
    /// A body joined to a waking one wakes too.
    void WakeJoined();
    /// Shapes, mass and velocities of the bodies that move this step.
    void PrepareMoving();
    /// Joint rest poses and which body pairs never touch.
    void PrepareJoints();
    void Solve(float dt);
    /// Poses out (parents before children), and the end of the motion for bodies at rest.
    void WritePoses(float dt);
    /// Groups of bodies joined or touching that have all kept still go to sleep together.
    void FallAsleep();
    /// Shows interpolated bodies between their last two steps at the frame's render point.
    void ShowInterpolated();
    /// The step's records of a joint's two bodies (`connected` null: the world); false when the joint
    /// has nothing to move this step.
    bool JointBodies(const Joint& joint, StepBody*& own, StepBody*& connected);
    /// Notes the pose the body's transform shows now, as written by us.
    static void RememberShown(Body& body);
    /// A sleeping body wakes when something it lay on has gone or moved.
    static bool SupportsChanged(const Body& body);

    World& world_;
    std::unique_ptr<DynamicsState> state_;
};

}  // namespace sb
