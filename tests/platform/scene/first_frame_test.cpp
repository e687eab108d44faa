// When a component starts: only what has been enabled waits for a first frame, so the odd orders of
// enabling (inside another's first frame, inside a load, in a spawned copy, in a fixed step) must
// still start each component exactly once, after the step that enabled it has returned and before
// its first fixed step and its first update.
#include <gtest/gtest.h>

#include "journal.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"

using namespace sb;
using Lines = std::vector<std::string>;

namespace {

struct FirstFrameTest : ::testing::Test {
    FirstFrameTest() { Journal().clear(); }
    World world;
};

// Switches another object on in its own first frame.
class Waker : public RecorderOf<Waker> {
public:
    Ref<SceneObject> sleeper;
    void OnStart() override {
        RecorderOf::OnStart();
        sleeper->SetActive(true);
    }
};

// Activates the chosen level in its creation step, as the level manager does in a load.
class LevelChooser : public ComponentOf<LevelChooser> {
public:
    static constexpr int kExecutionOrder = -50;
    Ref<SceneObject> chosen;
    void OnCreate() override { chosen->SetActive(true); }
};

}  // namespace

TEST_F(FirstFrameTest, OneEnabledInAnotherComponentsFirstFrameStartsRightAfterIt) {
    Scene& scene = world.CreateScene("test");
    SceneObject& sleeper = scene.CreateObject("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>();
    scene.CreateObject("waker").AddComponent<Waker>().sleeper = &sleeper;
    Journal().clear();

    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"waker:start", "sleeper:create", "sleeper:enable", "sleeper:start", "sleeper:update",
                                "waker:update", "sleeper:late", "waker:late"}));
    Journal().clear();
    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"sleeper:update", "waker:update", "sleeper:late", "waker:late"}));
}

TEST_F(FirstFrameTest, ALevelActivatedDuringALoadStartsOnTheFirstFrameAndAnUnchosenOneOnlyWhenActivated) {
    Ref<SceneObject> unchosen;
    world.SetBuildList({{"game", [&](Scene& s) {
                             SceneObject& first = s.CreateObject("level 1");
                             unchosen = &first;
                             s.CreateObject("checkpoint 1", &first.GetTransform()).AddComponent<Recorder>();
                             first.SetActive(false);
                             SceneObject& second = s.CreateObject("level 2");
                             s.CreateObject("checkpoint 2", &second.GetTransform()).AddComponent<Recorder>();
                             second.SetActive(false);
                             s.CreateObject("manager").AddComponent<LevelChooser>().chosen = &second;
                         }}});
    world.LoadScene(0);
    EXPECT_EQ(Journal(), (Lines{"checkpoint 2:create", "checkpoint 2:enable"}));
    Journal().clear();
    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"checkpoint 2:start", "checkpoint 2:update", "checkpoint 2:late"}));

    RunFrames(world, 3);
    Journal().clear();
    unchosen->SetActive(true);
    RunFrames(world, 1);
    EXPECT_EQ(Journal(),
              (Lines{"checkpoint 1:create", "checkpoint 1:enable", "checkpoint 1:start", "checkpoint 1:update",
                     "checkpoint 2:update", "checkpoint 1:late", "checkpoint 2:late"}));
}

TEST_F(FirstFrameTest, ASpawnedCopyOfAStartedObjectStartsOnItsOwnFirstFrame) {
    Scene& scene = world.CreateScene("test");
    SceneObject& original = scene.CreateObject("blade");
    original.AddComponent<Recorder>();
    RunFrames(world, 1);
    Journal().clear();

    SceneObject& copy = world.Spawn(original);
    copy.SetName("copy");
    EXPECT_EQ(Journal(), (Lines{"blade:create", "blade:enable"})) << "the copy wakes at once";
    Journal().clear();
    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"copy:start", "blade:update", "copy:update", "blade:late", "copy:late"}));
}

namespace {

// A thrown blade: the thrower aims it with the vector to the target times the blade's speed, and
// the blade's first frame keeps that direction at exactly its speed.
class ThrownBlade : public ComponentOf<ThrownBlade> {
public:
    float speed = 10;
    void OnStart() override {
        Body& body = *Owner().GetComponent<Body>();
        body.velocity = Normalized(body.velocity) * speed;
    }
};

// Throws one blade on its first frame: in its first-frame step, its update or its after-all-work step.
enum class ThrowIn { FirstFrame, Update, LateUpdate };
class BladeThrower : public ComponentOf<BladeThrower> {
public:
    Ref<SceneObject> pattern;
    Ref<SceneObject> thrown;
    ThrowIn in = ThrowIn::Update;
    void OnStart() override {
        if (in == ThrowIn::FirstFrame) Throw();
    }
    void OnUpdate() override {
        if (in == ThrowIn::Update) Throw();
    }
    void OnLateUpdate() override {
        if (in == ThrowIn::LateUpdate) Throw();
    }
    void Throw() {
        if (thrown) return;
        thrown = &GetWorld().Spawn(*pattern, {0, 1, 0}, Quat::Identity());
        const Vec3 toTarget{10, 0, 0};
        thrown->GetComponent<Body>()->velocity = toTarget * thrown->GetComponent<ThrownBlade>()->speed;
    }
};

}  // namespace

// At 60 frames a second, five frames in six hold a fixed step; wherever the blade is thrown in that
// cycle, its first step must already go at its own speed: 10 units a second, 0.2 over one step.
TEST(FirstFrameBeforeFixedStepTest, AThrownBladesFirstStepGoesAtItsOwnSpeed) {
    for (const ThrowIn in : {ThrowIn::FirstFrame, ThrowIn::Update, ThrowIn::LateUpdate}) {
        for (int waitFrames = 2; waitFrames < 8; ++waitFrames) {
            World world;
            Scene& scene = world.CreateScene("test");
            SceneObject& pattern = scene.CreateTemplate("blade");
            pattern.AddComponent<BoxVolume>().size = {0.1f, 0.1f, 0.5f};
            pattern.AddComponent<Body>().useGravity = false;
            pattern.AddComponent<ThrownBlade>();
            SceneObject& hand = scene.CreateObject("hand");
            hand.SetActive(false);
            auto& thrower = hand.AddComponent<BladeThrower>();
            thrower.pattern = &pattern;
            thrower.in = in;
            RunFrames(world, waitFrames);
            hand.SetActive(true);

            while (!thrower.thrown) world.Tick(kFrame);
            const Vec3 from = thrower.thrown->GetTransform().Position();
            float moved = 0;
            for (int i = 0; i < 3 && moved == 0; ++i) {
                world.Tick(kFrame);
                moved = Distance(thrower.thrown->GetTransform().Position(), from);
            }
            EXPECT_NEAR(moved, 0.2f, 1e-4f) << "thrown after " << waitFrames << " frames, way " << static_cast<int>(in);
        }
    }
}

namespace {
// Switches another object on inside a fixed step, as a trigger's enter notice would.
struct FixedStepWaker {
    Ref<SceneObject> sleeper;
    void operator()() {
        Journal().push_back("fixed");
        if (SceneObject* s = sleeper.Get(); s && !s->ActiveSelf()) s->SetActive(true);
    }
};
}  // namespace

TEST_F(FirstFrameTest, OneEnabledInAFixedStepStartsBeforeTheNextFixedStep) {
    Scene& scene = world.CreateScene("test");
    SceneObject& sleeper = scene.CreateObject("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>();
    world.AddStageHook(FrameStage::FixedStep, FixedStepWaker{Ref<SceneObject>(sleeper)});
    Journal().clear();

    world.Tick(0.05f);  // two fixed steps of 0.02 s
    EXPECT_EQ(Journal(), (Lines{"fixed", "sleeper:create", "sleeper:enable", "sleeper:start", "fixed", "sleeper:update",
                                "sleeper:late"}));
}
