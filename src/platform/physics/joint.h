#pragma once

#include <cstdint>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sb {

class Body;
class Dynamics;
struct SolverBody;

/// Holds the body on this object to another body at an anchor, as a bone is held to its parent
/// bone. A ball joint lets the bone swing within a cone and twist about its axis within limits; a
/// hinge turns it about one axis only, within limits. The rest pose (where the angles are zero) is
/// the pose of the two bodies at the first fixed step the joint takes part in. Bodies joined to each
/// other make no contacts with each other, and their motion against each other is damped, so that a
/// limb settles soon after a fall instead of swinging on.
class Joint : public ComponentOf<Joint> {
public:
    enum class Kind : uint8_t { Ball, Hinge };

    Kind kind = Kind::Ball;
    /// The body held to; without one the body is held to the anchor's place in the world.
    Ref<Body> connectedBody;
    /// The point joined, in this object's own space.
    Vec3 anchor;
    /// Ball: the twist axis. Hinge: the hinge axis. In this object's own space.
    Vec3 axis{1, 0, 0};
    /// Ball: how far, in degrees, the twist axis may swing away from its rest direction.
    float swingLimit = 45;
    /// Ball: the twist about the axis; hinge: the turn about it. Degrees from the rest pose.
    float minAngle = -45;
    float maxAngle = 45;

    /// Takes the bodies' poses at the next fixed step as the rest pose again.
    void Rejoin() { rest_.taken = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Dynamics;
    friend void SolveJoint(const Joint& joint, SolverBody* own, SolverBody* connected, float h);
    friend void DampJoint(const Joint& joint, SolverBody* own, SolverBody* connected, float h);
    // The rest pose, in each body's own axes (from its origin). A copy takes its own.
    struct Rest {
        Rest() = default;
        Rest(const Rest&) {}
        Rest& operator=(const Rest&) { return *this; }
        Dynamics* dynamics = nullptr;
        bool taken = false;
        ObjectId connected;               // the body the rest pose was taken with
        Vec3 anchorOwn, anchorConnected;  // the connected one is in world space without a body
        Vec3 axisOwn, axisConnected;
        Vec3 normalOwn, normalConnected;  // at right angles to the axis, for the turn about it
        bool warned = false;              // a setup that holds nothing was logged
    };
    Rest rest_;
};

}  // namespace sb
