// The follow camera rig: the camera follows the live virtual camera with its offset and damping,
// takes its lens, keeps a lens change made before the rig starts, stays put while the rig is off,
// and glides (never jumps) when the rig comes back or follows something else.
#include <cmath>
#include <ostream>
#include <string>

#include "camera_fixture.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "support/case_name.h"

using namespace sb;

namespace {

// Widens the rig's lens when it is created, before any ordinary component, as the level setup does.
class Widener : public ComponentOf<Widener> {
public:
    static constexpr int kExecutionOrder = -50;
    Ref<VirtualCamera> rig;
    void OnCreate() override { rig->lens.fieldOfView += 7; }
};

struct RigTest : CameraTest {
    Camera& camera = MakeCamera("main camera");
    CameraBrain& brain = camera.Owner().AddComponent<CameraBrain>();
    Transform& root = scene.CreateObject("player").GetTransform();
    Transform& followTarget = FollowTarget();
    VirtualCamera& rig = Rig();

    Transform& FollowTarget() {
        Transform& t = scene.CreateObject("followTarget", &root).GetTransform();
        t.SetLocalPosition({0, 1, 0});
        return t;
    }
    VirtualCamera& Rig() {
        VirtualCamera& v = scene.CreateObject("cvm").AddComponent<VirtualCamera>();
        v.follow = followTarget;
        v.positionDamping = v.rotationDamping = 0;
        return v;
    }
    Vec3 Wanted() const { return followTarget.Position() + followTarget.Rotation() * rig.followOffset; }
    const Transform& View() const { return camera.GetTransform(); }
};

}  // namespace

TEST_F(RigTest, RigidFollowKeepsTheOffsetInTheFollowedFrameOrInWorldAxes) {
    root.SetPosition({5, 0, 3});
    root.SetEulerAngles({0, 40, 0});
    Frames(1);
    EXPECT_TRUE(VecNear(View().Position(), Wanted(), 1e-4f));
    EXPECT_TRUE(Approximately(View().Rotation(), followTarget.Rotation() * Quat::Euler(rig.rotationOffset)));
    EXPECT_EQ(brain.LiveCamera(), &rig);

    root.SetPosition({9, 1, 20});  // the path turns the runner: the camera stays behind it
    root.SetEulerAngles({0, -60, 0});
    Frames(1);
    EXPECT_TRUE(VecNear(View().Position(), Wanted(), 1e-4f)) << "damping 0 is rigid";
    EXPECT_GT(Dot(followTarget.Position() - View().Position(), root.Forward()), 5) << "behind the runner";

    rig.bindToFollowRotation = false;
    Frames(1);
    EXPECT_TRUE(VecNear(View().Position(), followTarget.Position() + rig.followOffset, 1e-4f));
    EXPECT_TRUE(Approximately(View().Rotation(), Quat::Euler(rig.rotationOffset)));
}

TEST_F(RigTest, DampingGlidesOnGameTimeAtAnyTimeScale) {
    rig.positionDamping = 0.3f;
    Frames(1);  // the first live frame places the camera at once
    EXPECT_TRUE(VecNear(View().Position(), Wanted(), 1e-4f));
    for (float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        world.Time().SetTimeScale(scale);
        const Vec3 from = View().Position();
        root.SetPosition(root.Position() + Vec3{0, 0, 10});
        Frames(1);
        const float gap = Distance(View().Position(), Wanted());
        EXPECT_GT(gap, 5) << "part of the way after one frame";
        EXPECT_LT(gap, 10);
        EXPECT_GT(Distance(View().Position(), from), 0.1f);
        Frames(static_cast<int>(std::lround(0.3f / (kFrame * scale))) - 1);
        EXPECT_NEAR(Distance(View().Position(), Wanted()), 0.1f, 0.01f) << "1% of the gap left after the damping time";
        Frames(600);
    }
}

TEST(RigLensTest, ALensChangeBeforeTheRigStartsSurvivesAndReachesTheCamera) {
    World world;
    // Built as a scene load: nothing wakes until the whole scene is made, then creation runs in
    // execution order, so the widener's creation comes before the rig's and the brain's.
    world.CreateScene("level", [](Scene& s) {
        SceneObject& view = s.CreateObject("main camera");
        view.SetTag(Camera::kMainCameraTag);
        view.AddComponent<Camera>().fieldOfView = 50;  // the camera's own value is not the lens's
        view.AddComponent<CameraBrain>();
        VirtualCamera& rig = s.CreateObject("cvm").AddComponent<VirtualCamera>();
        rig.follow = s.CreateObject("followTarget").GetTransform();
        rig.lens.fieldOfView = 60;
        s.CreateObject("level manager").AddComponent<Widener>().rig = rig;
    });
    for (int i = 0; i < 3; ++i) world.Tick(kFrame);
    EXPECT_FLOAT_EQ(world.FindObjectOfType<VirtualCamera>()->lens.fieldOfView, 67);
    EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 67);
}

TEST_F(RigTest, DisablingTheRigLeavesTheViewWhereItIs) {
    rig.lens.fieldOfView = 55;
    Frames(2);
    const Vec3 position = View().Position();
    const Quat rotation = View().Rotation();
    rig.SetEnabled(false);
    root.SetPosition({30, 0, 30});
    root.SetEulerAngles({0, 90, 0});
    rig.lens.fieldOfView = 80;
    Frames(10);
    EXPECT_EQ(View().Position(), position);
    EXPECT_EQ(View().Rotation(), rotation);
    EXPECT_EQ(camera.fieldOfView, 55);
    EXPECT_EQ(brain.LiveCamera(), nullptr);
}

TEST_F(RigTest, ComingBackOrFollowingSomethingElseGlidesUnlessDampingIsZero) {
    rig.positionDamping = rig.rotationDamping = 0.3f;
    Frames(60);
    const Vec3 settled = View().Position();

    // The dash: follow a copy of the follow point left where it is; nothing moves.
    Transform& copy =
        world.Spawn(followTarget.Owner(), followTarget.Position(), followTarget.Rotation()).GetTransform();
    rig.follow = copy;
    Frames(1);
    EXPECT_TRUE(VecNear(View().Position(), settled, 1e-5f));
    root.SetPosition({0, 0, 12});  // the player shoots away; the camera stays with the copy
    Frames(5);
    EXPECT_TRUE(VecNear(View().Position(), settled, 1e-5f));
    rig.follow = followTarget;  // and back: a glide toward the player, not a jump
    Frames(1);
    EXPECT_GT(Distance(View().Position(), Wanted()), 6);
    EXPECT_GT(Distance(View().Position(), settled), 0.1f);

    // Off while the player moves on, then on again: the camera glides from where it was left.
    Frames(120);
    rig.SetEnabled(false);
    Frames(1);
    const Vec3 left = View().Position();
    root.SetPosition({0, 0, 40});
    Frames(10);
    rig.SetEnabled(true);
    Frames(1);
    EXPECT_LT(Distance(View().Position(), left), 0.5f * Distance(left, Wanted()));
    EXPECT_GT(Distance(View().Position(), left), 0.1f);

    rig.positionDamping = rig.rotationDamping = 0;
    rig.follow = copy;
    Frames(1);
    EXPECT_TRUE(VecNear(View().Position(), copy.Position() + copy.Rotation() * rig.followOffset, 1e-4f))
        << "rigid jumps";
}

TEST_F(RigTest, TheLiveRigIsTheHighestPriorityThenTheLastEnabled) {
    VirtualCamera& other = scene.CreateObject("other").AddComponent<VirtualCamera>();
    other.follow = root;
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &other) << "equal priority: the last enabled";
    rig.priority = 11;
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &rig);
    EXPECT_TRUE(VecNear(View().Position(), Wanted(), 1e-4f));
    rig.Owner().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &other);
}

// A pose gone to NaN or infinity for three frames, then finite again somewhere else.
struct Spoil {
    const char* name;
    bool viewHeld;  // the view keeps its last good pose meanwhile
    void (*apply)(RigTest&);
};

void PrintTo(const Spoil& spoil, std::ostream* out) { *out << spoil.name; }

struct NonFiniteRigTest : RigTest, ::testing::WithParamInterface<Spoil> {};

TEST_P(NonFiniteRigTest, NeverStaysInTheGlideAndIsSaidOnce) {
    auto finite = [](const Transform& t) {
        const Vec3 p = t.Position();
        const Quat q = t.Rotation();
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
               std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    };
    LogCapture log;
    rig.positionDamping = rig.rotationDamping = 0.3f;
    Frames(60);
    const Vec3 held = View().Position();
    for (int i = 0; i < 3; ++i) {
        GetParam().apply(*this);
        Frames(1);
        if (GetParam().viewHeld) {
            EXPECT_TRUE(VecNear(View().Position(), held, 1e-3f)) << "frame " << i;
        }
    }
    root.SetPosition({4, 0, 10});
    root.SetRotation(Quat::Euler(0, 30, 0));
    rig.SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(finite(View()));
    Frames(120);
    EXPECT_TRUE(VecNear(View().Position(), Wanted(), 1e-3f));
    EXPECT_TRUE(Approximately(View().Rotation(), followTarget.Rotation() * Quat::Euler(rig.rotationOffset)));
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Poses, NonFiniteRigTest,
                         ::testing::Values(Spoil{"TargetAtNaN", true,
                                                 [](RigTest& test) {
                                                     test.root.SetPosition({NAN, 0, 0});
                                                 }},
                                           Spoil{"TargetAtInfinity", true,
                                                 [](RigTest& test) {
                                                     test.root.SetPosition({0, INFINITY, 0});
                                                 }},
                                           Spoil{"ViewAtNaNWhileTheRigIsOff", false,
                                                 [](RigTest& test) {
                                                     test.rig.SetEnabled(false);
                                                     test.camera.GetTransform().SetPosition({NAN, NAN, NAN});
                                                 }}),
                         CaseName());
