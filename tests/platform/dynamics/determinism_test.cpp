// The same scene run twice gives the same poses bit for bit, step after step: nothing in the step may
// depend on where objects happen to lie in memory or on the order of a hash table.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/dynamics/physics_scene.h"
#include "platform/dynamics/ragdoll.h"

namespace sb {
namespace {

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

void Mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

// One run: a ragdoll knocked over, a heap of boxes falling on it, a kinematic trigger sweeping
// through. Returns a hash of every body's pose and of the notices, mixed after every frame.
std::vector<uint64_t> Trace(const Pacing& pacing) {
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
        uint64_t hash = 14695981039346656037ull;
        for (Body* b : bodies) {
            const Vec3 p = b->GetTransform().Position();
            const Quat q = b->GetTransform().Rotation();
            Mix(hash, &p, sizeof p);
            Mix(hash, &q, sizeof q);
        }
        Mix(hash, &tally.enters, sizeof tally.enters);
        Mix(hash, &tally.leaves, sizeof tally.leaves);
        trace.push_back(hash);
    }
    EXPECT_GT(tally.enters, 0) << "the sweeper met the heap";
    return trace;
}

TEST(Determinism, TheSameSceneRunTwiceMatchesAfterEveryFrame) {
    const Pacing pacings[] = {
        {"60 frames a second", {1 / 60.f, 1 / 60.f}, 1},
        {"30 frames a second", {1 / 30.f, 1 / 30.f}, 1},
        {"uneven frames", {1 / 45.f, 1 / 90.f}, 1},
        {"slow motion", {1 / 60.f, 1 / 60.f}, 0.2f},
    };
    for (const Pacing& pacing : pacings) {
        const std::vector<uint64_t> first = Trace(pacing);
        // Different memory for the second run: objects land at other addresses.
        std::vector<std::unique_ptr<char[]>> clutter;
        for (int i = 0; i < 200; ++i) clutter.push_back(std::make_unique<char[]>(16 + 24 * i));
        const std::vector<uint64_t> second = Trace(pacing);
        ASSERT_EQ(first.size(), second.size());
        EXPECT_NE(first.front(), first.back()) << "the scene moved";
        for (size_t frame = 0; frame < first.size(); ++frame)
            ASSERT_EQ(first[frame], second[frame]) << pacing.name << ": the runs part at frame " << frame;
    }
}

}  // namespace
}  // namespace sb
