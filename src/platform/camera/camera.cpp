/*
 * Converts points between world, viewport and pixel space for a perspective camera, and finds the
 * world's main camera. Screen variants only scale by the screen size and pass on to the viewport
 * ones, which work from the camera's pose, half height and aspect. The public lens fields can hold
 * anything, so the maths reads them through the InUse methods, which substitute a usable value.
 * Enabling and disabling a camera keeps up the per-world list that Main() searches.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/core/portable_math.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

// The enabled cameras of one world, in the order they were enabled; Main() picks from them.
class EnabledCameras : public WorldSystem {
public:
    explicit EnabledCameras(World&) {}
    std::vector<Ref<Camera>> cameras;
};

constexpr float kDefaultFieldOfView = 60;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 1000;
constexpr float kNearestDepth = 1e-7f;  // keeps a point level with the camera from dividing by zero

}  // namespace

// Appending keeps the list in enabling order, which Main() relies on; a camera that is disabled
// and enabled again goes to the back.
void Camera::OnEnable() { GetWorld().System<EnabledCameras>().cameras.push_back(*this); }

void Camera::OnDisable() {
    std::vector<Ref<Camera>>& cameras = GetWorld().System<EnabledCameras>().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), Ref<Camera>(*this)), cameras.end());
}

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    const EnabledCameras* list = World::Current().FindSystem<EnabledCameras>();
    if (!list) return nullptr;
    for (const Ref<Camera>& ref : list->cameras) {
        Camera* camera = ref.Get();
        // Activity and tag are tested on each call, so a changed tag counts at once without
        // enabling the camera again.
        if (camera && camera->IsActiveAndEnabled() && camera->Owner().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

float Camera::FieldOfViewInUse() const {
    // The clamp keeps the tangent in HalfHeight() finite and above zero, as it is used as a
    // divisor: 179.95 becomes 179.9. NaN fails both comparisons and gets the default.
    if (fieldOfView > 0.0f && fieldOfView < 180.0f) return std::clamp(fieldOfView, 1e-3f, 179.9f);
    if (!warnedFieldOfView_) {
        warnedFieldOfView_ = true;
        Log("Camera on '" + Owner().Name() + "': field of view " + std::to_string(fieldOfView) +
            " is outside (0, 180) degrees; using 60");
    }
    return kDefaultFieldOfView;
}

float Camera::NearInUse() const {
    if (nearClipPlane > 0.0f && std::isfinite(nearClipPlane)) return nearClipPlane;
    if (!warnedNear_) {
        warnedNear_ = true;
        Log("Camera on '" + Owner().Name() + "': near clip plane " + std::to_string(nearClipPlane) +
            " is not a positive distance; using 0.3");
    }
    return kDefaultNear;
}

float Camera::FarInUse() const {
    // Compared with the near distance in use, not the raw field, so a near plane of -1 counts as
    // 0.3 here.
    const float nearZ = NearInUse();
    if (farClipPlane > nearZ && std::isfinite(farClipPlane)) return farClipPlane;
    if (!warnedFar_) {
        warnedFar_ = true;
        Log("Camera on '" + Owner().Name() + "': far clip plane " + std::to_string(farClipPlane) +
            " is not beyond the near one; using " + std::to_string(std::max(kDefaultFar, nearZ * 2)));
    }
    // Stays beyond the near plane even when that is far out: near 800 with far 500 gives 1600,
    // near 0.3 gives 1000.
    return std::max(kDefaultFar, nearZ * 2);
}

// Half the height seen at depth 1: 60 degrees gives tan 30 = 0.577, so 5.77 units above and below
// the axis at depth 10.
float Camera::HalfHeight() const { return Tan(FieldOfViewInUse() * 0.5f * kDeg2Rad); }

// The casts come before the division: 1080 / 1920 is 0.5625, but 0 in integers.
float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }
int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

Vec3 Camera::ScreenToViewportPoint(Vec3 pixel) const {
    return {pixel.x / static_cast<float>(Screen::Width()), pixel.y / static_cast<float>(Screen::Height()), pixel.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const float h = HalfHeight();
    // The view-space direction through the point, at unit depth.
    const Vec3 through{(viewport.x * 2 - 1) * h * Aspect(), (viewport.y * 2 - 1) * h, 1};
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    // The direction has z = 1, so scaling it by the near distance lands on the near plane itself,
    // also at the corners, where the offset is longer than that distance.
    return Ray(t.Position() + rotation * (through * NearInUse()), rotation * through);
}

Ray Camera::ScreenPointToRay(Vec3 pixel) const { return ViewportPointToRay(ScreenToViewportPoint(pixel)); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    const Vec3 view = Inverse(t.Rotation()) * (world - t.Position());
    // Only the divisor is kept away from zero, with its sign, so a point just behind the camera
    // stays behind; the z returned is the true depth.
    const float depth = std::fabs(view.z) < kNearestDepth ? std::copysign(kNearestDepth, view.z) : view.z;
    const float h = HalfHeight();
    return {(view.x / (depth * h * Aspect()) + 1) * 0.5f, (view.y / (depth * h) + 1) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float h = HalfHeight(), depth = viewport.z;
    // Undoes WorldToViewportPoint by multiplying with the depth it divided by; at depth 0 each
    // viewport point gives the camera's own position.
    const Vec3 view{(viewport.x * 2 - 1) * h * Aspect() * depth, (viewport.y * 2 - 1) * h * depth, depth};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 pixel) const { return ViewportToWorldPoint(ScreenToViewportPoint(pixel)); }

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The inverse of the camera's rigid pose; its scale plays no part in what it sees.
    return Mat4::Rotate(Inverse(t.Rotation())) * Mat4::Translate(-t.Position());
}

Mat4 Camera::ProjectionMatrix() const {
    return Mat4::Perspective(FieldOfViewInUse(), Aspect(), NearInUse(), FarInUse());
}

}  // namespace sb
