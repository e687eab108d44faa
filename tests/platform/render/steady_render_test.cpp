// A steady frame of bursting effects and drawn renderers allocates nothing: counted by replacing the
// global allocator in this program.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/visible_renderers.h"
#include "platform/scene/world.h"

#include "support/count_allocations.h"

using namespace sb;

namespace {

// Footsteps: a burst every few frames, so bursts overlap and old particles die while new ones fly.
class Footsteps : public ComponentOf<Footsteps> {
public:
    int every = 20;
    void OnUpdate() override {
        if (++frames_ % every == 0) Owner().GetComponent<ParticleEffect>()->Play();
        GetTransform().Translate({0, 0, 0.1f});
    }

private:
    int frames_ = 0;
};

}  // namespace

TEST(SteadyRenderTest, BurstsAndDrawListsAllocateNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    World world;
    Scene& scene = world.CreateScene("steady");
    auto material = std::make_shared<Material>(Material{"enemy", Color::Red(), nullptr});
    std::vector<ParticleEffect*> effects;
    for (int i = 0; i < 40; ++i) {
        SceneObject& runner = scene.CreateObject("runner");
        ParticleEffect& dust = runner.AddComponent<ParticleEffect>();
        dust.lifetime = 0.5f;
        runner.AddComponent<Footsteps>().every = 15 + i % 10;
        effects.push_back(&dust);
        MeshRenderer& body = scene.CreateObject("body", &runner.GetTransform()).AddComponent<MeshRenderer>();
        body.sharedMaterial = material;
        if (i % 2) body.SetColorOverride(Color::Green());
    }
    std::vector<VisibleRenderer> visible;
    const auto frame = [&] {
        world.Tick(1.0f / 60);
        CollectVisibleRenderers(world, visible);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm up: the first bursts take each effect's storage

    const int playsBefore = effects[0]->PlayCount();
    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(allocations.load() - before, 0);

    EXPECT_GT(effects[0]->PlayCount() - playsBefore, 30) << "the effects really played";
    int alive = 0;
    for (const ParticleEffect* e : effects) alive += e->AliveCount();
    EXPECT_GT(alive, 0);
    EXPECT_EQ(visible.size(), 40u);
}
