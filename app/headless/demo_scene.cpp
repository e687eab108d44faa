#include "demo_scene.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace {

// Pulses twice a second; a tap slows time to a fifth, and half a second of game time later it
// runs at full speed again.
class Beacon : public sb::ComponentOf<Beacon> {
public:
    static void RegisterOperations(sb::OperationRegistrar<Beacon>& ops) { ops.Add("Pulse", &Beacon::Pulse); }

    void OnStart() override { CallRepeating("Pulse", 0.5f, 0.5f); }

    void OnUpdate() override {
        GetTransform().Rotate({0, 90 * GetWorld().Time().DeltaTime(), 0});
        if (GetWorld().Input().PressedThisFrame() && !slowed_) {
            slowed_ = true;
            GetWorld().Time().SetTimeScale(0.2f);
            StartRoutine(Recover());
        }
    }

    void Pulse() { sb::Log("pulse " + std::to_string(++pulses_)); }

private:
    sb::Routine Recover() {
        co_await sb::WaitSeconds(0.5f);
        GetWorld().Time().SetTimeScale(1);
        sb::Log("full speed again");
        slowed_ = false;
    }

    int pulses_ = 0;
    bool slowed_ = false;
};

}  // namespace

void BuildDemoScene(sb::Scene& scene) { scene.CreateObject("beacon").AddComponent<Beacon>(); }
