// The scene core's two hot paths: one frame's dispatch over many components, and a named message
// sent up a deep hierarchy (how animation events reach the player).
#include "bench_main.h"
#include "platform/scene/world.h"

namespace {

class Ticker : public sb::ComponentOf<Ticker> {
public:
    int frames = 0;
    void OnUpdate() override { ++frames; }
};

class Relay : public sb::ComponentOf<Relay> {
public:
    static void RegisterOperations(sb::OperationRegistrar<Relay>& ops) { ops.Add("ThrowSingleWeapon", &Relay::Throw); }
    int throws = 0;
    void Throw() { ++throws; }
};

void BM_FrameDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sb::World world;
    sb::Scene& scene = world.CreateScene("bench");
    for (int i = 0; i < count; ++i) scene.CreateObject("ticker").AddComponent<Ticker>();
    world.Tick(1.0f / 60);  // first frame starts them all
    for (auto _ : state) world.Tick(1.0f / 60);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

void BM_MessageUp(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    sb::World world;
    sb::Scene& scene = world.CreateScene("bench");
    sb::SceneObject* object = &scene.CreateObject("root");
    object->AddComponent<Relay>();
    for (int i = 1; i < depth; ++i) object = &scene.CreateObject("bone", &object->GetTransform());
    object->AddComponent<Relay>();  // the relay on the model, the receiver on the root
    for (auto _ : state) object->SendMessageUp("ThrowSingleWeapon");
    benchmark::DoNotOptimize(world.FindObjectOfType<Relay>()->throws);
}
BENCHMARK(BM_MessageUp)->Arg(20);

}  // namespace

SB_BUDGET("core_frame_10000_components", "BM_FrameDispatch/10000", "us");
SB_BUDGET_PER("core_dispatch_per_component", "BM_FrameDispatch/10000", "ns", "components");
SB_BUDGET("core_message_up_20_deep", "BM_MessageUp/20", "ns");
