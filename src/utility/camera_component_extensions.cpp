/*
 * Intersects rays with planes, and uses that to turn screen points into world points. The screen
 * version drops the hit flag and returns only the point.
 */
#include "utility/camera_component_extensions.h"

bool CameraComponentExtensions::RayOnPlane(const sb::Ray& ray, const sb::Plane& plane, sb::Vec3& hit) {
    hit = {0, 0, 0};
    const float along = sb::Dot(ray.direction, plane.normal);
    if (along == 0.0f) return false;
    // Solves dot(origin + t * direction, normal) + distance = 0: origin z -10, direction and
    // normal +z, distance 0 give t = 10.
    const float t = (-sb::Dot(ray.origin, plane.normal) - plane.distance) / along;
    // Negated so that a NaN t is refused too.
    if (!(t > 0.0f)) return false;
    hit = ray.origin + ray.direction * t;
    return true;
}

sb::Vec3 CameraComponentExtensions::ScreenPointToWorldRayPosition(const sb::Camera& camera, sb::Vec3 screenPosition,
                                                                  const sb::Plane& plane) {
    sb::Vec3 hit;
    RayOnPlane(camera.ScreenPointToRay(screenPosition), plane, hit);
    return hit;
}
