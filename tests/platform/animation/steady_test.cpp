// Once every machine is playing, a frame allocates nothing: counted by replacing the global
// allocator in this program.
#include "animation_fixture.h"

#include "support/count_allocations.h"

using namespace sb;

namespace {

// Counts the clip events it answers, without keeping anything.
class Tally : public ComponentOf<Tally> {
public:
    static void RegisterOperations(OperationRegistrar<Tally>& ops) {
        ops.Add("Release", &Tally::Release).Add("Step", &Tally::Step);
    }
    void Release() { ++releases; }
    // foot is the number given to the clip's event, so steps adds up numbers, not calls: one pass
    // over both Step events of a movement clip adds 1 + 2 = 3.
    void Step(int foot) { steps += foot; }
    int releases = 0;
    int steps = 0;
};

// Drives its animator the way the game does: the movement state changes now and then, the speed
// parameter follows the time scale each frame, and taps come often.
class Driver : public ComponentOf<Driver> {
public:
    void OnUpdate() override {
        Animator* animator = Owner().GetComponent<Animator>();
        ++frame;
        // The division comes before the remainder: frame 45 gives 1 + 1 % 3 = 2, frame 90 gives 3
        // and frame 135 gives 1 again, so the value stays within the 1..3 that Character has
        // states for.
        if (frame % 45 == 0) animator->SetInteger("MoveState", 1 + frame / 45 % 3);
        // At a time scale of 0.2 the speed becomes 5, which cancels the slow motion. The scale
        // must not be 0 here; the test uses only 1 and 0.2.
        animator->SetFloat("TimeScale", 1 / GetWorld().Time().TimeScale());
        if (frame % 20 == offset) animator->SetTrigger("Throw");
    }
    int frame = 0;
    int offset = 0;
};

std::shared_ptr<const AnimatorController> Character() {
    ControllerSetup setup{.name = "character"};
    setup.parameters = {{"MoveState", ParameterKind::Int, 1},
                        {"TimeScale", ParameterKind::Float, 1},
                        {"Throw", ParameterKind::Trigger}};
    LayerSetup moves{.name = "movement"};
    const char* const names[] = {"idle", "run", "jump"};
    for (int i = 0; i < 3; ++i) {
        auto clip = std::make_shared<AnimationClip>(names[i], 0.4f + 0.2f * i, true);
        for (const char* bone : {"Hips", "Hand.L", "Hand.R"})
            clip->KeyEuler(bone, 0, {})
                .KeyEuler(bone, clip->Length() / 2, {0, 0, 20.0f * (i + 1)})
                .KeyEuler(bone, clip->Length(), {});
        clip->KeyPosition("Hips", 0, {}).KeyPosition("Hips", clip->Length(), {0, 0.1f, 0});
        clip->AddEvent(0.1f, "Step", 1).AddEvent(0.3f, "Step", 2);
        setup.clips.push_back(clip);
        moves.states.push_back({.name = names[i], .clip = names[i], .speedParameter = "TimeScale"});
        // MoveState keeps its value between changes, so without toSelf = false the transition from
        // any state would hold on each frame and restart the state it had just entered.
        moves.transitions.push_back({.from = kAnyState,
                                     .to = names[i],
                                     .conditions = {IntEquals("MoveState", i + 1)},
                                     .blend = 0.1f,
                                     .toSelf = false});
    }
    auto throwClip = Swing("throw", 0.5f, false, "Hand.R", 90);
    throwClip->AddEvent(0.2f, "Release");
    setup.clips.push_back(throwClip);
    LayerSetup hands{.name = "hands",
                     .states = {{.name = "Empty"}, {.name = "Throw", .clip = "throw", .speedParameter = "TimeScale"}}};
    // Taps come 20 frames apart, about 0.33 s: past the Release at 0.2 s but before the 0.5 s clip
    // ends. A tap therefore normally restarts a throw that is still playing, after its release.
    hands.transitions = {{.from = kAnyState, .to = "Throw", .conditions = {Triggered("Throw")}, .blend = 0.05f},
                         {.from = "Throw", .to = "Empty", .exitTime = 1.0f, .blend = 0.1f}};
    setup.layers = {moves, hands};
    return AnimatorController::Build(setup);
}

using SteadyAnimationTest = AnimationTest;

TEST_F(SteadyAnimationTest, AFrameOfPlayingMachinesAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    const auto controller = Character();
    std::vector<Tally*> tallies;
    for (int i = 0; i < 20; ++i) {
        SceneObject& root = scene.CreateObject("character");
        Transform& hips = scene.CreateObject("Hips", &root.GetTransform()).GetTransform();
        scene.CreateObject("Hand.L", &hips);
        scene.CreateObject("Hand.R", &hips);
        tallies.push_back(&root.AddComponent<Tally>());
        root.AddComponent<Animator>(controller);
        root.AddComponent<Driver>().offset = i % 20;
    }
    // Frames 45 and 90 fall in here, so each of the three movement states has been entered and
    // each character has thrown several times before counting starts.
    Frames(120);  // warm up

    const long before = allocations.load();
    for (int i = 0; i < 6; ++i) {
        world.Time().SetTimeScale(i % 2 ? 0.2f : 1);
        Frames(100);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    int releases = 0, steps = 0;
    for (const Tally* t : tallies) releases += t->releases, steps += t->steps;
    // An idle machine would allocate nothing too, so the events prove that the clips played. 720
    // frames with a tap every 20 make 36 throws a character, warm-up included; the bound asks for
    // more than 20 on average.
    EXPECT_GT(releases, 20 * 20);
    EXPECT_GT(steps, 20 * 30);
}

TEST_F(SteadyAnimationTest, WrongNamesAndSpeedsAskedForEveryFrameAllocateNothingOnceLogged) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    SceneObject& root = scene.CreateObject("character");
    scene.CreateObject("Hips", &root.GetTransform());
    Animator& animator = root.AddComponent<Animator>(Character());
    // Three different mistakes: no parameter is called Sped, MoveState is an Int and not a Bool,
    // and TimeScale is what the states take their speed from.
    const auto askWrongly = [&] {
        animator.SetFloat("Sped", 2);
        animator.SetBool("MoveState", true);
        animator.SetFloat("TimeScale", -1);  // a speed it cannot play at
    };
    askWrongly();
    Frames(2);  // each mistake is logged once here

    const long before = allocations.load();
    for (int i = 0; i < 30; ++i) {
        askWrongly();
        Frames(1);
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
