#pragma once

// The busiest dynamics scene the tests play, under a few pacings of real frames: a ragdoll knocked
// over, a heap of boxes falling on it, a kinematic trigger sweeping through. Its trace is a hash of
// every body's pose and of the trigger notices, one per frame; the determinism tests compare traces.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dynamics/physics_scene.h"
#include "platform/dynamics/ragdoll.h"
#include "support/golden_hash.h"

namespace sb {

// Counts the notices it hears, so the trace covers trigger contacts too.
class Tally : public ComponentOf<Tally> {
public:
    int enters = 0, leaves = 0;
    void OnTriggerEnter(Volume&) override { ++enters; }
    void OnTriggerExit(Volume&) override { ++leaves; }
};

struct Pacing {
    const char* name;
    float frames[2];  // real frame times, taken in turn
    float timeScale;
};

inline const Pacing kPacings[] = {
    {"60 frames a second", {1 / 60.f, 1 / 60.f}, 1},
    {"30 frames a second", {1 / 30.f, 1 / 30.f}, 1},
    {"uneven frames", {1 / 45.f, 1 / 90.f}, 1},
    {"slow motion", {1 / 60.f, 1 / 60.f}, 0.2f},
};

/// One run of the scene: the hash of every body's pose and of the notices after each frame.
inline std::vector<uint64_t> Trace(const Pacing& pacing) {
    PhysicsScene s;
    s.world.Time().SetTimeScale(pacing.timeScale);
    s.Ground();
    Ragdoll figure = BuildRagdoll(s, 0.5f);
    Release(figure);
    figure.Pelvis().AddImpulseAtPosition({3, 4, 30}, figure.Pelvis().GetTransform().Position() + Vec3{0.1f, 0.2f, 0});
    std::vector<Body*> bodies;
    for (const Ragdoll::Bone& b : figure.bones) bodies.push_back(b.body);
    for (int i = 0; i < 6; ++i)
        bodies.push_back(&s.BoxBody({0.3f * i - 0.8f, 2.5f + 0.6f * i, 0.2f * i}, {0.4f, 0.3f, 0.5f}, 2,
                                    Quat::Euler(10.f * i, 25.f * i, 5.f * i)));
    SceneObject& sweeper = s.Object("sweeper", {-4, 0.5f, 0});
    sweeper.AddComponent<SphereVolume>().isTrigger = true;
    sweeper.AddComponent<Body>().isKinematic = true;
    Tally& tally = sweeper.AddComponent<Tally>();

    std::vector<uint64_t> trace;
    for (int frame = 0; frame < 240; ++frame) {
        sweeper.GetTransform().Translate({0.04f, 0, 0});
        s.world.Tick(pacing.frames[frame % 2]);
        GoldenHash hash;
        for (Body* b : bodies) {
            hash.MixValue(b->GetTransform().Position());
            hash.MixValue(b->GetTransform().Rotation());
        }
        hash.MixValue(tally.enters);
        hash.MixValue(tally.leaves);
        trace.push_back(hash.value);
    }
    EXPECT_GT(tally.enters, 0) << "the sweeper met the heap";
    return trace;
}

}  // namespace sb
