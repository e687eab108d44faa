#pragma once

#include "platform/core/geometry.h"
#include "platform/core/mat4.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace sb {

/// A perspective camera looking along its object's forward axis (+z), up along its up axis (+y),
/// over the whole screen. Screen points are pixels with the origin at the bottom left, like the
/// pointer; viewport points run 0 to 1 over the screen. In both, z is the depth along the camera's
/// forward axis in world units (negative behind the camera, where x and y mean nothing).
class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    // Cameras wake before every game component of a scene load, so that Main() already answers in
    // their creation steps, whichever object the scene made first.
    static constexpr int kExecutionOrder = -1000;

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// The first enabled camera (the one enabled earliest) on an active object tagged "MainCamera"
    /// in the current world, or null.
    static Camera* Main();

    /// Screen width / height.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    /// The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(Vec3 pixel) const;
    Ray ViewportPointToRay(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// The world point at depth z along forward, seen at screen point (x, y).
    Vec3 ScreenToWorldPoint(Vec3 pixel) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 pixel) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    /// World to view space (which looks down +z, like the camera's object).
    Mat4 ViewMatrix() const;
    /// View to OpenGL clip space (see Mat4::Perspective).
    Mat4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The lens values in use: out-of-range ones are replaced (and logged once) rather than
    // giving infinite rays or a singular projection.
    float FieldOfViewInUse() const;
    float NearInUse() const;
    float FarInUse() const;
    /// tan of half the vertical view.
    float HalfHeight() const;

    // Each bad value is logged once.
    mutable bool warnedFieldOfView_ = false;
    mutable bool warnedNear_ = false;
    mutable bool warnedFar_ = false;
};

}  // namespace sb
