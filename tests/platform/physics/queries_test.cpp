/*
 * Checks rays and sphere sweeps in a small physics world: what they hit, at what distance, and how
 * layers, disabled volumes and recent moves affect that. The tests place named objects through the
 * fixture, run queries, and compare names and distances with values worked out by hand or, in the
 * large test, with a scan of every volume. Several change an object after a step and query at
 * once, because answers must follow the present state and not what the last step recorded. Layer
 * names live in a table outside the world, which the fixture's fresh run resets around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/core/math_expect.h"
#include "platform/core/random.h"
#include "platform/physics/shape_casts.h"

namespace sb::testing_physics {
namespace {

// Names keeps the order of the hits, so comparing its result with a list checks the order as well
// as the content.
struct Queries : PhysicsFixture {
    std::vector<std::string> Names(const std::vector<PhysicsHit>& hits) {
        std::vector<std::string> names;
        for (const PhysicsHit& h : hits) names.push_back(h.volume->Owner().Name());
        return names;
    }
};

TEST_F(Queries, ARayMeetsTheFirstVolumeWithinItsLengthTriggersIncluded) {
    Box(Make("near", {0, 0, 5}), {2, 2, 2});  // a trigger
    Box(Make("far", {0, 0, 10}), {2, 2, 2}, false);
    Sphere(Make("aside", {5, 0, 2}), 1);
    PhysicsHit hit;
    // The direction has length 2 on purpose. The near box spans z 4 to 6, and the distance must
    // come out as 4 world units, not as 2 multiples of the direction.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, 20, LayerMask::DefaultQuery(), hit));
    EXPECT_EQ(hit.volume->Owner().Name(), "near");
    EXPECT_FLOAT_EQ(hit.distance, 4);
    EXPECT_TRUE(VecNear(hit.point, {0, 0, 4}));
    EXPECT_TRUE(VecNear(hit.normal, {0, 0, -1}));
    // The face is at 4, just out of reach of 3.9.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, LayerMask::DefaultQuery(), hit)) << "too short";
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 1, 0}, 50, LayerMask::DefaultQuery(), hit)) << "nothing above";
}

TEST_F(Queries, ARayThatStartsInsideAVolumeMeetsItAtZero) {
    // The plus turns each captureless lambda into a plain function pointer. Lambdas have distinct
    // types, so without it the list would have no single element type.
    for (auto add : {+[](Queries&q, SceneObject&o) {
                         q.Box(o, {2, 2, 2});
                     },
                     +[](Queries&q, SceneObject&o) { q.Sphere(o, 1); },
                     +[](Queries&, SceneObject&o) { o.AddComponent<CapsuleVolume>().isTrigger = true; }}) {
        SceneObject& o = Make("inside", {0, 0, 0});
        add(*this, o);
        // Its front face is at z = 4.5, which is the answer a ray would give if it skipped the
        // shape it starts in.
        Box(Make("beyond", {0, 0, 5}), {1, 1, 1});
        PhysicsHit hit;
        ASSERT_TRUE(physics.Raycast({0.2f, 0.3f, 0}, {0, 0, 1}, 10, LayerMask::Everything(), hit));
        EXPECT_EQ(hit.volume->Owner().Name(), "inside");
        EXPECT_EQ(hit.distance, 0);
        EXPECT_TRUE(VecNear(hit.point, {0.2f, 0.3f, 0}));
        // Both objects must be gone before the next shape is tried: a leftover shape around the
        // origin would also be met at 0, and the next result would prove nothing.
        world.Destroy(o);
        world.Destroy(*world.Find("beyond"));
        Step();
    }
}

// Layer 2 is seen only by a mask that names it; names give masks; an unknown name is logged.
TEST_F(Queries, LayerMasksChooseWhatAQuerySees) {
    Layers::SetName(8, "Ground");
    SceneObject& head = Make("head", {0, 0, 3});
    head.SetLayer(2);
    Sphere(head, 0.5f);
    SceneObject& ground = Make("ground", {0, 0, 6});
    ground.SetLayer(8);
    Box(ground, {4, 4, 1}, false);
    PhysicsHit hit;
    // The head's surface at z = 2.5 is nearer than the ground's at 5.5, so getting the ground
    // shows that the default mask passes layer 2 by.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::DefaultQuery(), hit));
    EXPECT_EQ(hit.volume->Owner().Name(), "ground");
    // A mask has one bit per layer: 4 is 1 << 2, which is layer 2 alone.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask{4}, hit));
    EXPECT_EQ(hit.volume->Owner().Name(), "head");
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.volume->Owner().Name(), "head");
    EXPECT_EQ(LayerMask::FromNames({"Ground"}), LayerMask::Layer(8));
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::FromNames({"Ground"}), hit));
    EXPECT_EQ(hit.volume->Owner().Name(), "ground");

    LogCapture log;
    // The unknown name adds no bit, and the known one still counts.
    EXPECT_EQ(LayerMask::FromNames({"Ground", "Nowhere"}), LayerMask::Layer(8));
    EXPECT_TRUE(log.Contains("Nowhere"));
    // With no known name the mask is empty, so even the ground is not seen.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::FromNames({"Nowhere"}), hit));
}

// Content moves objects to other layers between frames (a spent blade to one nothing aims at); a query
// made at once sees the layer as it is, not as the last step read it.
TEST_F(Queries, AQueryRightAfterALayerChangeSeesTheNewLayer) {
    Layers::SetName(9, "Enemy");
    SceneObject& enemy = Make("enemy", {0, 0, 5});
    Sphere(enemy, 1);
    // The step lets the physics world take in the enemy on its first layer, so that the change
    // below has an older record to disagree with.
    Step();
    const LayerMask enemies = LayerMask::Layer(9);
    PhysicsHit hit;
    ASSERT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, enemies, hit));
    enemy.SetLayer(9);
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, enemies, hit)) << "moved into the mask";
    EXPECT_EQ(physics.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20, enemies).size(), 1u) << "moved into the mask";
    // The same check the other way round: the step takes in layer 9, then the object leaves the
    // default mask with no step before the queries.
    Step();
    enemy.SetLayer(2);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit)) << "moved out of the default mask";
    EXPECT_TRUE(physics.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20).empty()) << "moved out of the default mask";
}

// Queries take lengths of 0 or more: of length 0 they still find what they start in.
TEST_F(Queries, AQueryOfLengthZeroFindsWhatItStartsIn) {
    Box(Make("crate", {0, 0, 0}), {2, 2, 2}, false);
    Box(Make("beyond", {0, 0, 3}), {2, 2, 2}, false);
    PhysicsHit hit;
    // The crate spans -1 to 1 on each axis, so x = 0.5 is inside it.
    ASSERT_TRUE(physics.Raycast({0.5f, 0, 0}, {0, 0, 1}, 0, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.volume->Owner().Name(), "crate");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_TRUE(VecNear(hit.point, {0.5f, 0, 0}));
    EXPECT_FALSE(physics.Raycast({0, 0, -3}, {0, 0, 1}, 0, LayerMask::Everything(), hit))
        << "outside, it reaches nothing";
    const std::vector<PhysicsHit> hits =
        physics.SphereCastAll({0.5f, 0, 0}, 0.2f, {0, 0, 1}, 0, LayerMask::Everything());
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"crate"}));
    EXPECT_EQ(hits[0].distance, 0);
}

// The blast: a big sphere moved a little finds everything it overlaps at its start, at distance 0,
// as well as what it meets on the way; nearest first.
TEST_F(Queries, ASweepFindsTheVolumesItOverlapsAtItsStart) {
    Box(Make("crate", {3, 0, 0}), {1, 1, 1}, false);
    Sphere(Make("enemy", {-4, 1, 0}), 0.5f);
    Box(Make("roof", {0, 11.5f, 0}), {4, 1, 4}, false);
    Box(Make("distant", {30, 0, 0}), {1, 1, 1}, false);
    // The sphere's top is at y = 10 and the roof's underside at 11.5 - 0.5 = 11, so it travels 1
    // of its 2 units before they touch. The crate and the enemy are within 10 units of the start
    // and count as distance 0. The distant box begins at x = 29.5, out of reach.
    const std::vector<PhysicsHit> hits = physics.SphereCastAll({0, 0, 0}, 10, {0, 1, 0}, 2, LayerMask::Everything());
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"crate", "enemy", "roof"}));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].distance, 0);
    EXPECT_NEAR(hits[2].distance, 1, 1e-4f);
    EXPECT_TRUE(VecNear(hits[2].point, {0, 11, 0}, 1e-3f));
    EXPECT_TRUE(VecNear(hits[2].normal, {0, -1, 0}));

    Layers::SetName(9, "Enemy");
    world.Find("enemy")->SetLayer(9);
    EXPECT_EQ(Names(physics.SphereCastAll({0, 0, 0}, 10, {0, 1, 0}, 2, LayerMask::FromNames({"Enemy"}))),
              (std::vector<std::string>{"enemy"}));
}

// A sphere sweep against each shape: meeting a face, an edge, a cap, or nothing at all.
TEST_F(Queries, ASweepMeetsEachShapeWhereItsSurfaceIs) {
    SceneObject& box = Make("box", {0, 0, 10});
    Box(box, {2, 2, 2});
    box.GetTransform().SetRotation(Quat::AngleAxis(45, Vec3::Up()));  // an edge faces the sweep
    SceneObject& capsule = Make("capsule", {10, 0, 10});
    auto& cap = capsule.AddComponent<CapsuleVolume>();
    // Half of the height of 4 lies on each side of the centre, so the cap's tip is at z = 8.
    cap.direction = 2;  // along z: the sweep meets its cap
    cap.height = 4;
    SceneObject& sphere = Make("sphere", {20, 0, 10});
    Sphere(sphere, 1);
    // The expected distance is the gap to the surface less the sweep's radius of 0.5. The turned
    // box reaches sqrt(2) towards the sweep, which gives about 8.09; the capsule gives 7.5 and the
    // sphere 8.5. A value of -1 marks a miss: 3 units aside is more than the two radii, 1 + 0.5.
    struct Case {
        Vec3 from;
        float expected;
    } cases[] = {
        {{0, 0, 0}, 10 - std::sqrt(2.0f) - 0.5f},
        {{10, 0, 0}, 10 - 2 - 0.5f},
        {{20, 0, 0}, 10 - 1 - 0.5f},
        {{20, 3, 0}, -1},
    };
    for (const Case& c : cases) {
        const auto hits = physics.SphereCastAll(c.from, 0.5f, {0, 0, 1}, 20, LayerMask::Everything());
        if (c.expected < 0) {
            EXPECT_TRUE(hits.empty()) << c.from;
            continue;
        }
        ASSERT_EQ(hits.size(), 1u) << c.from;
        EXPECT_NEAR(hits[0].distance, c.expected, 1e-3f) << c.from;
        // At the moment of contact the hit point lies on the sweeping sphere, one radius from
        // where its centre has got to.
        EXPECT_NEAR(Distance(hits[0].point, c.from + Vec3{0, 0, c.expected}), 0.5f, 1e-3f) << c.from;
    }
}

// Queries made in a frame after things moved see them where they are, not where the last step saw them.
TEST_F(Queries, QueriesSeeVolumesWhereTheyAreNow) {
    SceneObject& target = Make("target", {0, 0, 5});
    Sphere(target, 1);
    // Records the target at z = 5, so a query that used stale data would answer 4.
    Step();
    target.GetTransform().SetPosition({0, 0, 8});
    world.Time().SetTimeScale(0);  // frames go on, but no fixed step runs
    // A frame with no fixed step is enough to bring the queries up to date: 8 - 1 = 7.
    world.Tick(0.02f);
    PhysicsHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::DefaultQuery(), hit));
    EXPECT_FLOAT_EQ(hit.distance, 7);
    target.GetTransform().SetPosition({0, 0, 12});
    // Within a frame, SyncVolumes does the same without a tick: 12 - 1 = 11.
    physics.SyncVolumes();
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::DefaultQuery(), hit));
    EXPECT_FLOAT_EQ(hit.distance, 11);
}

// Many volumes, some moved, some switched off: the broadphase finds what a scan of every volume finds.
TEST_F(Queries, QueriesAgreeWithAScanOfEveryVolume) {
    Random rng(9);
    std::vector<Volume*> volumes;
    for (int i = 0; i < 600; ++i) {
        // Built from the left: GCC 12 warns falsely (-Wrestrict) on a literal put before a temporary string.
        SceneObject& o = scene.CreateObject(std::string("v").append(std::to_string(i)));
        o.GetTransform().SetPosition(rng.InsideUnitSphere() * 30);
        o.GetTransform().SetRotation(Quat::Euler(rng.Range(0.f, 360.f), rng.Range(0.f, 360.f), 0));
        // The three tests on i % 3 add exactly one volume per turn, so volumes[i] belongs to
        // object "v" followed by i. Box, sphere and capsule take turns.
        if (i % 3 == 0) volumes.push_back(&Box(o, {rng.Range(0.2f, 3.f), rng.Range(0.2f, 3.f), rng.Range(0.2f, 3.f)}));
        if (i % 3 == 1) volumes.push_back(&Sphere(o, rng.Range(0.2f, 2.f)));
        if (i % 3 == 2) volumes.push_back(&o.AddComponent<CapsuleVolume>());
        // Every fourth object also gets a body, so volumes with and without one are both covered.
        if (i % 4 == 0) Carried(o);
    }
    Step();
    // Changed after the first step, so the broadphase has to update entries it already holds. Some
    // objects, such as 14, are both moved and switched off.
    for (int i = 0; i < 600; i += 7) volumes[i]->GetTransform().SetPosition(rng.InsideUnitSphere() * 30);
    for (int i = 3; i < 600; i += 11) volumes[i]->SetEnabled(false);
    Step();

    for (int q = 0; q < 100; ++q) {
        const Vec3 origin = rng.InsideUnitSphere() * 35, direction = rng.OnUnitSphere();
        // Stays infinite if the scan meets nothing, which the check on found below relies on.
        float nearest = INFINITY;
        std::vector<std::string> swept;
        for (Volume* v : volumes) {
            // A disabled volume must not be found by the queries either, so the scan leaves it
            // out.
            if (!v->IsActiveAndEnabled()) continue;
            CastHit h;
            // Tests the shape directly, with no broadphase between, and keeps the smallest
            // distance as the first hit.
            if (RayCastShape(v->ComputeShape(), origin, direction, 40, h)) nearest = std::fmin(nearest, h.distance);
            if (SphereCastShape(v->ComputeShape(), origin, 1.5f, direction, 10, h)) swept.push_back(v->Owner().Name());
        }
        PhysicsHit hit;
        const bool found = physics.Raycast(origin, direction, 40, LayerMask::Everything(), hit);
        ASSERT_EQ(found, nearest < INFINITY) << q;
        if (found) {
            // Only the distance is compared, so two volumes met at nearly the same distance cannot
            // upset the check.
            EXPECT_NEAR(hit.distance, nearest, 1e-3f) << q;
        }
        std::vector<std::string> names =
            Names(physics.SphereCastAll(origin, 1.5f, direction, 10, LayerMask::Everything()));
        // The sweep returns the nearest first and the scan goes by index; sorting both leaves only
        // the question of which volumes were found.
        std::sort(names.begin(), names.end());
        std::sort(swept.begin(), swept.end());
        EXPECT_EQ(names, swept) << q;
    }
}

TEST_F(Queries, UnusableInputIsLoggedAndFindsNothing) {
    Sphere(Make("ball", {0, 0, 0}), 1);
    LogCapture log;
    PhysicsHit hit;
    // The five calls from here on each have one unusable value: a zero direction, a negative
    // length, a negative radius, a NaN length and a NaN origin.
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 0}, 10, LayerMask::Everything(), hit));
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 1}, -1, LayerMask::Everything(), hit));
    EXPECT_TRUE(physics.SphereCastAll({0, 0, -5}, -1, {0, 0, 1}, 10, LayerMask::Everything()).empty());
    EXPECT_TRUE(physics.SphereCastAll({0, 0, -5}, 1, {0, 0, 1}, NAN, LayerMask::Everything()).empty());
    EXPECT_FALSE(physics.Raycast({NAN, 0, -5}, {0, 0, 1}, 10, LayerMask::Everything(), hit));
    // One line for each refused query, so a query that logged twice or kept silent would show.
    EXPECT_EQ(log.Lines().size(), 5u);
    // Endless casts are fine.
    EXPECT_TRUE(physics.Raycast({0, 0, -5}, {0, 0, 1}, INFINITY, LayerMask::Everything(), hit));
    EXPECT_EQ(physics.SphereCastAll({0, 0, -5}, 1, {0, 0, 1}, INFINITY, LayerMask::Everything()).size(), 1u);
    // Still 5: an infinite length is accepted without a message, unlike NaN.
    EXPECT_EQ(log.Lines().size(), 5u);
}

}  // namespace
}  // namespace sb::testing_physics
