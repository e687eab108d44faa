#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace sb {

/// What a virtual camera hands to the real one besides its pose.
struct Lens {
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
};

/// A follow camera: where the real camera should be, relative to a followed transform. A brain on
/// the real camera (CameraBrain) moves it there each frame while this is the live virtual camera.
///
/// Rotation rule: with bindToFollowRotation (the default) the offset is in the followed transform's
/// rotated frame and the camera takes that transform's rotation times rotationOffset. A runner's
/// root turns along its curved path, so the camera stays behind it and looks where it runs; without
/// the binding the offset is in world axes and the rotation is rotationOffset alone.
///
/// Nothing here reads or resets the lens: a value written before this component's own start (the
/// level's boss widening) stays.
class VirtualCamera : public ComponentOf<VirtualCamera> {
public:
    /// The followed transform; may be switched at any time, and the camera glides to the new place
    /// (damping 0 jumps). With none, the camera holds where it is while this one is live.
    Ref<Transform> follow;
    /// The camera's position relative to the followed transform (its scale plays no part).
    Vec3 followOffset{0, 2, -6};
    /// Euler degrees (z, then x, then y) applied after the followed rotation; x > 0 looks down.
    Vec3 rotationOffset{10, 0, 0};
    bool bindToFollowRotation = true;
    /// Seconds of game time to close 99% of a gap in position / rotation; 0 is rigid.
    float positionDamping = 0.3f;
    float rotationDamping = 0.3f;
    /// The enabled virtual camera of highest priority is live; of equals, the last one enabled.
    int priority = 10;
    Lens lens;

    /// The pose this camera asks for now; false when it follows nothing.
    bool DesiredPose(Vec3& position, Quat& rotation) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sb
