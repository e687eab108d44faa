#include "shared/demo_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/portable_math.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"

namespace {

// A fifth of a second of a fading 880 Hz tone.
std::shared_ptr<const sb::AudioClip> Chime() {
    constexpr int kRate = 48000;
    std::vector<float> samples(kRate / 5);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        samples[i] = 0.4f * sb::Sin(2 * 3.14159265f * 880 * t) * (1 - t * 5);
    }
    return sb::AudioClip::FromFloats("chime", kRate, 1, samples);
}

// Pulses twice a second; a tap chimes, pulses the phone, and slows time to a fifth, and half a
// second of game time later it runs at full speed again.
class Beacon : public sb::ComponentOf<Beacon> {
public:
    static void RegisterOperations(sb::OperationRegistrar<Beacon>& ops) { ops.Add("Pulse", &Beacon::Pulse); }

    void OnStart() override { CallRepeating("Pulse", 0.5f, 0.5f); }

    void OnUpdate() override {
        GetTransform().Rotate({0, 90 * GetWorld().Time().DeltaTime(), 0});
        if (GetWorld().Input().PressedThisFrame() && !slowed_) {
            slowed_ = true;
            Owner().GetComponent<sb::AudioSource>()->PlayOneShot(chime_);
            sb::RequestHaptic(sb::HapticImpact::Light);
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

    std::shared_ptr<const sb::AudioClip> chime_ = Chime();
    int pulses_ = 0;
    bool slowed_ = false;
};

}  // namespace

void BuildDemoScene(sb::Scene& scene) {
    sb::SceneObject& beacon = scene.CreateObject("beacon");
    beacon.AddComponent<sb::AudioSource>();
    beacon.AddComponent<Beacon>();
}
