/*
 * Sets up two objects: the main camera with its brain, and a virtual camera that follows the
 * player. The fitter comes last because it is given both cameras.
 */
#include "content/camera_prefab.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "utility/fixed_horizonal_fov.h"

namespace {
// Behind the runner and above its head, looking a little down at it.
constexpr sb::Vec3 kFollowOffset{0, 2.2f, -5.5f};
// From 2.2 up and 5.5 back the target lies about 22 degrees below level, so a 12 degree tilt keeps
// it some 10 degrees under the middle of the view.
constexpr sb::Vec3 kLookDown{12, 0, 0};
// Measured from top to bottom: at 1080 x 1920, tan(30) x 0.5625 is about 0.325, or 36 degrees
// across. Change it together with kFieldOfViewAcross.
constexpr float kFieldOfView = 60;
// About what the lens shows across on the reference phone (1080 x 1920): taller phones see as much.
constexpr float kFieldOfViewAcross = 36;
}  // namespace

sb::VirtualCamera& BuildCamera(sb::Scene& scene, PlayerController& player) {
    sb::SceneObject& main = scene.CreateObject("Main Camera");
    main.SetTag(sb::Camera::kMainCameraTag);
    auto& camera = main.AddComponent<sb::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.farClipPlane = 300;
    main.AddComponent<sb::CameraBrain>();

    sb::SceneObject& follow = scene.CreateObject("PlayerFollowCamera");
    auto& virtualCamera = follow.AddComponent<sb::VirtualCamera>();
    virtualCamera.followOffset = kFollowOffset;
    virtualCamera.rotationOffset = kLookDown;
    virtualCamera.lens.fieldOfView = kFieldOfView;
    // A missing target is logged, and the cameras are still built and linked.
    if (player.followTarget)
        virtualCamera.follow = player.followTarget;
    else
        sb::Log("camera prefab: the player '" + player.Owner().Name() +
                "' has no followTarget; the camera follows nothing");
    player.cvm = virtualCamera;

    auto& fit = main.AddComponent<Ozmir::Scripts::FixedHorizonalFOV>();
    fit.mainCamera = camera;
    fit.followCamera = virtualCamera;
    fit.fixedHorizontalFOV = kFieldOfViewAcross;
    fit.adjustFOV = true;
    return virtualCamera;
}
