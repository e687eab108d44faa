#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/core/random.h"

namespace sb::testing_physics {
namespace {

using Lines = std::vector<std::string>;

struct TriggerContacts : PhysicsFixture {};

class DisableOwnVolumeOnEnter : public ComponentOf<DisableOwnVolumeOnEnter> {
public:
    void OnTriggerEnter(Volume&) override { Owner().GetComponent<Volume>()->SetEnabled(false); }
};

class DestroySelfOnEnter : public ComponentOf<DestroySelfOnEnter> {
public:
    void OnTriggerEnter(Volume&) override { GetWorld().Destroy(Owner()); }
};

// A blade at game speeds crosses a wall thinner than one step's travel: it must still enter and leave.
TEST_F(TriggerContacts, FastBladeEntersAndLeavesAThinWall) {
    for (float speed : {10.0f, 80.0f}) {
        Heard().clear();
        SceneObject& wall = Make("wall", {0, 0, 0});
        Box(wall, {0.02f, 3, 3});
        SceneObject& blade = Make("blade", {-0.12f, 0, 0});
        Sphere(blade, 0.05f);
        Carried(blade);
        Step();
        ASSERT_TRUE(Heard().empty()) << speed;

        const float travel = speed * world.Time().FixedDeltaTime();
        blade.GetTransform().SetPosition({-0.12f + travel, 0, 0});
        Step();
        EXPECT_EQ(Heard(), (Lines{"blade enter wall", "wall enter blade", "blade leave wall", "wall leave blade"}))
            << speed;
        Heard().clear();
        Step();
        EXPECT_TRUE(Heard().empty()) << speed;
        world.Destroy(wall);
        world.Destroy(blade);
        Step();
    }
}

// The same with the blade flown by the dynamics, as thrown blades are: a body with a velocity.
TEST_F(TriggerContacts, AFlyingBladeEntersAndLeavesAThinWall) {
    SceneObject& wall = Make("wall", {0, 0, 0});
    Box(wall, {0.02f, 3, 3});
    SceneObject& blade = Make("blade", {-0.12f, 0, 0});
    Sphere(blade, 0.05f);
    Body& body = blade.AddComponent<Body>();
    body.useGravity = false;
    body.velocity = {80, 0, 0};
    Step();
    Step();
    EXPECT_EQ(Heard(), (Lines{"blade enter wall", "wall enter blade", "blade leave wall", "wall leave blade"}));
    EXPECT_GT(blade.GetTransform().Position().x, 1);
}

// Tiny and fast: a blade of radius 0.03 through a wall 0.04 thick (0.05 between their middles) at up
// to just under the teleport limit of 10 units a step. Wherever along its step the wall lies, the blade
// meets it, moved by code or flown by the dynamics.
TEST_F(TriggerContacts, ATinyFastBladeAlwaysMeetsAThinWall) {
    SceneObject& wall = Make("wall", {0, 0, 0});
    Box(wall, {0.04f, 3, 3});
    for (bool flown : {false, true})
        for (float speed : {400.0f, 499.0f}) {
            const float travel = speed * world.Time().FixedDeltaTime();
            int caught = 0;
            for (int trial = 0; trial < 10; ++trial) {
                Heard().clear();
                // The wall lies at a different place along the step each time.
                const float start =
                    -travel * (0.05f + 0.09f * static_cast<float>(trial)) - 0.0123f * static_cast<float>(trial);
                SceneObject& blade = Make("blade", {start, 0.1f, 0});
                Sphere(blade, 0.03f);
                Body& body = Carried(blade);
                Step();
                if (flown) {
                    body.isKinematic = false;
                    body.velocity = {speed, 0, 0};
                } else {
                    blade.GetTransform().SetPosition({start + travel, 0.1f, 0});
                }
                Step();
                caught +=
                    Heard() == Lines{"blade enter wall", "wall enter blade", "blade leave wall", "wall leave blade"};
                world.Destroy(blade);
                Step();
            }
            EXPECT_EQ(caught, 10) << (flown ? "flown" : "moved by code") << " at " << speed << " units a second";
        }
}

TEST_F(TriggerContacts, EnterWhileOverlappingAndLeaveWhenApart) {
    SceneObject& zone = Make("zone", {0, 0, 0});
    Box(zone, {2, 2, 2});
    SceneObject& player = Make("player", {5, 0, 0});
    Sphere(player, 0.5f, false);  // a solid volume still meets a trigger
    Carried(player);
    Step();
    player.GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    Step();
    EXPECT_EQ(Heard(), (Lines{"player enter zone", "zone enter player"}));
    Heard().clear();
    player.GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(Heard(), (Lines{"player leave zone", "zone leave player"}));
}

// Which pairs make notices at all: a trigger on one side, a body on at least one side, layers that
// touch, and two different bodies.
TEST_F(TriggerContacts, OnlyPairsThatQualifyMakeNotices) {
    Layers::SetName(8, "Hands");
    Layers::SetName(9, "Landing");
    struct Case {
        const char* what;
        bool triggerA, triggerB, bodyA, bodyB, sameBody;
        int layerA, layerB;
        bool heard;
    } cases[] = {
        {"trigger and body", true, false, true, false, false, 0, 0, true},
        {"body on the trigger's side only", false, true, false, true, false, 0, 0, true},
        {"no trigger", false, false, true, true, false, 0, 0, false},
        {"no body", true, true, false, false, false, 0, 0, false},
        {"layers kept apart", true, true, true, false, false, 8, 9, false},
        {"one body", true, true, true, true, true, 0, 0, false},
    };
    Layers::SetTouch(8, 9, false);
    for (const Case& c : cases) {
        Heard().clear();
        SceneObject& root = Make("root", {0, 0, 0});
        SceneObject& a = Make("a", {0, 0, 0}, &root.GetTransform());
        SceneObject& b = Make("b", {0.5f, 0, 0}, c.sameBody ? &root.GetTransform() : nullptr);
        a.SetLayer(c.layerA);
        b.SetLayer(c.layerB);
        Box(a, {1, 1, 1}, c.triggerA);
        Box(b, {1, 1, 1}, c.triggerB);
        if (c.sameBody) {
            Carried(root);
        } else {
            if (c.bodyA) Carried(a);
            if (c.bodyB) Carried(b);
        }
        Step();
        EXPECT_EQ(!Heard().empty(), c.heard) << c.what;
        world.Destroy(b);  // between frames each goes at once: b may be under root
        world.Destroy(root);
        Step();
    }
}

TEST_F(TriggerContacts, ANoticeReachesTheBodysObjectForAChildVolume) {
    SceneObject& player = Make("player", {10, 0, 0});
    Carried(player);
    SceneObject& feet = Make("feet", {10, -1, 0}, &player.GetTransform());
    Sphere(feet, 0.3f);
    SceneObject& ground = Make("ground", {0, -1.5f, 0});
    Box(ground, {4, 1, 4}, false);
    Step();
    player.GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Heard(), (Lines{"feet enter ground", "player enter ground", "ground enter feet"}));
}

// The player's blade is spent (its volume switched off) in its own enter handler; the enemy it struck
// must still hear of it, and neither side hears a leave.
TEST_F(TriggerContacts, BothSidesEnterWhenTheFirstSwitchesItselfOff) {
    SceneObject& enemy = Make("enemy", {0, 0, 0});
    Box(enemy, {1, 2, 1}, false);
    SceneObject& blade = Make("blade", {-3, 0, 0});
    BoxVolume& bladeVolume = Box(blade, {0.3f, 0.1f, 0.1f});
    blade.AddComponent<DisableOwnVolumeOnEnter>();
    Carried(blade);
    Step();
    blade.GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Heard(), (Lines{"blade enter enemy", "enemy enter blade"}));
    EXPECT_FALSE(bladeVolume.Enabled());
    Heard().clear();
    Step();
    blade.GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_TRUE(Heard().empty());
}

TEST_F(TriggerContacts, SwitchingOffMakesNoLeaveAndSwitchingOnEntersAgain) {
    SceneObject& line = Make("line", {0, 0, 0});
    BoxVolume& lineVolume = Box(line, {1, 1, 10});
    Carried(line);
    SceneObject& enemy = Make("enemy", {0, 0, 3});
    Box(enemy, {1, 2, 1}, false);
    Step();
    ASSERT_EQ(Heard(), (Lines{"line enter enemy", "enemy enter line"}));

    Heard().clear();
    lineVolume.SetEnabled(false);
    Step();
    Step();
    EXPECT_TRUE(Heard().empty()) << "switching off is quiet";

    lineVolume.SetEnabled(true);
    Step();
    EXPECT_EQ(Heard(), (Lines{"line enter enemy", "enemy enter line"}));

    // Deactivating the object is as quiet, and reactivating it enters again.
    Heard().clear();
    enemy.SetActive(false);
    Step();
    EXPECT_TRUE(Heard().empty());
    enemy.SetActive(true);
    Step();
    EXPECT_EQ(Heard(), (Lines{"line enter enemy", "enemy enter line"}));
}

TEST_F(TriggerContacts, AnObjectMayDestroyItselfInItsOwnEnterNotice) {
    SceneObject& barrel = Make("barrel", {0, 0, 0});
    Box(barrel, {1, 1, 1});
    barrel.AddComponent<DestroySelfOnEnter>();
    SceneObject& blade = Make("blade", {3, 0, 0});
    Sphere(blade, 0.2f);
    Carried(blade);
    Step();
    blade.GetTransform().SetPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(Heard(), (Lines{"blade enter barrel", "barrel enter blade"}));
    EXPECT_EQ(world.Find("barrel"), nullptr);
    Heard().clear();
    Step();
    blade.GetTransform().SetPosition({3, 0, 0});
    Step();
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(physics.VolumeCount(), 1);
}

// A handler that moves, spawns, destroys and switches off what the other notices of the step name.
class Havoc : public ComponentOf<Havoc> {
public:
    Ref<SceneObject> spawnFrom, victim, pushed;
    void OnTriggerEnter(Volume&) override {
        if (SceneObject* v = victim.Get()) GetWorld().Destroy(*v);
        if (SceneObject* p = pushed.Get()) p->GetTransform().SetPosition({100, 0, 0});
        if (SceneObject* s = spawnFrom.Get()) GetWorld().Spawn(*s, {0, 0, 0}, Quat::Identity());
        spawnFrom.Reset();
    }
};

TEST_F(TriggerContacts, HandlersMayChangeTheSceneDuringNotices) {
    SceneObject& pattern = scene.CreateTemplate("copy");
    pattern.AddComponent<SphereVolume>().isTrigger = true;
    SceneObject& a = Make("a", {0, 0, 0});
    SceneObject& b = Make("b", {0.1f, 0, 0});
    SceneObject& c = Make("c", {0.2f, 0, 0});
    SceneObject& probe = Make("probe", {5, 0, 0});
    for (SceneObject* o : {&a, &b, &c}) Box(*o, {1, 1, 1});
    Sphere(probe, 0.5f);
    Carried(probe);
    auto& havoc = probe.AddComponent<Havoc>();
    havoc.spawnFrom = &pattern;
    havoc.victim = &b;
    havoc.pushed = &c;
    Step();
    probe.GetTransform().SetPosition({0, 0, 0});
    Step();
    // Whichever pair came first, its handler took b away and pushed c off; a was never touched.
    EXPECT_NE(std::find(Heard().begin(), Heard().end(), "probe enter a"), Heard().end());
    EXPECT_EQ(world.Find("b"), nullptr);
    const bool cEntered = std::find(Heard().begin(), Heard().end(), "c enter probe") != Heard().end();
    Heard().clear();
    Step();
    // The copy spawned on the probe enters now; c leaves if it had entered; b is never heard of again.
    Lines expected{"probe enter copy"};
    if (cEntered) expected = {"probe enter copy", "probe leave c", "c leave probe"};
    std::sort(expected.begin(), expected.end());
    Lines heard = Heard();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, expected);
}

// Many volumes moving among many still ones: the pairs in contact after each step are exactly those a
// scan of every pair finds.
TEST_F(TriggerContacts, ThePairsInContactAreThoseAScanFinds) {
    Random rng(4);
    std::vector<Volume*> volumes;
    std::vector<SceneObject*> moving;
    for (int i = 0; i < 400; ++i) {
        SceneObject& o = scene.CreateObject("v");
        o.GetTransform().SetPosition(rng.InsideUnitSphere() * 12);
        o.GetTransform().SetRotation(Quat::Euler(rng.Range(0.f, 360.f), rng.Range(0.f, 360.f), 0));
        if (i % 2)
            volumes.push_back(&Box(o, {rng.Range(0.2f, 2.f), rng.Range(0.2f, 2.f), rng.Range(0.2f, 2.f)}));
        else
            volumes.push_back(&Sphere(o, rng.Range(0.2f, 1.f)));
        if (i % 3 == 0) {
            Carried(o);
            moving.push_back(&o);
        }
    }
    for (int step = 0; step < 20; ++step) {
        for (SceneObject* o : moving)
            o->GetTransform().SetPosition(o->GetTransform().Position() + rng.InsideUnitSphere() * 0.5f);
        Step();
        std::vector<WorldShape> shapes;
        std::vector<Body*> bodies;
        for (Volume* v : volumes) {
            shapes.push_back(v->ComputeShape());
            bodies.push_back(v->AttachedBody());
        }
        int expected = 0;
        for (size_t a = 0; a < volumes.size(); ++a)
            for (size_t b = a + 1; b < volumes.size(); ++b)
                if ((bodies[a] || bodies[b]) && bodies[a] != bodies[b] && ShapesOverlap(shapes[a], shapes[b]))
                    ++expected;
        EXPECT_EQ(physics.TriggerPairCount(), expected) << "step " << step;
    }
}

// Show-then-place: a volume that comes into the world inside a zone and is placed elsewhere before
// any step never met the zone, so the zone hears nothing. Pooled and spawned blades appear this way.
TEST_F(TriggerContacts, AVolumePlacedBeforeItsFirstStepNeverMetWhereItAppeared) {
    SceneObject& zone = Make("zone", {0, 0, 0});
    Box(zone, {2, 2, 2});
    SceneObject& pattern = scene.CreateTemplate("blade");
    pattern.AddComponent<Listener>();
    Sphere(pattern, 0.2f);
    pattern.AddComponent<Body>().useGravity = false;
    SceneObject& hand = Make("hand", {0, 0, 0});
    enum class Appears { Added, Activated, SpawnedUnderAParent };
    struct Case {
        const char* what;
        Appears appears;
        bool kinematic;
    } cases[] = {
        {"added, kinematic", Appears::Added, true},
        {"added, dynamic", Appears::Added, false},
        {"activated, kinematic", Appears::Activated, true},
        {"activated, dynamic", Appears::Activated, false},
        {"spawned under a parent, kinematic", Appears::SpawnedUnderAParent, true},
        {"spawned under a parent, dynamic", Appears::SpawnedUnderAParent, false},
    };
    for (const Case& c : cases) {
        pattern.GetComponent<Body>()->isKinematic = c.kinematic;
        SceneObject* blade = nullptr;
        if (c.appears == Appears::Added) {
            blade = &Make("blade", {0, 0, 0});
            Body& body = blade->AddComponent<Body>();
            body.useGravity = false;
            body.isKinematic = c.kinematic;
            Sphere(*blade, 0.2f);
        } else if (c.appears == Appears::Activated) {
            // Put back in the pool where it was last used, then taken out again.
            blade = &world.Spawn(pattern, {0, 0, 0}, Quat::Identity());
            blade->SetActive(false);
            Step();
            blade->SetActive(true);
        } else {
            blade = &world.Spawn(pattern, &hand.GetTransform());
        }
        Heard().clear();
        blade->GetTransform().SetPosition({50, 0, 0});
        Step();
        Step();
        EXPECT_EQ(Heard(), Lines{}) << c.what;
        // The blade does take part: brought into the zone, it enters.
        Heard().clear();
        blade->GetTransform().SetPosition({0.5f, 0, 0});
        Step();
        EXPECT_EQ(Heard(), (Lines{"blade enter zone", "zone enter blade"})) << c.what;
        world.Destroy(*blade);
        Step();
    }
}

// Code and tweens move volumes between steps; the step sees them where they are.
TEST_F(TriggerContacts, AVolumeMovedByCodeIsSeenAtTheStep) {
    SceneObject& resting = Make("resting", {0, 0, 0});
    Sphere(resting, 0.5f, false);
    Carried(resting);
    SceneObject& door = Make("door", {0, 10, 0});
    Box(door, {2, 2, 0.2f});
    Step();
    ASSERT_TRUE(Heard().empty());
    door.GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Heard(), (Lines{"resting enter door", "door enter resting"}));
}

}  // namespace
}  // namespace sb::testing_physics
