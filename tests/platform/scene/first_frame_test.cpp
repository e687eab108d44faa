// Which frame a component starts on: only what has been enabled waits for a first frame, so the
// odd orders of enabling (inside another's first frame, inside a load, in a spawned copy) must still
// start each component exactly once, on the frame after it was enabled.
#include <gtest/gtest.h>

#include "journal.h"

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

TEST_F(FirstFrameTest, OneEnabledInAnotherComponentsFirstFrameStartsOnTheNext) {
    Scene& scene = world.CreateScene("test");
    SceneObject& sleeper = scene.CreateObject("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>();
    scene.CreateObject("waker").AddComponent<Waker>().sleeper = &sleeper;
    Journal().clear();

    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"waker:start", "sleeper:create", "sleeper:enable", "waker:update", "waker:late"}));
    Journal().clear();
    RunFrames(world, 2);
    EXPECT_EQ(Journal(), (Lines{"sleeper:start", "sleeper:update", "waker:update", "sleeper:late", "waker:late",
                                "sleeper:update", "waker:update", "sleeper:late", "waker:late"}));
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
    EXPECT_EQ(Journal(), (Lines{"checkpoint 1:create", "checkpoint 1:enable", "checkpoint 1:start",
                                "checkpoint 1:update", "checkpoint 2:update", "checkpoint 1:late",
                                "checkpoint 2:late"}));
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
