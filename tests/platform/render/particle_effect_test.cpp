/*
 * The tests play bursts of particles and step the world by frames of 1/60 s, then compare age,
 * position, colour and count with values worked out by hand. Play emits at once, so counts and
 * directions can be read before a tick; ageing, falling and dying happen in World::Tick. Random
 * directions are checked by their limits and by repeating a run, not by exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math_expect.h"
#include "platform/core/random.h"
#include "platform/render/particle_effect.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "support/fresh_run.h"

using namespace sb;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Order matters here: the engine's state is reset first, then the world is built, then the scene
// that belongs to it.
struct ParticleTest : ::testing::Test {
    FreshEngineRun fresh;  // the random source seeded as a process starts it
    World world;
    Scene& scene = world.CreateScene("particles");

    ParticleEffect& MakeEffect(const char* name = "dust", Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<ParticleEffect>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
};

// `up` must have length 1. The cosine is clamped because rounding can push it just past 1, where
// acos returns NaN.
float AngleFromUp(Vec3 direction, Vec3 up) {
    const float c = Dot(Normalized(direction), up);
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * kRad2Deg;
}

}  // namespace

// Slow motion stretches the life of every particle by the time scale.
TEST_F(ParticleTest, BurstLivesItsLifetimeInGameTime) {
    struct Case {
        float timeScale;
        int lifeFrames;  // frames of 1/60 s that 0.5 s of game time takes
    };
    // Half a second is 30 frames of 1/60 s. At a time scale of 0.2 a frame brings only a fifth of
    // that, so the same life takes 150 frames.
    for (const Case c : {Case{1, 30}, Case{0.2f, 150}}) {
        SCOPED_TRACE(c.timeScale);
        world.Time().SetTimeScale(c.timeScale);
        ParticleEffect& dust = MakeEffect();
        dust.burstCount = 12;
        dust.lifetime = 0.5f;
        dust.color = Color{1, 0.5f, 0, 0.8f};

        dust.Play();
        EXPECT_EQ(dust.AliveCount(), 12);
        EXPECT_EQ(dust.PlayCount(), 1);

        // Half the life has passed in both cases: 15 frames at full speed or 75 at 0.2 make 0.25
        // s. The alpha has then fallen from 0.8 to 0.4, while green keeps its 0.5.
        Frames(c.lifeFrames / 2);
        ASSERT_EQ(dust.AliveCount(), 12);
        for (const Particle& p : dust.Particles()) {
            EXPECT_NEAR(p.age, 0.25f, 1e-4f);
            EXPECT_NEAR(p.color.a, 0.4f, 1e-3f) << "alpha fades over the life";
            EXPECT_EQ(p.color.g, 0.5f);
        }
        // The checks stand two frames before and two after the end, at 28 and 32 frames for the
        // first case, so rounding in the summed frame times cannot decide the result.
        Frames(c.lifeFrames / 2 - 2);
        EXPECT_EQ(dust.AliveCount(), 12) << "still alive two frames before the end";
        Frames(4);
        EXPECT_EQ(dust.AliveCount(), 0);
        EXPECT_FALSE(dust.IsPlaying());
    }
}

// With no spread every particle flies along the object's up axis, from where the object was, and
// falls with gravity.
TEST_F(ParticleTest, SpreadZeroFliesAlongTheUpAxis) {
    SceneObject& parent = scene.CreateObject("player");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({0, 30, 0});
    ParticleEffect& puff = MakeEffect("feet", &parent.GetTransform());
    // A quarter turn about z lays the up axis on its side, and the parent's turn swings it round,
    // so neither the world's up nor the local axis alone gives the right direction.
    puff.GetTransform().SetLocalEulerAngles({0, 0, 90});
    puff.GetTransform().SetLocalPosition({0, -1, 0});
    puff.spread = 0;
    puff.speed = 2;
    puff.lifetime = 1;
    const Vec3 up = puff.GetTransform().Up();
    // Read before the parent moves: this is the place the particles must keep as their start.
    const Vec3 origin = puff.GetTransform().Position();
    ASSERT_LT(up.y, 0.1f) << "the test needs an up axis that is not the world's";

    puff.Play();
    parent.GetTransform().Translate({5, 0, 0});  // particles already emitted stay where they were
    Frames(30);
    const float t = 30 * kFrame;
    ASSERT_EQ(puff.AliveCount(), puff.burstCount);
    for (const Particle& p : puff.Particles()) {
        // The exact curve of a fall: after 0.5 s a particle is 1 unit along `up` plus 0.125 times
        // gravity. Moving by only the old or only the new velocity each frame would miss by about
        // 0.004 per unit of gravity, far more than the tolerance.
        EXPECT_TRUE(VecNear(p.position, origin + up * (2 * t) + puff.gravity * (0.5f * t * t), 1e-4f));
        EXPECT_TRUE(VecNear(p.velocity, up * 2 + puff.gravity * t, 1e-4f));
    }
}

TEST_F(ParticleTest, DirectionsStayWithinTheSpread) {
    // The spread is measured from the axis to the edge of the cone, so 180 degrees covers all
    // directions.
    for (const float spread : {10.0f, 45.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE(spread);
        ParticleEffect& sparks = MakeEffect();
        sparks.GetTransform().SetEulerAngles({40, 0, 20});
        sparks.spread = spread;
        sparks.burstCount = 200;
        // Raised along with the burst so that all 200 particles fit.
        sparks.maxParticles = 200;
        sparks.speed = 3;
        sparks.Play();
        const Vec3 up = sparks.GetTransform().Up();
        float widest = 0;
        // No frame has run since Play, so gravity has not yet bent the velocities or changed their
        // length.
        for (const Particle& p : sparks.Particles()) {
            EXPECT_NEAR(Length(p.velocity), 3, 1e-4f);
            const float angle = AngleFromUp(p.velocity, up);
            EXPECT_LE(angle, spread + 0.05f);
            widest = std::fmax(widest, angle);
        }
        // With a spread of 10 degrees at least one of the 200 particles must lie more than 8
        // degrees off the axis.
        EXPECT_GT(widest, spread * 0.8f) << "the cone is filled, not just its axis";
    }
}

TEST(ParticleDeterminismTest, EveryWorldRepeatsItsBurstsAndLeavesTheGameRandomAlone) {
    // Each call builds its own world, so equal results show that the bursts do not depend on how
    // many worlds came before.
    const auto run = [] {
        World world;
        ParticleEffect& blood = world.CreateScene("s").CreateObject("enemy").AddComponent<ParticleEffect>();
        blood.spread = 120;
        blood.Play();
        for (int i = 0; i < 10; ++i) world.Tick(kFrame);
        std::vector<float> out;
        for (const Particle& p : blood.Particles()) out.insert(out.end(), {p.position.x, p.position.y, p.position.z});
        return out;
    };
    GlobalRandom().Seed(7);
    // The first number a generator seeded with 7 gives. The global one has the same seed, so it
    // must still give this number after both runs.
    const uint32_t gameDraw = Random(7).NextUInt();
    const std::vector<float> first = run();
    // Three coordinates for each of the 12 particles in a default burst, all still alive after ten
    // frames.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(run(), first);
    EXPECT_EQ(GlobalRandom().NextUInt(), gameDraw) << "dust must not shift the game's random draws";
}

TEST_F(ParticleTest, StopDisablingAndDestroyingClear) {
    ParticleEffect& dust = MakeEffect("Player");
    dust.Play();
    dust.Stop();
    EXPECT_FALSE(dust.IsPlaying());

    dust.Play();
    dust.SetEnabled(false);
    EXPECT_EQ(dust.AliveCount(), 0);
    {
        LogCapture log;
        dust.Play();
        dust.Play();
        EXPECT_EQ(dust.AliveCount(), 0) << "a disabled effect plays nothing";
        // Two refused calls leave one line in the log, so an effect played every frame while
        // disabled does not flood it.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("'Player'"));
    }
    dust.SetEnabled(true);
    EXPECT_EQ(dust.AliveCount(), 0) << "enabling plays only with playOnAwake";

    // An inactive object's effect with playOnAwake plays when the object is activated.
    ParticleEffect& blast = MakeEffect("particles");
    // Set after the component was added, so the first burst comes with the activation two lines
    // below.
    blast.playOnAwake = true;
    blast.Owner().SetActive(false);
    blast.Owner().SetActive(true);
    EXPECT_EQ(blast.AliveCount(), blast.burstCount);
    blast.Owner().SetActive(false);
    EXPECT_EQ(blast.AliveCount(), 0);
    blast.Owner().SetActive(true);
    // One play for each activation; going inactive clears the particles but not this count.
    EXPECT_EQ(blast.PlayCount(), 2);

    // A spawned copy has the settings and none of the particles.
    ParticleEffect& copy = world.Spawn(blast, {0, 5, 0}, Quat::Identity());
    EXPECT_EQ(copy.burstCount, blast.burstCount);
    EXPECT_TRUE(copy.playOnAwake);
    EXPECT_EQ(copy.AliveCount(), copy.burstCount) << "only its own burst on waking";
    EXPECT_EQ(copy.PlayCount(), 1);

    // Counted before the destroy, because other effects of this test are in the list too. The tick
    // lets the removal finish.
    const size_t effects = world.System<ParticleSystem>().Effects().size();
    world.Destroy(blast.Owner());
    Frames(1);
    EXPECT_EQ(world.System<ParticleSystem>().Effects().size(), effects - 1);
    EXPECT_EQ(copy.AliveCount(), copy.burstCount);
}

// A burst into a full effect takes the places of its oldest particles.
TEST_F(ParticleTest, FullEffectGivesUpItsOldest) {
    ParticleEffect& dust = MakeEffect();
    dust.maxParticles = 10;
    dust.burstCount = 6;
    dust.Play();
    Frames(1);
    dust.Play();
    ASSERT_EQ(dust.AliveCount(), 10);
    Frames(1);
    const auto particles = dust.Particles();
    // Two bursts of 6 into 10 places drop the two oldest. The 4 left from the first burst come
    // first and are two frames old, the 6 new ones follow at one frame.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(particles[i].age, i < 4 ? 2 * kFrame : kFrame, 1e-5f) << i;
}

TEST_F(ParticleTest, BadSettingsAreLoggedOnceAndNeverCrash) {
    struct Case {
        const char* field;
        std::function<void(ParticleEffect&)> set;
        int alive;  // after one Play: 0 when refused, else what the clamped burst gives
    };
    // A value that can be brought into range still plays: a burst of 100000 gives 64 particles,
    // and a spread of 400 gives the usual 12. Negative and NaN values refuse the burst.
    const std::vector<Case> cases = {
        {"burstCount", [](ParticleEffect& e) { e.burstCount = -3; }, 0},
        {"burstCount", [](ParticleEffect& e) { e.burstCount = 100000; }, 64},
        {"lifetime", [](ParticleEffect& e) { e.lifetime = -1; }, 0},
        {"lifetime", [](ParticleEffect& e) { e.lifetime = kNaN; }, 0},
        {"lifetime", [](ParticleEffect& e) { e.lifetime = kInf; }, 0},
        {"speed", [](ParticleEffect& e) { e.speed = kNaN; }, 0},
        {"spread", [](ParticleEffect& e) { e.spread = kNaN; }, 0},
        {"spread", [](ParticleEffect& e) { e.spread = 400; }, 12},
        {"gravity", [](ParticleEffect& e) { e.gravity.y = kNaN; }, 0},
        {"size", [](ParticleEffect& e) { e.size = -1; }, 0},
        {"color", [](ParticleEffect& e) { e.color.a = kNaN; }, 0},
        {"maxParticles", [](ParticleEffect& e) { e.maxParticles = -1; }, 0},
        {"maxParticles", [](ParticleEffect& e) { e.maxParticles = 1 << 30; }, 12},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ParticleEffect& effect = MakeEffect("Barrel");
        c.set(effect);
        effect.Play();
        EXPECT_EQ(effect.AliveCount(), c.alive) << c.field;
        // The second play and the three frames meet the same bad setting again and must add no
        // line to the log.
        effect.Play();
        Frames(3);
        ASSERT_EQ(log.Lines().size(), 1u) << c.field;
        EXPECT_TRUE(log.Contains("'Barrel'")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(c.field)) << log.Lines()[0];
        for (const Particle& p : effect.Particles()) EXPECT_TRUE(std::isfinite(p.position.y)) << c.field;
        // The effect stays in the shared world, so it is put to sleep before the next case.
        effect.Owner().SetActive(false);
    }
}
