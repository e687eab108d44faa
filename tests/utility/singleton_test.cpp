// The once-per-run component base: how the instance is found or made, and how the copy that a
// reloaded scene brings removes itself without disturbing the first one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/world.h"
#include "utility/singleton.h"

namespace {

// Counts across every instance: a copy must never wake past its creation.
struct Counts {
    int creates = 0;
    int enables = 0;
    int probeCreates = 0;
};
Counts counts;

struct Compass : Ozmir::Scripts::Singleton<Compass> {
    std::string nameWhenCreated;
    void OnCreate() override {
        Singleton::OnCreate();
        ++counts.creates;
        nameWhenCreated = Owner().Name();
    }
    void OnEnable() override { ++counts.enables; }
};

// Something else under the singleton's object, to see whether the copy's object woke.
struct Probe : sb::ComponentOf<Probe> {
    void OnCreate() override { ++counts.probeCreates; }
};

// Marks the root object of what a scene builds around the singleton.
struct Marker : sb::ComponentOf<Marker> {};

// A component that wakes before the singleton's and asks for it.
struct EarlyAsker : sb::ComponentOf<EarlyAsker> {
    static constexpr int kExecutionOrder = -60;
    Compass* got = nullptr;
    void OnCreate() override { got = &Compass::Instance(); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { counts = {}; }
};

TEST_F(SingletonTest, InstanceWithNoneMakesOneNamedAfterTheTypeThatSurvivesLoadsAndANewWorldStartsWithout) {
    {
        sb::World world;
        world.SetBuildList({{"game", [](sb::Scene&) {}}});
        EXPECT_EQ(Compass::Existing(), nullptr);  // asking whether there is one makes none
        EXPECT_TRUE(world.FindObjectsOfType<Compass>().empty());

        Compass& made = Compass::Instance();
        EXPECT_EQ(made.Owner().Name(), "Compass");
        EXPECT_EQ(made.nameWhenCreated, "Compass");  // named before its first step
        EXPECT_EQ(&Compass::Instance(), &made);
        EXPECT_EQ(Compass::Existing(), &made);
        EXPECT_EQ(counts.creates, 1);
        EXPECT_EQ(counts.enables, 1);

        world.LoadScene(0);
        world.LoadScene(0);
        EXPECT_EQ(Compass::Existing(), &made);
        EXPECT_EQ(world.FindObjectsOfType<Compass>().size(), 1u);
    }
    sb::World next;
    EXPECT_EQ(Compass::Existing(), nullptr);
}

TEST_F(SingletonTest, AComponentThatWakesEarlierFindsTheOneOfItsSceneInsteadOfMakingAnother) {
    sb::World world;
    world.SetBuildList({{"game", [](sb::Scene& scene) {
                             scene.CreateObject("Manager").AddComponent<Compass>();
                             scene.CreateObject("Player").AddComponent<EarlyAsker>();
                         }}});
    world.LoadScene(0);
    Compass* inScene = world.Find("Manager")->GetComponent<Compass>();
    EXPECT_EQ(world.Find("Player")->GetComponent<EarlyAsker>()->got, inScene);
    EXPECT_EQ(Compass::Existing(), inScene);
    EXPECT_EQ(world.FindObjectsOfType<Compass>().size(), 1u);
    EXPECT_EQ(counts.creates, 1);
}

TEST_F(SingletonTest, AnInactiveOneIsNotTakenAndGoesAsACopyWhenItWakes) {
    sb::World world;
    sb::Scene& scene = world.CreateScene("game");
    sb::SceneObject& sleeping = scene.CreateObject("Sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<Compass>();

    Compass& made = Compass::Instance();
    EXPECT_EQ(made.Owner().Name(), "Compass");
    sleeping.SetActive(true);
    world.Tick(1.0f / 60);
    EXPECT_EQ(world.FindObjectsOfType<Compass>(true).size(), 1u);  // gone, not only asleep
    EXPECT_EQ(Compass::Existing(), &made);
    EXPECT_EQ(counts.enables, 1);
}

TEST_F(SingletonTest, AReloadKeepsTheFirstAndItsCopyGoesUnwokenWithoutKeepingItsRoot) {
    const struct {
        const char* what;
        std::function<void(sb::Scene&)> build;
        size_t markersAfterReloads;  // the first load's root, which survives, plus this load's
    } cases[] = {
        {"on a root object",
         [](sb::Scene& scene) {
             sb::SceneObject& manager = scene.CreateObject("Manager");
             manager.AddComponent<Marker>();
             manager.AddComponent<Compass>();
             scene.CreateObject("Needle", &manager.GetTransform()).AddComponent<Probe>();
         },
         1},
        {"under another root",
         [](sb::Scene& scene) {
             sb::SceneObject& managers = scene.CreateObject("Managers");
             managers.AddComponent<Marker>();
             sb::SceneObject& manager = scene.CreateObject("Manager", &managers.GetTransform());
             manager.AddComponent<Compass>();
             scene.CreateObject("Needle", &manager.GetTransform()).AddComponent<Probe>();
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        counts = {};
        sb::World world;
        world.SetBuildList({{"game", c.build}});
        world.LoadScene(0);
        Compass* first = Compass::Existing();
        ASSERT_NE(first, nullptr);

        for (int reload = 0; reload < 3; ++reload) world.LoadScene(0);
        EXPECT_EQ(Compass::Existing(), first);
        EXPECT_EQ(&Compass::Instance(), first);
        // Counted asleep or awake: the copies' objects are gone, not only switched off.
        EXPECT_EQ(world.FindObjectsOfType<Compass>(true).size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), c.markersAfterReloads);
        EXPECT_EQ(counts.creates, 4);  // every copy is created, and that is where it stops
        EXPECT_EQ(counts.enables, 1);
        EXPECT_EQ(counts.probeCreates, 1);
    }
}

TEST_F(SingletonTest, ACopyWhoseObjectHoldsTheFirstTakesOnlyItselfAway) {
    const struct {
        const char* what;
        std::function<sb::SceneObject&(sb::Scene&, Compass& first)> holderOfCopy;
    } cases[] = {
        {"the first one's own object", [](sb::Scene&, Compass& first) -> sb::SceneObject& { return first.Owner(); }},
        {"an ancestor of the first one's object",
         [](sb::Scene& scene, Compass& first) -> sb::SceneObject& {
             sb::SceneObject& holder = scene.CreateObject("Holder");
             first.GetTransform().SetParent(&holder.GetTransform());
             return holder;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sb::World world;
        sb::Scene& scene = world.CreateScene("game");
        Compass& first = Compass::Instance();
        sb::SceneObject& holder = c.holderOfCopy(scene, first);
        holder.AddComponent<Compass>();
        world.Tick(1.0f / 60);
        ASSERT_EQ(Compass::Existing(), &first);
        EXPECT_FALSE(first.Owner().IsDestroying());
        EXPECT_FALSE(holder.IsDestroying());
        EXPECT_EQ(world.FindObjectsOfType<Compass>().size(), 1u);
    }
}

}  // namespace
