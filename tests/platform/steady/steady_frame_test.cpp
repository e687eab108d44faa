// A steady frame allocates nothing: counted by replacing the global allocator in this program.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/world.h"

#include "support/count_allocations.h"

using namespace sb;

namespace {

// Busy in every step: updates, a repeating timed call, a routine that waits and loops, messages.
class Busy : public ComponentOf<Busy> {
public:
    static void RegisterOperations(OperationRegistrar<Busy>& ops) {
        ops.Add("CustomUpdate", &Busy::CustomUpdate).Add("ThrowSingleWeapon", &Busy::Throw);
    }
    int frames = 0, checks = 0, throws = 0, waits = 0;
    void OnStart() override {
        CallRepeating("CustomUpdate", 0.1f, 0.04f);
        StartRoutine(Loop());
    }
    void OnUpdate() override {
        ++frames;
        Owner().SendMessageUp("ThrowSingleWeapon");
    }
    void OnLateUpdate() override { GetTransform().Rotate({0, 1, 0}); }
    void CustomUpdate() { ++checks; }
    void Throw() { ++throws; }
    Routine Loop() {
        for (;;) {
            co_await WaitSeconds(0.05f);
            ++waits;
        }
    }
};

}  // namespace

TEST(SteadyFrameTest, AllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    World world;
    Scene& scene = world.CreateScene("steady");
    for (int i = 0; i < 100; ++i) {
        SceneObject& root = scene.CreateObject("enemy");
        scene.CreateObject("model", &root.GetTransform()).AddComponent<Busy>();
    }
    // Levels that are not played: their components wait for a first frame that never comes.
    std::vector<const Busy*> waiting;
    for (int i = 0; i < 20; ++i) {
        SceneObject& level = scene.CreateObject("level");
        waiting.push_back(&scene.CreateObject("enemy", &level.GetTransform()).AddComponent<Busy>());
        level.SetActive(false);
    }
    world.AddStageHook(FrameStage::FixedStep, [] {});
    for (int i = 0; i < 120; ++i) world.Tick(1.0f / 60);  // warm up: every list reaches its size

    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(allocations.load() - before, 0);

    const Busy& busy = *world.FindObjectOfType<Busy>();
    EXPECT_GT(busy.checks, 100);
    EXPECT_GT(busy.waits, 100);
    EXPECT_GT(busy.throws, 600);
    for (const Busy* idle : waiting) EXPECT_EQ(idle->frames, 0);
}

namespace {

// Shows one of its two children and hides the other, in turn, every frame: a hint that blinks.
class Blinker : public ComponentOf<Blinker> {
public:
    void OnUpdate() override {
        shown = !shown;
        GetTransform().Children()[0]->Owner().SetActive(shown);
        GetTransform().Children()[1]->Owner().SetActive(!shown);
    }
    bool shown = false;
};

class Frame : public ComponentOf<Frame> {};

}  // namespace

TEST(SteadyFrameTest, ObjectsShownAndHiddenEveryFrameAllocateNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    World world;
    Scene& scene = world.CreateScene("steady");
    SceneObject& hint = scene.CreateObject("hint");
    for (const char* name : {"up", "down"}) {
        SceneObject& frame = scene.CreateObject(name, &hint.GetTransform());
        frame.AddComponent<Frame>();
        frame.AddComponent<Frame>();
    }
    hint.AddComponent<Blinker>();
    for (int i = 0; i < 10; ++i) world.Tick(1.0f / 60);  // warm up

    const long before = allocations.load();
    for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(allocations.load() - before, 0);
}
