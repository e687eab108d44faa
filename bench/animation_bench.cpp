// The animation stage's frame: characters of 15 bones with a movement layer that blends between
// looping clips and a hand layer that a tap fires now and then, as the level's enemies and the
// player use them. No peer: the budget is what a frame of the game can spend here.
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"

namespace {

constexpr float kFrame = 1.0f / 60;

const char* const kBones[] = {"Hips",  "Spine",     "Chest",  "Neck",  "Head",   "Arm.L", "Forearm.L", "Hand.L",
                              "Arm.R", "Forearm.R", "Hand.R", "Leg.L", "Shin.L", "Leg.R", "Shin.R"};

// A loop that turns every bone back and forth over four keys and bobs the hips.
std::shared_ptr<sb::AnimationClip> Loop(const char* name, float length, float amount) {
    auto clip = std::make_shared<sb::AnimationClip>(name, length, true);
    int i = 0;
    for (const char* bone : kBones) {
        const float a = amount * (1 + i++ % 3);
        clip->KeyEuler(bone, 0, {a, 0, 0}).KeyEuler(bone, length / 3, {0, a, 0});
        clip->KeyEuler(bone, 2 * length / 3, {0, 0, a}).KeyEuler(bone, length, {a, 0, 0});
    }
    clip->KeyPosition("Hips", 0, {0, 1, 0})
        .KeyPosition("Hips", length / 2, {0, 1.1f, 0})
        .KeyPosition("Hips", length, {0, 1, 0});
    clip->AddEvent(length / 4, "Step").AddEvent(3 * length / 4, "Step");
    return clip;
}

std::shared_ptr<const sb::AnimatorController> Character() {
    sb::ControllerSetup setup{.name = "character"};
    setup.parameters = {{"MoveState", sb::ParameterKind::Int, 1},
                        {"TimeScale", sb::ParameterKind::Float, 1},
                        {"Throw", sb::ParameterKind::Trigger}};
    sb::LayerSetup moves{.name = "movement"};
    const char* const names[] = {"idle", "run", "jump"};
    for (int i = 0; i < 3; ++i) {
        setup.clips.push_back(Loop(names[i], 0.6f + 0.3f * i, 10.0f * (i + 1)));
        moves.states.push_back({.name = names[i], .clip = names[i], .speedParameter = "TimeScale"});
        moves.transitions.push_back({.from = sb::kAnyState,
                                     .to = names[i],
                                     .conditions = {sb::IntEquals("MoveState", i + 1)},
                                     .blend = 0.15f,
                                     .toSelf = false});
    }
    auto throwClip = std::make_shared<sb::AnimationClip>("throw", 0.5f, false);
    for (const char* bone : {"Chest", "Arm.R", "Forearm.R", "Hand.R", "Neck"})
        throwClip->KeyEuler(bone, 0, {}).KeyEuler(bone, 0.2f, {0, 0, 60}).KeyEuler(bone, 0.5f, {0, 0, -20});
    throwClip->AddEvent(0.2f, "Release");
    setup.clips.push_back(throwClip);
    sb::LayerSetup hands{.name = "hands", .states = {{.name = "Empty"}, {.name = "Throw", .clip = "throw"}}};
    hands.transitions = {{.from = sb::kAnyState, .to = "Throw", .conditions = {sb::Triggered("Throw")}, .blend = 0.05f},
                         {.from = "Throw", .to = "Empty", .exitTime = 1.0f, .blend = 0.1f}};
    setup.layers = {moves, hands};
    return sb::AnimatorController::Build(setup);
}

// The relay the clips talk to.
class Relay : public sb::ComponentOf<Relay> {
public:
    static void RegisterOperations(sb::OperationRegistrar<Relay>& ops) {
        ops.Add("Step", &Relay::Step).Add("Release", &Relay::Release);
    }
    void Step() { ++events; }
    void Release() { ++events; }
    long events = 0;
};

void MakeCharacter(sb::Scene& scene, const std::shared_ptr<const sb::AnimatorController>& controller) {
    sb::SceneObject& root = scene.CreateObject("character");
    // Hips > Spine > Chest > (Neck > Head, arms), Hips > legs: a chain like a figure's.
    std::vector<sb::Transform*> made;
    const int parents[] = {-1, 0, 1, 2, 3, 2, 5, 6, 2, 8, 9, 0, 11, 0, 13};
    for (int i = 0; i < 15; ++i) {
        sb::Transform* parent = parents[i] < 0 ? &root.GetTransform() : made[static_cast<size_t>(parents[i])];
        made.push_back(&scene.CreateObject(kBones[i], parent).GetTransform());
    }
    root.AddComponent<Relay>();
    root.AddComponent<sb::Animator>(controller);
}

void BM_Characters(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sb::World world;
    sb::Scene& scene = world.CreateScene("bench");
    const auto controller = Character();
    for (int i = 0; i < count; ++i) MakeCharacter(scene, controller);
    std::vector<sb::Animator*> animators = world.FindObjectsOfType<sb::Animator>();
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);
    long frame = 0;
    for (auto _ : state) {
        // Each character changes its movement and taps once every half second, at spread moments,
        // so that about a third of them are blending at any frame.
        for (size_t i = static_cast<size_t>(frame % 30); i < animators.size(); i += 30)
            animators[i]->SetInteger("MoveState", 1 + static_cast<int>((frame / 30 + i) % 3));
        for (size_t i = static_cast<size_t>((frame + 15) % 30); i < animators.size(); i += 30)
            animators[i]->SetTrigger("Throw");
        world.Tick(kFrame);
        ++frame;
    }
    state.counters["characters"] = count;
}
BENCHMARK(BM_Characters)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

SB_BUDGET("animation_frame_100", "BM_Characters/100", "us");
SB_BUDGET("animation_frame_1000", "BM_Characters/1000", "us");
SB_BUDGET_PER("animation_character", "BM_Characters/1000", "ns", "characters");
