// The camera helpers: the field-of-view fit and the follow rig, the steps that come after the
// frame's movement and the camera's, the shake's run-down, and the screen point on a plane.
#include <cmath>

#include "level/game_run.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/screen.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/transform.h"
#include "utility/bg_scroller.h"
#include "utility/camera_component_extensions.h"
#include "utility/camera_facing_billboard.h"
#include "utility/camera_shake.h"
#include "utility/fixed_horizonal_fov.h"
#include "utility/set_fixed_world_pos.h"
#include "utility_fixture.h"

namespace {

// Moves a transform in the last late update of the frame, as the latest of the game's own steps.
struct LateMover : sb::ComponentOf<LateMover> {
    static constexpr int kExecutionOrder = 1000;
    sb::Ref<sb::Transform> target;
    sb::Vec3 position;
    sb::Vec3 euler;
    // Writes the same pose in every frame, so the target returns to it even if something else
    // moved it in between.
    void OnLateUpdate() override {
        target->SetPosition(position);
        target->SetEulerAngles(euler);
    }
};

// The camera is made by the member initialisers, before any test body runs. `cameraObject` must
// stay ahead of `camera`, which is looked up on it.
struct CameraHelpersTest : UtilityTest {
    sb::SceneObject& cameraObject = MakeCamera();
    sb::Camera& camera = *cameraObject.GetComponent<sb::Camera>();

    sb::SceneObject& MakeCamera() {
        sb::SceneObject& o = Make("Main Camera");
        o.SetTag(sb::Camera::kMainCameraTag);
        o.AddComponent<sb::Camera>();
        o.AddComponent<sb::CameraBrain>();
        return o;
    }
    // A follow camera that holds the real one rigidly on `followed`.
    sb::VirtualCamera& MakeFollowCamera(sb::Transform& followed, float lens) {
        sb::SceneObject& o = Make("follow");
        // The object is inactive while its fields are set, so the component first becomes active
        // with the follow target and lens already in place.
        o.SetActive(false);
        auto& follow = o.AddComponent<sb::VirtualCamera>();
        follow.follow = followed;
        follow.followOffset = {0, 0, 0};
        follow.rotationOffset = {0, 0, 0};
        // Without damping the rig reaches its target within one frame, so the tests can compare
        // exact places instead of waiting for it to settle.
        follow.positionDamping = follow.rotationDamping = 0;
        follow.lens.fieldOfView = lens;
        o.SetActive(true);
        return follow;
    }
};

}  // namespace

TEST_F(CameraHelpersTest, TheFieldOfViewFitKeepsTheViewAcrossOnTallScreensAndSurvivesTheRigsFirstFrame) {
    struct Case {
        int width, height;
        float cameraFov, lensFov;  // the lens may be widened beyond the camera's, as on boss levels
        float expected;            // the camera's after the rig's first frame
    };
    // On tall screens the angle across is kept: for 60 degrees on 1080 by 1920, twice the
    // arctangent of tan 30 times 1920 / 1080 is 91.49. A lens wider than the camera keeps its
    // lead, so 67 against 60 gives 91.49 + 7 = 98.49. At 1536 by 2048 a view of 40 stays, one of
    // 30 becomes 32, and the lens of 67 keeps its lead of 27 over 40.
    const Case cases[] = {
        {1080, 1920, 60, 60, 91.49f}, {1080, 2340, 60, 60, 102.72f}, {1000, 1400, 60, 60, 77.90f},
        {1536, 2048, 40, 40, 40},     {1536, 2048, 30, 30, 32},      {1080, 1920, 60, 67, 98.49f},
        {1536, 2048, 40, 67, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", lens " << c.lensFov);
        sb::Screen::SetSize(c.width, c.height);
        camera.fieldOfView = c.cameraFov;
        sb::SceneObject& target = Make("target");
        sb::VirtualCamera& follow = MakeFollowCamera(target.GetTransform(), c.lensFov);
        sb::SceneObject& fit = Make("fit");
        fit.SetActive(false);
        auto& fov = fit.AddComponent<Ozmir::Scripts::FixedHorizonalFOV>();
        fov.mainCamera = camera;
        fov.followCamera = follow;
        fov.adjustFOV = true;
        fit.SetActive(true);
        // The rig drives the camera from its lens, so a fit made on the camera alone would be lost
        // once the rig runs. That is why both angles are checked after two frames.
        Frames(2);
        EXPECT_NEAR(camera.fieldOfView, c.expected, 0.01f);
        EXPECT_NEAR(follow.lens.fieldOfView, c.expected, 0.01f);
        // The camera serves every row, so this row's rig has to go before the next one is made, or
        // two rigs would compete for it. The extra frame lets the removal take effect.
        for (sb::SceneObject* o : {&target, &follow.Owner(), &fit}) world.Destroy(*o);
        Frames(1);
    }
}

TEST_F(CameraHelpersTest, AFitThatIsNotAskedForChangesNothing) {
    sb::SceneObject& fit = Make("fit");
    fit.SetActive(false);
    // `adjustFOV` is left at its default and no follow camera is given, so the component must also
    // get through its start without one.
    auto& fov = fit.AddComponent<Ozmir::Scripts::FixedHorizonalFOV>();
    fov.mainCamera = camera;
    camera.fieldOfView = 60;
    fit.SetActive(true);
    Frames(1);
    EXPECT_EQ(camera.fieldOfView, 60);
}

TEST_F(CameraHelpersTest, ScrollerBillboardAndFixedDepthActAfterTheLastLateUpdateAndTheCameraMove) {
    // Who moves the camera (and the fixed-depth object's parent) last in the frame.
    enum class Mover { LateUpdate, Rig };
    for (Mover mover : {Mover::LateUpdate, Mover::Rig}) {
        SCOPED_TRACE(mover == Mover::Rig ? "the rig" : "a late update");
        const sb::Vec3 cameraAt{10, 2, -6};
        const sb::Vec3 cameraTurn{15, 30, 0};
        sb::SceneObject& parent = Make("parent");
        parent.GetTransform().SetPosition({3, 4, 5});
        sb::SceneObject& target = Make("target");
        sb::SceneObject* follow = nullptr;
        // In this case the camera is moved by its rig, which follows a target already in place. In
        // the other there is no rig, and a late update moves the camera directly. Both end at the
        // same pose, so one set of expectations serves for the two.
        if (mover == Mover::Rig) {
            target.GetTransform().SetPosition(cameraAt);
            target.GetTransform().SetEulerAngles(cameraTurn);
            follow = &MakeFollowCamera(target.GetTransform(), 60).Owner();
        } else {
            auto& m = Make("mover").AddComponent<LateMover>();
            m.target = camera.GetTransform();
            m.position = cameraAt;
            m.euler = cameraTurn;
        }
        auto& parentMover = Make("parent mover").AddComponent<LateMover>();
        parentMover.target = parent.GetTransform();
        parentMover.position = {6, 7, 8};

        sb::SceneObject& background = Make("background");
        background.GetTransform().SetLocalPosition({3, 1, 40});
        // The scroller sets x to the camera's x times the multiplier, 10 * 0.5 = 5. The starting x
        // of 3 is replaced and not added to, while y and z stay as they were.
        background.AddComponent<BGScroller>().multiplier = 0.5f;
        sb::SceneObject& sign = Make("sign");
        sign.AddComponent<Ozmir::Scripts::CameraFacingBillboard>();
        sb::SceneObject& depth = Make("depth", &parent.GetTransform());
        depth.GetTransform().SetLocalPosition({1, 1, 1});
        depth.AddComponent<SetFixedWorldPos>().fixedPositionZ = 20;

        Frames(1);
        const sb::Vec3 bg = background.GetTransform().LocalPosition();
        EXPECT_NEAR(bg.x, 5, 1e-4f) << "half of the camera's x, from where it moved this frame";
        EXPECT_EQ(bg.y, 1);
        EXPECT_EQ(bg.z, 40);
        EXPECT_TRUE(SameTurn(sign.GetTransform().Rotation(), camera.GetTransform().Rotation()));
        // Agreeing with the camera is not enough, since both might still be unturned. This line
        // ties the sign to the turn the camera was given in this very frame.
        EXPECT_TRUE(SameTurn(sign.GetTransform().Rotation(), sb::Quat::Euler(cameraTurn)));
        // The parent has moved to 6, 7, 8 in this frame. The object takes the parent's x and y and
        // holds z at 20 in the world; its local offset of 1 is not kept, or x would be 7.
        const sb::Vec3 d = depth.GetTransform().Position();
        EXPECT_NEAR(d.x, 6, 1e-4f);
        EXPECT_NEAR(d.y, 7, 1e-4f);
        EXPECT_NEAR(d.z, 20, 1e-4f);

        depth.GetTransform().SetLocalPosition({9, 9, 9});  // something else moves it between frames
        Frames(1);
        EXPECT_NEAR(sb::Length(depth.GetTransform().Position() - sb::Vec3{6, 7, 20}), 0, 1e-4f);

        // `depth` is not in the list because it is a child of `parent` and goes with it.
        for (sb::SceneObject* o : {&parent, &target, &background, &sign, &parentMover.Owner()}) world.Destroy(*o);
        if (follow) world.Destroy(*follow);
        // The camera's mover was made inside a branch that kept no reference to it, so it is found
        // by type. Left alive, it would go on moving the camera in the rig's turn.
        for (LateMover* m : world.FindObjectsOfType<LateMover>()) world.Destroy(m->Owner());
        Frames(1);
    }
}

TEST_F(CameraHelpersTest, AShakeJittersWithAShrinkingRadiusUntilItsRadiusRunsOutThenRestsAndTheResetStopsIt) {
    // The camera is placed before the shake is added, so this is the place the shake must come
    // back to.
    camera.GetTransform().SetLocalPosition({1, 2, 3});
    const sb::Vec3 rest{1, 2, 3};
    auto& shake = cameraObject.AddComponent<CameraShake>();
    Frames(1);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), rest) << "the start values make no movement";
    // Sixty frames are one second, longer than the 0.7 s the default radius needs to run down at a
    // factor of 1.
    Frames(60);
    EXPECT_EQ(CameraShake::shakeAmount, 0) << "the default radius of 0.7 ran down in 0.7 s";

    CameraShake::shakeDuration = 0.5f;
    CameraShake::shakeAmount = 0.3f;
    ASSERT_EQ(shake.decreaseFactor, 1);
    bool moved = false;
    // The loop stops one frame short of the 18, so the shake is still running in every frame it
    // checks.
    for (int frame = 1; frame <= 17; ++frame) {  // the radius lasts 0.3 s: 18 frames
        // Read before the frame, because the frame itself shrinks the radius. The small allowance
        // below is for rounding.
        const float radius = CameraShake::shakeAmount;
        Frames(1);
        const float off = sb::Length(camera.GetTransform().LocalPosition() - rest);
        EXPECT_LE(off, radius + 1e-5f) << "frame " << frame;
        // A single random offset may be close to nothing, so movement is asked of the run as a
        // whole and not of each frame.
        moved |= off > 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(CameraShake::shakeDuration, 0.1f) << "time is left when the radius runs out";
    // These bring the count to 20 frames, past the 18 of the radius. The duration would still have
    // 0.5 - 20 / 60 = 0.17 s left, so its 0 below shows that a spent radius ends the shake and
    // clears the time as well.
    Frames(3);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), rest);
    EXPECT_EQ(CameraShake::shakeDuration, 0);
    EXPECT_EQ(CameraShake::shakeAmount, 0);
    Frames(30);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), rest) << "held at rest from then on";

    CameraShake::shakeDuration = 5;
    CameraShake::shakeAmount = 2;
    ResetGameRun();
    EXPECT_EQ(CameraShake::shakeDuration, 0) << "the statics outlive scenes but not the run";
    // The radius goes back to its start value and not to 0. The duration of 0 is what keeps the
    // camera still in a new run.
    EXPECT_EQ(CameraShake::shakeAmount, 0.7f);
}

TEST_F(CameraHelpersTest, AScreenPointMeetsAPlaneAheadOnlyInFrontOfTheCamera) {
    // The camera at the origin looks along +z; the screen centre looks straight ahead.
    const sb::Vec3 centre{540, 960, 0};
    struct Case {
        const char* plane;
        sb::Plane p;
        sb::Vec3 expected;
    };
    // The ray runs along +z, so it meets the plane at z = 10 whichever way that plane faces. A
    // plane behind the camera, or one the ray runs along, has no point ahead to give, and the
    // answer is then the zero vector.
    const Case cases[] = {
        {"ahead, facing the camera", sb::Plane({0, 0, -1}, sb::Vec3{0, 0, 10}), {0, 0, 10}},
        {"ahead, facing away", sb::Plane({0, 0, 1}, sb::Vec3{0, 0, 10}), {0, 0, 10}},
        {"behind the camera", sb::Plane({0, 0, -1}, sb::Vec3{0, 0, -10}), {0, 0, 0}},
        {"along the view", sb::Plane({1, 0, 0}, sb::Vec3{0, 0, 0}), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        const sb::Vec3 hit = CameraComponentExtensions::ScreenPointToWorldRayPosition(camera, centre, c.p);
        EXPECT_NEAR(sb::Length(hit - c.expected), 0, 1e-4f) << hit.x << ", " << hit.y << ", " << hit.z;
    }
}

// No camera made first, as the fixture above makes it.
using CameraWakeOrderTest = UtilityTest;

// The background is made first, so the scroller wakes when there is no main camera to find and
// must still end up running after the rig.
TEST_F(CameraWakeOrderTest, TheScrollerFollowsTheRigsMoveEvenWhenItWakesBeforeAnyCamera) {
    sb::SceneObject& background = Make("background");
    background.AddComponent<BGScroller>().multiplier = 0.5f;
    sb::SceneObject& target = Make("target");
    target.GetTransform().SetPosition({10, 0, 0});
    sb::SceneObject& camera = Make("Main Camera");
    camera.SetTag(sb::Camera::kMainCameraTag);
    camera.AddComponent<sb::Camera>();
    camera.AddComponent<sb::CameraBrain>();
    sb::SceneObject& rig = Make("follow");
    rig.SetActive(false);
    auto& follow = rig.AddComponent<sb::VirtualCamera>();
    follow.follow = target.GetTransform();
    follow.followOffset = {0, 0, 0};
    follow.positionDamping = 0;
    rig.SetActive(true);
    Frames(1);
    // Asserted first because the next line means something only if the rig has moved the camera. A
    // scroller that ran ahead of the rig would have seen x at 0 and left the background at 0
    // instead of 5.
    ASSERT_NEAR(camera.GetTransform().Position().x, 10, 1e-4f);
    EXPECT_NEAR(background.GetTransform().LocalPosition().x, 5, 1e-4f) << "the camera's place of this frame";
}
