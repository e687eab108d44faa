#pragma once

#include "platform/camera/camera.h"
#include "platform/core/geometry.h"
#include "platform/core/vec.h"

/// Helpers on cameras.
struct CameraComponentExtensions {
    /// Where the ray from `camera` through a screen point (pixels, origin at the bottom left; z is
    /// ignored) meets `plane`. A ray parallel to the plane, or one that meets it behind the camera,
    /// gives (0, 0, 0), which callers cannot tell from a hit at the world origin.
    static sb::Vec3 ScreenPointToWorldRayPosition(const sb::Camera& camera, sb::Vec3 screenPosition,
                                                  const sb::Plane& plane);
    /// The same for a ray already made; false (and (0, 0, 0)) on no hit.
    static bool RayOnPlane(const sb::Ray& ray, const sb::Plane& plane, sb::Vec3& hit);
};
