// The camera: screen rays and world-to-screen agree with each other and with the matrices, the
// field of view and aspect shape the view, and which camera is the main one.
#include <cmath>

#include "camera_fixture.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"

using namespace sb;

namespace {

// Looks up the main camera in its creation step, at the earliest order the game uses.
class MainReader : public ComponentOf<MainReader> {
public:
    static constexpr int kExecutionOrder = -100;
    Camera* seen = nullptr;
    void OnCreate() override { seen = Camera::Main(); }
};

}  // namespace

TEST_F(CameraTest, ScreenRaysAndWorldToScreenPointRoundTrip) {
    Camera& camera = MakeCamera("camera");
    camera.GetTransform().SetPosition({3, 4, -10});
    camera.GetTransform().SetEulerAngles({20, -35, 5});
    // Matrices act on column vectors, so the view is applied first and the projection second.
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();

    const Vec3 pixels[] = {{540, 960, 0}, {0, 0, 0}, {1080, 1920, 0}, {100, 1800, 0}, {1000, 50, 0}};
    for (Vec3 pixel : pixels) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-5f) << "starts on the near plane";
        for (float along : {1.0f, 7.5f, 40.0f}) {
            const Vec3 point = ray.GetPoint(along);
            const Vec3 screen = camera.WorldToScreenPoint(point);
            EXPECT_NEAR(screen.x, pixel.x, 0.02f);
            EXPECT_NEAR(screen.y, pixel.y, 0.02f);
            // Screen z is depth along the camera's forward direction, not distance from the
            // camera, so for a slanted ray it is smaller than the distance.
            EXPECT_NEAR(screen.z, Dot(point - camera.GetTransform().Position(), camera.GetTransform().Forward()),
                        1e-4f);
            // The tolerance grows with the distance along the ray: 1e-4 at 1, 4e-3 at 40.
            EXPECT_TRUE(VecNear(camera.ScreenToWorldPoint(screen), point, 1e-4f * along));

            // The matrices for the renderer see the same point at the same place.
            const Vec4 clip = viewProjection * Vec4{point.x, point.y, point.z, 1};
            // Clip w carries the view depth; dividing by it gives -1 to 1 across the screen.
            EXPECT_NEAR(clip.w, screen.z, 1e-4f);
            EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, pixel.x / 1080, 1e-5f);
            // Maps -1..1 to 0..1 without a flip: pixel y 1800 is 1800 / 1920 = 0.9375 of the
            // height, so clip.y / clip.w is 0.875.
            EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, pixel.y / 1920, 1e-5f);
        }
    }
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndAspectIsScreenWidthOverHeight) {
    struct Case {
        int width, height;
        float fov;
    };
    for (Case c : {Case{1080, 1920, 60}, Case{1080, 1920, 91.49f}, Case{1920, 1080, 40}}) {
        SCOPED_TRACE(c.fov);
        Screen::SetSize(c.width, c.height);
        Camera& camera = MakeCamera("camera");
        camera.fieldOfView = c.fov;
        // The camera is turned, so an answer that ignored its rotation would fail.
        camera.GetTransform().SetEulerAngles({0, 70, 0});
        const float aspect = static_cast<float>(c.width) / c.height;
        EXPECT_FLOAT_EQ(camera.Aspect(), aspect);
        const Vec3 forward = camera.GetTransform().Forward();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(Angle(camera.ScreenPointToRay({w / 2, h / 2, 0}).direction, forward), 0, 0.01f);
        EXPECT_NEAR(Angle(camera.ScreenPointToRay({w / 2, h, 0}).direction, forward), c.fov / 2, 0.01f);
        // At 60 degrees and 1080 / 1920 = 0.5625, half the horizontal field is atan(tan 30 x
        // 0.5625), about 18 degrees.
        EXPECT_NEAR(Angle(camera.ScreenPointToRay({w, h / 2, 0}).direction, forward), HorizontalFov(c.fov, aspect) / 2,
                    0.01f);
        // The angle between two directions does not tell the side, so a mirrored picture would
        // pass the checks above; the dot product's sign catches it.
        EXPECT_GT(Dot(camera.ScreenPointToRay({w, h / 2, 0}).direction, camera.GetTransform().Right()), 0)
            << "the right edge of the screen is to the camera's right";
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("untagged", "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Enabling again puts this camera behind second, which has stayed enabled meanwhile.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "enabled earlier wins";
    second.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // second is still inactive, so once first loses the tag no camera qualifies.
    first.Owner().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraLoadTest, MainAnswersInTheCreationStepsOfTheSceneThatHoldsIt) {
    World world;
    MainReader* reader = nullptr;
    Camera* camera = nullptr;
    world.CreateScene("level", [&](Scene& s) {
        reader = &s.CreateObject("billboard").AddComponent<MainReader>();  // made before the camera
        SceneObject& view = s.CreateObject("main camera");
        view.SetTag(Camera::kMainCameraTag);
        camera = &view.AddComponent<Camera>();
    });
    // No Tick has run: the creation steps finish inside CreateScene, after the whole scene is
    // built, so the reader finds a camera made after it.
    EXPECT_EQ(reader->seen, camera);
}

TEST_F(CameraTest, EachBadLensValueIsLoggedAndReplaced) {
    LogCapture log;
    Camera& camera = MakeCamera("camera");
    camera.fieldOfView = 0;
    camera.nearClipPlane = -1;
    camera.farClipPlane = NAN;
    // Asking for the matrix swaps in 60, 0.3 and 1000 for the three bad values and logs them, so
    // it has to come before the log checks.
    EXPECT_EQ(camera.ProjectionMatrix(), Mat4::Perspective(60, camera.Aspect(), 0.3f, 1000));
    EXPECT_TRUE(log.Contains("field of view 0"));
    EXPECT_TRUE(log.Contains("near clip plane -1"));
    // The value is left out here: the text printed for NaN differs between platforms.
    EXPECT_TRUE(log.Contains("far clip plane"));
}
